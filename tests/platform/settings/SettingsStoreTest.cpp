/*
 * Checks SettingsStore from the outside, with in-memory stores for value, batch and commit-count
 * rules and with files in a ScratchFolder for what must outlive a store. A typical test changes
 * keys, calls Save, then opens a second store on the same path, because only a fresh store shows
 * what reached the file. Damage is done behind the store's back with WriteBytes or RunSql. Log is
 * state shared between tests and steps, so tests that count its lines clear it just before the
 * call they examine. Tests about kills and races fork real processes and learn of their progress
 * through pipes or exit codes.
 */
#include "platform/settings/SettingsStore.h"

#include "ScratchFolder.h"
#include "platform/base/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

namespace islands {
namespace {

namespace fs = std::filesystem;
using ValueType = SettingsStore::ValueType;

// A file that cannot be opened gives an empty string, not an error. A comparison therefore proves
// that the file exists only when the expected bytes are not empty.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces any earlier content. The stream is a temporary, so it is flushed and closed before the
// function returns and a store opened next sees all the bytes. The parent folder must already
// exist.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Uses a connection of its own, so the store under test knows nothing of the change. sqlite3_open
// creates a missing file, which lets a test build a foreign database from nothing. A failed ASSERT
// here leaves this helper only, and the calling test runs on.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message stays null after a successful exec, and sqlite3_free accepts null, so no branch
    // is needed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Compares the stored bits because == gives the wrong answer at two edges: a NaN would differ from
// itself, and -0.0f would equal 0.0f.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares by index, so the expected list must be in the order Entries() returns. Only the value
// field that belongs to the entry's type is compared; the other two are ignored.
void ExpectSameEntries(const std::vector<SettingsStore::Entry>& actual,
                       const std::vector<SettingsStore::Entry>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(actual[i].key, expected[i].key);
        // Stops at a type mismatch, since the switch below would otherwise compare a field that
        // the actual entry does not use.
        ASSERT_EQ(actual[i].type, expected[i].type);
        switch (expected[i].type) {
            case ValueType::Int:
                EXPECT_EQ(actual[i].intValue, expected[i].intValue);
                break;
            case ValueType::Float:
                EXPECT_TRUE(SameBits(actual[i].floatValue, expected[i].floatValue))
                    << actual[i].floatValue << " vs " << expected[i].floatValue;
                break;
            case ValueType::String:
                EXPECT_EQ(actual[i].stringValue, expected[i].stringValue);
                break;
        }
    }
}

TEST(SettingsStore, ReadsTheCallersDefaultForAbsentAndOtherTypedKeys) {
    auto store = SettingsStore::InMemory();
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");

    EXPECT_EQ(store->GetInt("i", 9), 5);
    EXPECT_EQ(store->GetFloat("f", 9.0f), 2.5f);
    EXPECT_EQ(store->GetString("s", "x"), "text");
    // Each key skips only the getter of its own type. So "i" is asked for as a float and a string,
    // while "absent" goes through all three getters and must give back the default every time.
    for (std::string_view key : {"i", "f", "s", "absent"}) {
        SCOPED_TRACE(key);
        if (key != "i") {
            EXPECT_EQ(store->GetInt(key, -7), -7);
        }
        if (key != "f") {
            EXPECT_EQ(store->GetFloat(key, -7.5f), -7.5f);
        }
        if (key != "s") {
            EXPECT_EQ(store->GetString(key, "dflt"), "dflt");
        }
    }
    EXPECT_TRUE(store->HasKey("f"));
    EXPECT_FALSE(store->HasKey("absent"));
}

TEST(SettingsStore, SettingAnotherTypeReplacesTheKey) {
    auto store = SettingsStore::InMemory();
    store->SetInt("k", 3);
    store->SetString("k", "now a string");

    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "now a string");
    // One entry proves that the string took the place of the int and was not stored beside it;
    // GetInt returning -1 alone would not show that.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].type, ValueType::String);
}

