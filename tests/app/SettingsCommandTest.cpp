/*
 * Checks RunSettingsCommand in-process: an argument vector goes in, and an exit code and the text
 * of two streams come out. Nothing but the settings file in a scratch folder links one call to the
 * next, so what one call stores, a later one must find. The expected codes are 0 for success, 1
 * for an absent key, and 2 for bad usage or a file that cannot be used. Some tests go round the
 * command, reading the file through SettingsStore or changing it with plain SQL or raw bytes.
 */
#include "SettingsCommand.h"

#include "ScratchFolder.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace islands {
namespace {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Runs the command against a settings file in a scratch folder.
class SettingsCommandFile {
public:
    fs::path Path() const { return _folder / "settings.db"; }

    // savePath is only the default file: a --save inside args takes its place. Fresh streams for
    // each call keep one run's messages out of the next result.
    Result Run(const std::vector<std::string>& args, const fs::path& savePath) const {
        std::ostringstream out, err;
        const int code = RunSettingsCommand(args, savePath, out, err);
        return {code, out.str(), err.str()};
    }
    Result Run(const std::vector<std::string>& args) const { return Run(args, Path()); }

private:
    ScratchFolder _folder;
};

TEST(RunSettingsCommand, SetsGetsListsAndDeletesValues) {
    const SettingsCommandFile file;
    EXPECT_EQ(file.Run({"set", "level", "3"}).code, 0);
    // The option may stand before the key, between the arguments or after them, as "--type float"
    // or "--type=string". A number with a minus sign needs no "--" before it.
    EXPECT_EQ(file.Run({"set", "--type", "float", "volume", "-0.25"}).code, 0);
    EXPECT_EQ(file.Run({"set", "name", "Ana\tof the\nisles", "--type=string"}).code, 0);
    // After "--" nothing is read as an option, so a string that itself starts with two dashes can
    // be stored.
    EXPECT_EQ(file.Run({"set", "dash", "--type", "string", "--", "--not an option"}).code, 0);

    const Result list = file.Run({"list"});
    EXPECT_EQ(list.code, 0);
    // Rows come sorted by key, not in the order they were set. Tabs and newlines inside a value
    // are escaped here, because they separate fields and rows; get prints the same value raw.
    EXPECT_EQ(list.out,
              "dash\tstring\t--not an option\n"
              "level\tint\t3\n"
              "name\tstring\tAna\\tof the\\nisles\n"
              "volume\tfloat\t-0.25\n");
    EXPECT_EQ(file.Run({"get", "name"}).out, "Ana\tof the\nisles\n");
    EXPECT_EQ(file.Run({"get", "volume"}).out, "-0.25\n");

    // Setting another type replaces the key.
    EXPECT_EQ(file.Run({"set", "level", "high", "--type", "string"}).code, 0);
    EXPECT_EQ(file.Run({"get", "level"}).out, "high\n");

    EXPECT_EQ(file.Run({"delete", "level"}).code, 0);
    const Result absent = file.Run({"get", "level"});
    EXPECT_EQ(absent.code, 1);
    // An absent key leaves the output empty and is told apart by code 1 and the message.
    EXPECT_EQ(absent.out, "");
    EXPECT_NE(absent.err.find("no key 'level'"), std::string::npos) << absent.err;
    EXPECT_EQ(file.Run({"delete", "level"}).code, 1);

    EXPECT_EQ(file.Run({"reset"}).code, 0);
    EXPECT_EQ(file.Run({"list"}).out, "");
}

TEST(RunSettingsCommand, WritesWhatTheGameReads) {
    const SettingsCommandFile file;
    ASSERT_EQ(file.Run({"set", "checkpoint", "-12"}).code, 0);
    ASSERT_EQ(file.Run({"set", "sensitivity", "0.1", "--type", "float"}).code, 0);
    const auto store = SettingsStore::Open(file.Path());
    EXPECT_EQ(store->GetInt("checkpoint"), -12);
    // Exact equality is meant: the text 0.1 has to come back as the very float that the literal
    // 0.1f gives.
    EXPECT_EQ(store->GetFloat("sensitivity"), 0.1f);
}

TEST(RunSettingsCommand, SaveOptionInsideTheArgumentsWins) {
    const SettingsCommandFile file;
    const fs::path other = file.Path().parent_path() / "other.db";
    EXPECT_EQ(file.Run({"--save", other.string(), "set", "k", "1"}).code, 0);
    // The default path is empty in this call, so the value can come only from the file named by
    // --save.
    EXPECT_EQ(file.Run({"get", "k", "--save=" + other.string()}, "").out, "1\n");
    EXPECT_EQ(file.Run({"get", "k"}).code, 1);
}

TEST(RunSettingsCommand, RejectsBadUsageWithOneLineAndTouchesNothing) {
    const SettingsCommandFile file;
    ASSERT_EQ(file.Run({"set", "kept", "7"}).code, 0);
    // A set without --type takes an int, so 1.5, 12abc and the empty text fail, as does
    // 99999999999, which is above the 32-bit maximum of 2147483647. --type belongs to set alone,
    // which is why delete refuses it.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"list", "extra"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "v", "w"},
        {"set", "kept", "1.5"},
        {"set", "kept", "99999999999"},
        {"set", "kept", "12abc"},
        {"set", "kept", ""},
        {"set", "kept", "abc", "--type", "float"},
        {"set", "kept", "1", "--type", "bool"},
        {"set", "kept", "1", "--type"},
        {"delete", "kept", "--type", "int"},
        {"reset", "--force"},
        {"list", "--save"},
    };
    for (const auto& args : cases) {
        const Result r = file.Run(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Many of the cases try to set this key, so the old 7 shows that a refused command wrote
    // nothing.
    EXPECT_EQ(file.Run({"get", "kept"}).out, "7\n");
}

TEST(RunSettingsCommand, ReportsAFileItCannotUse) {
    const SettingsCommandFile file;
    const fs::path inside = file.Path().parent_path();  // a folder, not a file
    const Result r = file.Run({"set", "k", "1"}, inside);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(inside.string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

// A failed ASSERT leaves only this helper, not the test that called it. sqlite3_open creates a
// missing file, so the command must have made the table first.
void RunSqlOn(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(RunSettingsCommand, ListsABadRowAsItStandsAndCanSetOrDeleteIt) {
    const SettingsCommandFile file;
    ASSERT_EQ(file.Run({"set", "PlayerResourceWood", "500"}).code, 0);
    ASSERT_EQ(file.Run({"set", "Level", "3"}).code, 0);
    // Only the value changes; the row still claims to be an int, which is the mismatch that list
    // has to report.
    RunSqlOn(file.Path(), "UPDATE settings SET value = 'abc' WHERE key = 'Level'");

    const Result list = file.Run({"list"});
    EXPECT_EQ(list.code, 0);
    EXPECT_EQ(list.out,
              "Level\tbad: int, but holds text\tabc\n"
              "PlayerResourceWood\tint\t500\n");
    // One bad row must not make the command move the whole file aside, since the good rows are
    // still wanted.
    EXPECT_FALSE(fs::exists(fs::path(file.Path()) += ".corrupt-1"));
    EXPECT_EQ(file.Run({"get", "Level"}).out, "abc\n");
    EXPECT_EQ(file.Run({"delete", "Level"}).code, 0);
    EXPECT_EQ(file.Run({"list"}).out, "PlayerResourceWood\tint\t500\n");

    // The row was deleted above, so this insert adds a second kind of bad row, one with no value
    // at all, for set to replace.
    RunSqlOn(file.Path(), "INSERT INTO settings VALUES ('Level', 0, NULL)");
    EXPECT_EQ(file.Run({"set", "Level", "4"}).code, 0);
    EXPECT_EQ(file.Run({"get", "Level"}).out, "4\n");
}

TEST(RunSettingsCommand, NeverMovesAFileItCannotReadAndExitsTwo) {
    const SettingsCommandFile file;
    // The temporary stream closes at the end of this statement, so all 5000 bytes are on disk
    // before the command opens the file.
    std::ofstream(file.Path()) << std::string(5000, 'z');
    // One verb reads and the other clears: even reset must not replace a file that it cannot read.
    for (const char* verb : {"list", "reset"}) {
        const Result r = file.Run({verb});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("not a database"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_TRUE(fs::exists(file.Path()));
    EXPECT_EQ(fs::file_size(file.Path()), 5000u);
    EXPECT_FALSE(fs::exists(fs::path(file.Path()) += ".corrupt-1"));
}

}  // namespace
}  // namespace islands