// Reads in the same store see every change at once: a deleted key reads as absent, one set
// again reads its new value, and after a reset only what was set since.
TEST(SettingsStore, ReadsFollowEachDeletionResetAndSetInTheSameStore) {
    auto store = SettingsStore::InMemory();
    // One change and what the store must answer right after it. In a and b, -1 means the key is
    // absent or no longer an int, because -1 is the default passed to GetInt.
    struct Step {
        const char* what;
        std::function<void(SettingsStore&)> change;
        int a;  // GetInt("a", -1)
        int b;  // GetInt("b", -1)
        bool hasC;
    };
    // The steps share one store and build on each other, so their order matters. For example, "b
    // becomes a string" still expects a to be 4 from the step before it.
    const Step steps[] = {
        {"set",
         [](SettingsStore& s) {
             s.SetInt("a", 1);
             s.SetInt("b", 2);
             s.SetInt("c", 3);
         },
         1, 2, true},
        {"delete a", [](SettingsStore& s) { s.DeleteKey("a"); }, -1, 2, true},
        {"set a again", [](SettingsStore& s) { s.SetInt("a", 4); }, 4, 2, true},
        {"b becomes a string", [](SettingsStore& s) { s.SetString("b", "two"); }, 4, -1, true},
        {"reset", [](SettingsStore& s) { s.DeleteAll(); }, -1, -1, false},
        {"set after reset",
         [](SettingsStore& s) {
             s.SetInt("b", 5);
             s.SetFloat("c", 1.5f);
         },
         -1, 5, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*store);
        EXPECT_EQ(store->GetInt("a", -1), step.a);
        EXPECT_EQ(store->GetInt("b", -1), step.b);
        EXPECT_EQ(store->HasKey("c"), step.hasC);
    }
    // HasKey cannot tell the new float from the int that "c" held before the reset, so the value
    // is read as well.
    EXPECT_EQ(store->GetFloat("c"), 1.5f);
}

TEST(SettingsStore, SaveCountsOnlySavesThatHadChanges) {
    auto store = SettingsStore::InMemory();
    // Nothing is pending yet: such a save succeeds but must not be counted, or the count below
    // would be 2 instead of 1.
    EXPECT_TRUE(store->Save());
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
    store->SetInt("a", 1);       // same value
    store->DeleteKey("absent");  // nothing to delete
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->SaveCount(), 1u);

    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store->Save());
    // NaN never equals itself, so a plain == test for "same value" would see a change here and
    // raise the count to 3.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->SaveCount(), 2u);
}

TEST(SettingsStore, RoundTripsEdgeValuesThroughTheFile) {
    const ScratchFolder dir;
    // Neither folder exists yet, so Open has to create the whole chain before it can create the
    // file.
    const fs::path path = dir / "missing" / "folders" / "settings.db";
    using Limits = std::numeric_limits<float>;
    // The length is given because a plain C string would end at the zero byte and leave the key as
    // "nul".
    const std::string nulKey("nul\0key", 7);
    // Sorted by the bytes of the key, from the empty key to the one starting with 0xC3, because
    // ExpectSameEntries compares by position. A new row must go in its sorted place. The fields
    // are key, type, int, float and string.
    std::vector<SettingsStore::Entry> expected = {
        {"", ValueType::Int, 1, 0, {}},
        {"big string", ValueType::String, 0, 0, std::string(200000, 'x')},
        {"empty string", ValueType::String, 0, 0, ""},
        {"float denormal", ValueType::Float, 0, Limits::denorm_min(), {}},
        {"float inf", ValueType::Float, 0, Limits::infinity(), {}},
        {"float lowest", ValueType::Float, 0, Limits::lowest(), {}},
        {"float max", ValueType::Float, 0, Limits::max(), {}},
        {"float nan", ValueType::Float, 0, Limits::quiet_NaN(), {}},
        {"float negative zero", ValueType::Float, 0, -0.0f, {}},
        {"float tenth", ValueType::Float, 0, 0.1f, {}},
        {"int max", ValueType::Int, std::numeric_limits<int>::max(), 0, {}},
        {"int min", ValueType::Int, std::numeric_limits<int>::min(), 0, {}},
        {"key'); DROP TABLE settings;--", ValueType::String, 0, 0, "'); DELETE FROM settings;--"},
        {nulKey, ValueType::String, 0, 0, std::string("a\0b", 3)},
        {"\xC3\xAEle \xE2\x9B\xB5", ValueType::String, 0, 0, "\xF0\x9F\x8F\x9D"},
    };
    {
        auto store = SettingsStore::Open(path);
        ASSERT_EQ(store->Path(), path);
        for (const auto& e : expected) {
            if (e.type == ValueType::Int) store->SetInt(e.key, e.intValue);
            if (e.type == ValueType::Float) store->SetFloat(e.key, e.floatValue);
            if (e.type == ValueType::String) store->SetString(e.key, e.stringValue);
        }
        // The action name matters: an unnamed save outside a batch is logged as a fault, and the
        // last check of this test wants an empty log.
        ASSERT_TRUE(store->Save("setting"));
        // Checked before and after reopening, so a failure tells whether a value was lost when it
        // was set or on its way through the file.
        ExpectSameEntries(store->Entries(), expected);
    }
    auto reopened = SettingsStore::Open(path);
    ExpectSameEntries(reopened->Entries(), expected);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
}

TEST(SettingsStore, DeletionsAndTypeChangesPersist) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    {
        auto store = SettingsStore::Open(path);
        for (const char* key : {"a", "b", "c", "d"}) store->SetInt(key, 1);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("b");
        store->DeleteKey("c");
        store->SetString("c", "back");  // deleted then set again before the save
        store->SetFloat("d", 4.5f);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = SettingsStore::Open(path);
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "back");
        EXPECT_EQ(store->GetFloat("d"), 4.5f);
        EXPECT_EQ(store->GetInt("d", -1), -1);
        // The reset and the new key go into one save. The deletion must not take "after reset"
        // with it, so the next open expects exactly that one entry.
        store->DeleteAll();
        store->SetInt("after reset", 2);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = SettingsStore::Open(path);
        ASSERT_EQ(store->Entries().size(), 1u);
        EXPECT_EQ(store->GetInt("after reset"), 2);
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    EXPECT_TRUE(SettingsStore::Open(path)->Entries().empty());
}

TEST(SettingsStore, SaveWritesOnlyTheChangedKeys) {
    const ScratchFolder dir;
    // Two stores on one file: if a save rewrote every key it knows, the second store would
    // put back its stale copy of "theirs".
    const fs::path path = dir / "settings.db";
    auto mine = SettingsStore::Open(path);
    mine->SetInt("theirs", 1);
    mine->SetInt("mine", 1);
    ASSERT_TRUE(mine->Save());

    auto other = SettingsStore::Open(path);
    other->SetInt("theirs", 2);
    ASSERT_TRUE(other->Save());
    // At this point "mine" still remembers "theirs" as 1 while the file holds 2. Saving its own
    // key must not write that old 1.
    mine->SetInt("mine", 3);
    ASSERT_TRUE(mine->Save());

    auto check = SettingsStore::Open(path);
    EXPECT_EQ(check->GetInt("theirs"), 2);
    EXPECT_EQ(check->GetInt("mine"), 3);
}

TEST(SettingsStore, FailedSaveKeepsTheChangesPending) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    auto store = SettingsStore::Open(path);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    // Pull the table away underneath the open store so its next commit fails.
    RunSql(path, "ALTER TABLE settings RENAME TO hidden");

    store->SetInt("pending", 2);
    store->DeleteKey("kept");
    // Both kinds of change, a set and a deletion, are pending when the commit fails, and both have
    // to survive it.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(Log::Contains(path.string()));
    EXPECT_EQ(store->SaveCount(), 1u);

    RunSql(path, "ALTER TABLE hidden RENAME TO settings");
    // No key is set again before this call, so it can store the changes only if the failed save
    // kept them.
    EXPECT_TRUE(store->Save());
    store.reset();
    auto reopened = SettingsStore::Open(path);
    EXPECT_EQ(reopened->GetInt("pending"), 2);
    EXPECT_FALSE(reopened->HasKey("kept"));
}

TEST(SettingsStore, SurvivesKillDuringSave) {
    const ScratchFolder dir;
    // Kill the writer after a few different numbers of completed saves, so the kill lands at
    // different points of a save (and of the WAL's checkpoints).
    for (int killAfter : {1, 9, 60, 300, 1500}) {
        SCOPED_TRACE(killAfter);
        const fs::path path = dir / fmt::format("kill-{}.db", killAfter);
        // The child writes a save's number here after that save has returned. Every number the
        // parent reads therefore names a save that the kill must not undo.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto store = SettingsStore::Open(path);
            // An empty path means the store fell back to memory. The child leaves with _exit so
            // that it runs neither the test framework's shutdown nor the destructor of the
            // parent's scratch folder; codes 3, 4 and 5 tell which step failed.
            if (store->Path().empty()) ::_exit(3);
            for (int i = 1;; ++i) {
                store->SetInt("counter", i);
                store->SetInt("mirror", i);
                store->SetString("label", fmt::format("save {}", i));
                store->SetFloat("progress", static_cast<float>(i) * 0.5f);
                // The modulus limits these keys to 50, so later saves overwrite existing rows as
                // well as adding new ones at the start.
                store->SetString(fmt::format("visited {}", i % 50), std::string(100, 'v'));
                if (!store->Save("setting")) ::_exit(4);
                // A write this small to a pipe is not split, so the parent reads whole numbers
                // even when the child dies in between.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(5);
            }
        }
        ::close(fds[1]);
        // The parent has just closed its own write end. Without that, read would never report the
        // end of the pipe after the child's death, and the draining loop further down would hang.
        int last = 0;
        int reported = 0;
        while (last < killAfter && ::read(fds[0], &reported, sizeof reported) == sizeof reported) {
            last = reported;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The writer loops forever, so a normal exit means that one of its steps failed; the code
        // in the message says which.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
        ::close(fds[0]);
        // The loop above also took in numbers that were still in the pipe at the kill, so last may
        // be larger than killAfter.
        ASSERT_GE(last, killAfter);

        // From here on the log can only hold lines from the reopening, which must treat the
        // interrupted save as normal and report nothing.
        Log::Clear();
        auto store = SettingsStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
        const int counter = store->GetInt("counter");
        // The file may be one save ahead: with 9 reported, save 10 can be committed while the
        // child dies before writing its number. Falling behind would mean a finished save was
        // lost.
        EXPECT_GE(counter, last);
        // Every save is one transaction: the keys of one save are never split.
        EXPECT_EQ(store->GetInt("mirror"), counter);
        EXPECT_EQ(store->GetString("label"), fmt::format("save {}", counter));
        EXPECT_EQ(store->GetFloat("progress"), static_cast<float>(counter) * 0.5f);
    }
}

// Writes a settings file big enough to span many pages, closed cleanly (no -wal left).
void WriteRealFile(const fs::path& path) {
    // The values alone take 300 times 300, or 90,000 bytes, which is nearly 22 pages of 4096. The
    // save is unnamed and so logs a fault; callers that count log lines must clear the log
    // afterwards.
    auto store = SettingsStore::Open(path);
    for (int i = 0; i < 300; ++i) store->SetString(fmt::format("key {}", i), std::string(300, 'k'));
    ASSERT_TRUE(store->Save());
}

TEST(SettingsStore, MovesABadFileAsideAndStartsFromDefaults) {
    const ScratchFolder dir;
    // damage creates the bad file at the given path, and reason is a piece of text that the logged
    // line must contain.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const fs::path& p) {
             WriteBytes(p, std::string(5000, '\x5a'));
             // += lengthens the file name, where / would add a folder level. This companion file
             // has to move along with the database, which the last line of the test checks.
             WriteBytes(fs::path(p) += "-wal", "not a wal either");
         },
         "not a database"},
        {"truncated",
         [](const fs::path& p) {
             WriteRealFile(p);
             // The header survives at the front but the pages of the second half are gone.
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "malformed"},
        {"truncated inside the header",
         [](const fs::path& p) {
             WriteRealFile(p);
             // An SQLite header takes 100 bytes, so at 60 not even that is complete.
             fs::resize_file(p, 60);
         },
         "only 60 bytes"},
        {"scribbled over",
         [](const fs::path& p) {
             WriteRealFile(p);
             // Opening for both in and out keeps the existing content; out alone would empty the
             // file.
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             // The offset is 12,388, and 3000 bytes from there end at 15,387, inside the fourth
             // 4096-byte page. The header and first page stay intact, so only a check of the
             // deeper pages can find the damage.
             file.seekp(3 * 4096 + 100);
             file.write(std::string(3000, '\xff').data(), 3000);
         },
         "integrity check"},
        {"other database",
         [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "other SQLite database"},
        {"table missing",
         [](const fs::path& p) {
             WriteRealFile(p);
             RunSql(p, "DROP TABLE settings");
         },
         "wrong schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / fmt::format("{}.db", c.name);
        c.damage(path);
        // Taken after the damage and before Open, since these exact bytes must turn up in the file
        // moved aside.
        const std::string original = ReadBytes(path);
        Log::Clear();

        auto store = SettingsStore::Open(path);

        const fs::path aside = fs::path(path) += ".corrupt-1";
        EXPECT_EQ(ReadBytes(aside), original);
        // Exactly one line for the whole event, naming the file, its new place and the reason.
        ASSERT_EQ(Log::Lines().size(), 1u);
        const std::string& line = Log::Lines()[0].text;
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        EXPECT_EQ(store->Path(), path);
        EXPECT_TRUE(store->Entries().empty());
        // The path must be usable again at once: the new file takes a save and still has it after
        // reopening.
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(SettingsStore::Open(path)->GetInt("fresh"), 1);
    }
    // The companion gets the numbered name plus "-wal", so the two moved files still belong
    // together by name.
    EXPECT_EQ(ReadBytes(dir / "garbage.db.corrupt-1-wal"), "not a wal either");
}

TEST(SettingsStore, ABadRowReadsAsAbsentAndTheFileStays) {
    const ScratchFolder dir;
    // SQL literals put into the UPDATE below: text, null, a fraction, an integer too big for int,
    // and a blob. 4294967296 is 2 to the power 32, so cutting it to 32 bits would quietly read as
    // 0 instead of marking the row bad.
    const char* const badValues[] = {"'abc'", "NULL", "2.5", "4294967296", "x'00ff'"};
    for (const char* value : badValues) {
        SCOPED_TRACE(value);
        const fs::path path = dir / "settings.db";
        // All the values use the same path, so each round has to start without the bad row left by
        // the one before.
        fs::remove(path);
        {
            auto store = SettingsStore::Open(path);
            store->SetInt("PlayerResourceWood", 500);
            store->SetInt("Level", 3);
            ASSERT_TRUE(store->Save());
        }
        RunSql(path,
               fmt::format("UPDATE settings SET value = {} WHERE key = 'Level'", value).c_str());
        // The unnamed save in the setup logged a fault, which would spoil the count of one line
        // below.
        Log::Clear();
        auto store = SettingsStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        // One bad row is not a damaged file: the file keeps its place, the other key stays
        // readable, and the log gets a warning instead of an error.
        EXPECT_FALSE(fs::exists(fs::path(path) += ".corrupt-1"));
        EXPECT_FALSE(store->HasKey("Level"));
        EXPECT_EQ(store->GetInt("Level", -7), -7);
        EXPECT_EQ(store->GetInt("PlayerResourceWood"), 500);
        ASSERT_EQ(store->BadRows().size(), 1u);
        EXPECT_EQ(store->BadRows()[0].key, "Level");
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(Log::Lines()[0].text.find("key 'Level'"), std::string::npos);
        // Saving other keys leaves the row as it stands; writing the key replaces it.
        store->SetInt("PlayerResourceWood", 400);
        ASSERT_TRUE(store->Save());
        // A fresh store still finds the bad row, which shows that saving another key did not
        // rewrite or drop it.
        EXPECT_EQ(SettingsStore::Open(path)->BadRows().size(), 1u);
        store->SetInt("Level", 1);
        ASSERT_TRUE(store->Save());
        auto reopened = SettingsStore::Open(path);
        EXPECT_TRUE(reopened->BadRows().empty());
        EXPECT_EQ(reopened->GetInt("Level"), 1);
    }
}

TEST(SettingsStore, AFailureIsOneLineEvenWhenTheFileQuotesControlBytes) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    WriteRealFile(path);
    // SQLite quotes the schema's own text in its message.
    RunSql(path,
           "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET name = 'a' || char(10) || 'b', "
           "sql = 'CREATE TABLE x(' || char(10) || char(27) || ' oops' WHERE name = 'settings'");
    // With moveAside off, the failure comes back as a null store and an error text. The char(10)
    // and char(27) put into the schema above are the newline and escape bytes looked for below.
    const auto opened = SettingsStore::TryOpen(path, {.moveAside = false});
    ASSERT_EQ(opened.store, nullptr);
    EXPECT_EQ(opened.error.find_first_of("\n\x1b"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(path.string()), std::string::npos) << opened.error;
}

TEST(SettingsStore, DeletingABadRowByItsOwnKeyIsSafe) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    WriteRealFile(path);
    RunSql(path, "INSERT INTO settings VALUES ('Level', 0, 'abc')");
    auto store = SettingsStore::Open(path);
    ASSERT_EQ(store->BadRows().size(), 1u);
    // The key refers into the row that DeleteKey removes.
    store->DeleteKey(store->BadRows().front().key);
    ASSERT_TRUE(store->Save());
    // Reading the file again shows that the row itself was deleted, not just the store's record of
    // it.
    EXPECT_TRUE(SettingsStore::Open(path)->BadRows().empty());
}

TEST(SettingsStore, AFileFromANewerGameIsRefusedAndLeftUntouched) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    WriteRealFile(path);
    RunSql(path, "PRAGMA user_version = 2");
    const std::string original = ReadBytes(path);
    // The refusal must not depend on moveAside, because a file from a newer version is not a
    // damaged one.
    for (const bool moveAside : {true, false}) {
        const auto opened =
            SettingsStore::TryOpen(path, {.exclusive = true, .moveAside = moveAside});
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_NE(opened.error.find("newer version"), std::string::npos) << opened.error;
    }
    // Open never returns null here but falls back to memory, shown by the empty path, so later
    // saves cannot reach the newer file.
    EXPECT_TRUE(SettingsStore::Open(path)->Path().empty());
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_FALSE(fs::exists(fs::path(path) += ".corrupt-1"));
}

TEST(SettingsStore, OneGameHoldsTheSaveUntilItEndsEvenByAKill) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    {
        // Holds the exclusive claim until the end of this block, so both later opens in the block
        // meet a store that is still alive.
        auto first = SettingsStore::TryOpen(path, {.exclusive = true});
        ASSERT_NE(first.store, nullptr) << first.error;
        auto second = SettingsStore::TryOpen(path, {.exclusive = true});
        EXPECT_EQ(second.store, nullptr);
        EXPECT_NE(second.error.find("in use by another running game"), std::string::npos)
            << second.error;
        // The inspector reads and writes beside it.
        auto inspector = SettingsStore::TryOpen(path, {.moveAside = false});
        ASSERT_NE(inspector.store, nullptr) << inspector.error;
    }
    // Closing the first store freed the claim. The store opened here is a temporary that goes away
    // at once, which leaves the file free for the child.
    EXPECT_NE(SettingsStore::TryOpen(path, {.exclusive = true}).store, nullptr);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = SettingsStore::TryOpen(path, {.exclusive = true});
        // The byte is sent after TryOpen has returned. The parent waits for it, as otherwise it
        // could try the file before the child holds it.
        const char ready = held.store ? 'y' : 'n';
        if (::write(fds[1], &ready, 1) != 1) ::_exit(3);
        ::pause();
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, 1), 1);
    EXPECT_EQ(ready, 'y');
    EXPECT_EQ(SettingsStore::TryOpen(path, {.exclusive = true}).store, nullptr);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fds[0]);
    ::close(fds[1]);
    // The killed child ran no destructor, so the claim must end with the process itself. Waiting
    // for the child first makes sure that it is really gone.
    EXPECT_NE(SettingsStore::TryOpen(path, {.exclusive = true}).store, nullptr);
}

TEST(SettingsStore, TwoProcessesCreatingOneNewFileKeepBothKeys) {
    const ScratchFolder dir;
    // Whether the two creations overlap depends on timing, so the race is run 30 times, each on a
    // new path.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const fs::path path = dir / fmt::format("race-{}.db", attempt);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            // Both children are started before either is waited for; waiting inside this loop
            // would run them one after the other.
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                // With moveAside off, a child that meets a file it cannot use reports an error and
                // does not rename it under the other child.
                auto opened = SettingsStore::TryOpen(path, {.moveAside = false});
                if (!opened.store) {
                    std::fprintf(stderr, "%s\n", opened.error.c_str());
                    ::_exit(3);
                }
                opened.store->SetInt(fmt::format("writer {}", i), i + 1);
                ::_exit(opened.store->Save() ? 0 : 4);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // The exit code has a meaning only after a normal exit, so that is tested first.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << attempt;
        }
        auto store = SettingsStore::Open(path);
        EXPECT_EQ(store->GetInt("writer 0"), 1) << attempt;
        EXPECT_EQ(store->GetInt("writer 1"), 2) << attempt;
    }
}

TEST(SettingsStore, DeleteAllLeavesKeysWrittenByAnotherProcessSince) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    auto game = SettingsStore::Open(path);
    game->SetInt("Level", 2);
    ASSERT_TRUE(game->Save());
    // Opened after the game's save, and the game's store never reads the file again. "SetBeside"
    // is thus a key the game's store does not know.
    auto inspector = SettingsStore::Open(path);
    inspector->SetInt("SetBeside", 9);
    ASSERT_TRUE(inspector->Save());
    // The reset covers the keys this store knows. Emptying the whole table would also remove
    // "SetBeside".
    game->DeleteAll();
    ASSERT_TRUE(game->Save());
    auto check = SettingsStore::Open(path);
    EXPECT_FALSE(check->HasKey("Level"));
    EXPECT_EQ(check->GetInt("SetBeside"), 9);
}

TEST(SettingsStore, NeverOverwritesAFileMovedAsideBefore) {
    const ScratchFolder dir;
    const fs::path path = dir / "settings.db";
    WriteBytes(path, std::string(1000, 'a'));
    // Open moves the bad file aside and starts a new one at the same path. The reset closes that
    // store before the next WriteBytes replaces its file.
    SettingsStore::Open(path).reset();
    WriteBytes(path, std::string(1000, 'b'));
    SettingsStore::Open(path).reset();

    EXPECT_EQ(ReadBytes(fs::path(path) += ".corrupt-1"), std::string(1000, 'a'));
    // The name ending in 1 is taken, so the second bad file must get the next number and leave the
    // first as it was.
    EXPECT_EQ(ReadBytes(fs::path(path) += ".corrupt-2"), std::string(1000, 'b'));
}

TEST(SettingsStore, FallsBackToMemoryWhenTheFileCannotBeCreated) {
    const ScratchFolder dir;
    WriteBytes(dir / "a file", "x");
    // Two ways to fail: the parent "folder" is an ordinary file, and the path is itself a folder.
    for (const fs::path& path : {dir / "a file" / "settings.db", dir.Path()}) {
        SCOPED_TRACE(path);
        Log::Clear();
        auto store = SettingsStore::Open(path);
        EXPECT_TRUE(store->Path().empty());
        EXPECT_TRUE(Log::Contains(path.string()));
        EXPECT_TRUE(Log::Contains("in memory"));
        store->SetInt("still works", 4);
        // A store in memory reports success too, so callers need no special case; the empty path
        // is how they can tell.
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(store->GetInt("still works"), 4);
    }
    EXPECT_EQ(ReadBytes(dir / "a file"), "x");
}

TEST(SettingsStore, DefaultPathFollowsTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // ISLANDS_SAVE names the file itself and wins over the rest, then comes XDG_DATA_HOME, then
    // .local/share under HOME. An empty variable counts as unset, and a relative XDG_DATA_HOME is
    // passed over.
    const std::vector<Case> cases = {
        {{{"ISLANDS_SAVE", "/saves/mine.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
         "/saves/mine.db"},
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/islands/settings.db"},
        {{{"ISLANDS_SAVE", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/islands/settings.db"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/islands/settings.db"},
    };
    for (const Case& c : cases) {
        // The lookup is handed in as a function, so the cases need not change the environment of
        // the test process.
        const fs::path actual =
            SettingsStore::DefaultPath([&](const char* name) -> std::optional<std::string> {
                const auto it = c.env.find(name);
                if (it == c.env.end()) return std::nullopt;
                return it->second;
            });
        EXPECT_EQ(actual, c.expected);
    }
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

// Save inside an open batch only leaves the changes pending. The inner batch commits nothing when
// it closes; the outer one writes both keys together.
TEST(SettingsStoreBatch, AnActionsWritesAreOneCommitMadeWhenTheOutermostBatchCloses) {
    ScratchFolder dir;
    auto store = SettingsStore::Open(dir.Path() / "settings.db");
    const auto before = store->SaveCount();
    {
        SettingsStore::Batch outer(*store, "delivery");
        store->SetInt("PlayerResourceWood", 10);
        store->Save();
        {
            SettingsStore::Batch inner(*store, "purchase");
            store->SetInt("PlayerResourceStone", 20);
            store->Save();
        }
        EXPECT_EQ(store->SaveCount(), before);
        // Nothing is on disk until the action ends.
        auto reader = SettingsStore::Open(dir.Path() / "settings.db");
        EXPECT_FALSE(reader->HasKey("PlayerResourceWood"));
    }
    // Two Save calls and two closing batches add up to a single commit.
    EXPECT_EQ(store->SaveCount(), before + 1);
    auto reader = SettingsStore::Open(dir.Path() / "settings.db");
    EXPECT_EQ(reader->GetInt("PlayerResourceWood"), 10);
    EXPECT_EQ(reader->GetInt("PlayerResourceStone"), 20);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(SettingsStoreActions, EachCommitIsCountedUnderTheOutermostActionOpenAroundIt) {
    auto store = SettingsStore::InMemory();
    {
        SettingsStore::Batch delivery(*store, "delivery");
        store->SetInt("PlayerResourceWood", 35);
        store->Save();
        // A write that is an action of its own joins the larger one it happens inside.
        store->SetInt("Storyteller_0", 1);
        store->Save("story flag");
        SettingsStore::Batch inner(*store, "level");
        store->SetInt("Level", 1);
    }
    store->SetFloat("SoundVolume", 0.5f);
    store->Save("setting");
    store->Save("setting");  // nothing changed: no commit
    { SettingsStore::Batch empty(*store, "purchase"); }
    // The wood, the story flag and the level all go into the one "delivery" commit, and the volume
    // makes the "setting" one. "story flag" and "level" are missing because they ran inside the
    // delivery, "purchase" because its batch changed nothing.
    const std::map<std::string, std::uint64_t, std::less<>> expected = {{"delivery", 1},
                                                                        {"setting", 1}};
    EXPECT_EQ(store->CommitsByAction(), expected);
    EXPECT_EQ(store->SaveCount(), 2u);
    // The unnamed Save inside the delivery is no fault, since the open batch gives it a name.
    EXPECT_TRUE(store->Faults().empty());
}

TEST(SettingsStoreActions, ASaveOutsideAnyActionIsAFaultNamingItsKeysAndCallSiteAndStillStored) {
    const ScratchFolder dir;
    auto store = SettingsStore::Open(dir / "settings.db");
    Log::Clear();
    store->SetInt("PlayerResourceWood", 35);
    store->SetInt("ReceiverResourceWood", 15);
    // The + 1 points at the Save call, so that call must stay on the very next line; anything put
    // between them breaks the check of fault.where.
    const int line = __LINE__ + 1;
    ASSERT_TRUE(store->Save());
    ASSERT_EQ(store->Faults().size(), 1u);
    const SettingsStore::Fault& fault = store->Faults().front();
    EXPECT_EQ(fault.keys, (std::vector<std::string>{"PlayerResourceWood", "ReceiverResourceWood"}));
    EXPECT_NE(fault.where.find("SettingsStoreTest.cpp:" + std::to_string(line)), std::string::npos)
        << fault.where;
    EXPECT_TRUE(
        Log::Contains("PlayerResourceWood, ReceiverResourceWood saved outside any named "
                      "action at"));
    // The commit is still counted, under the fixed name "unnamed", and the fault does not keep the
    // values from the file.
    EXPECT_EQ(store->CommitsByAction().at("unnamed"), 1u);
    EXPECT_EQ(SettingsStore::Open(dir / "settings.db")->GetInt("PlayerResourceWood"), 35);
}

// What the file holds at each moment the hook is told of, as another program reads it.
TEST(SettingsStoreActions, TheCommitHookIsToldJustBeforeAndJustAfterEachCommitIsWritten) {
    const ScratchFolder dir;
    const auto path = dir / "settings.db";
    auto store = SettingsStore::Open(path);
    std::vector<std::string> seen;
    store->SetCommitHook([&](const SettingsStore::Commit& commit,
                             SettingsStore::CommitPhase phase) {
        // Opens its own store on the path, so it sees committed data and not the pending changes
        // of the store that is calling the hook. -1 shows that "Level" is not in the file yet.
        const int onDisk = SettingsStore::Open(path)->GetInt("Level", -1);
        seen.push_back(fmt::format("{} {} {} {} [{}]", commit.number, commit.action,
                                   phase == SettingsStore::CommitPhase::Before ? "before" : "after",
                                   onDisk, fmt::join(commit.keys, ",")));
    });
    {
        SettingsStore::Batch level(*store, "level");
        store->SetInt("Level", 1);
        store->SetInt("ReceiverResourceWood", 0);
    }
    store->FailNextCommit();
    store->SetInt("Level", 2);
    store->Save("level");  // fails: told before, never after, and the next commit has its number
    store->Save("level");
    // Commit 1 finds -1 in the file and leaves 1. The failed commit is announced as 2 and leaves 1
    // in place, so the retry is announced as 2 again, still finds 1, and leaves 2.
    const std::vector<std::string> expected = {
        "1 level before -1 [Level,ReceiverResourceWood]",
        "1 level after 1 [Level,ReceiverResourceWood]", "2 level before 1 [Level]",
        "2 level before 1 [Level]", "2 level after 2 [Level]"};
    EXPECT_EQ(seen, expected);
}

// Book adds to an int key made of "Ledger_", the action of the open batch and the given name.
// Under "harvest", 5 and 3 add up to 8, while the delivery's -8 goes to a key of its own.
TEST(SettingsStoreActions, TheLedgerBooksEachMoveUnderItsActionInTheSameCommit) {
    auto store = SettingsStore::InMemory();
    {
        SettingsStore::Batch harvest(*store, "harvest");
        store->Book("Wood", 5);
        store->Book("Wood", 3);
        store->Book("Stone", 0);
    }
    {
        SettingsStore::Batch delivery(*store, "delivery");
        store->Book("Wood", -8);
        store->Book("Money", std::numeric_limits<long long>::min());  // saturates
    }
    EXPECT_EQ(store->GetInt("Ledger_harvest_Wood"), 8);
    EXPECT_EQ(store->GetInt("Ledger_delivery_Wood"), -8);
    EXPECT_EQ(store->GetInt("Ledger_delivery_Money"), std::numeric_limits<int>::min());
    // Booking 0 must not create a key.
    EXPECT_FALSE(store->HasKey("Ledger_harvest_Stone"));
    // One commit for each batch: the ledger keys are saved with the action and cause no extra
    // commit.
    EXPECT_EQ(store->SaveCount(), 2u);
}

}  // namespace
}  // namespace islands
