/*
 * Checks how the game treats a save it must refuse or can use in part: one held by another game,
 * one that is no file or comes from a newer version, and one with a bad row. The saves are
 * prepared in the test's own process, through SettingsStore or with SQL directly, and the
 * executable is then run on them. A refusal means exit code 2 and a single line on standard error.
 */
#include "ScratchFolder.h"
#include "platform/settings/SettingsStore.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace islands {
namespace {

namespace fs = std::filesystem;
using test::RunIslands;

// Counts line breaks, so a last line without one is not counted.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Goes past SettingsStore to put a save into a state that these tests do not reach through its
// interface. The database is closed again before the game opens it.
void Sql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(IslandsSave, ASecondGameOnOneSaveExitsTwoAndTheFirstKeepsWhatItStores) {
    ScratchFolder dir;
    const fs::path save = dir / "save.db";
    // The exclusive store stands in for the first running game and must stay open while the second
    // one starts.
    auto first = SettingsStore::TryOpen(save, {.exclusive = true});
    ASSERT_NE(first.store, nullptr) << first.error;
    first.store->SetInt("Level", 5);
    ASSERT_TRUE(first.store->Save());

    const auto second = RunIslands("--headless --frames 5 --save " + save.string());
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(Lines(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;

    // The inspector works beside the game, and the game's next save leaves its key alone.
    EXPECT_EQ(RunIslands("settings --save " + save.string() + " set Extra 7").exitCode, 0);
    first.store->SetInt("CheckpointIndex", 5);
    ASSERT_TRUE(first.store->Save());
    // The exclusive hold is given up before the save is opened again to be read.
    first.store.reset();
    auto after = SettingsStore::Open(save);
    EXPECT_EQ(after->GetInt("Level"), 5);
    EXPECT_EQ(after->GetInt("CheckpointIndex"), 5);
    EXPECT_EQ(after->GetInt("Extra"), 7);
}

TEST(IslandsSave, ASaveTheGameCannotUseStopsItBeforeTheFirstFrame) {
    ScratchFolder dir;
    fs::create_directories(dir / "folder.db");
    const fs::path newer = dir / "newer.db";
    SettingsStore::Open(newer)->SetInt("Level", 1);
    // user_version is a number SQLite keeps in the file for the application's own use; raising it
    // makes the save look newer.
    Sql(newer, "PRAGMA user_version = 9");
    struct Case {
        std::string save, expected;
    };
    const Case cases[] = {
        {(dir / "folder.db").string(), "not a regular file"},
        {newer.string(), "newer version of the game"},
        {(dir / "folder.db" / "..").string(), "not a regular file"},
    };
    for (const Case& c : cases) {
        const auto r = RunIslands("--headless --frames 5 --report json --save " + c.save);
        EXPECT_EQ(r.exitCode, 2) << c.save;
        // Nothing on standard output, although a JSON report was asked for, shows that the game
        // stopped before playing.
        EXPECT_EQ(r.out, "") << c.save;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
    // --no-save plays deliberately without one.
    const auto r =
        RunIslands("--headless --frames 5 --no-save --save " + (dir / "folder.db").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(IslandsSave, ABadLevelRowCostsOnlyThatKey) {
    ScratchFolder dir;
    const fs::path save = dir / "save.db";
    ASSERT_EQ(
        RunIslands("settings --save " + save.string() + " set PlayerResourceWood 500").exitCode, 0);
    // 'abc' is no number, so the level reads as 0 while the 500 wood stored beside it must
    // survive. The file as a whole is not set aside as corrupt.
    Sql(save, "INSERT INTO settings VALUES ('Level', 0, 'abc')");

    const auto r = RunIslands("--headless --frames 30 --report json --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["level"], 0);
    EXPECT_EQ(report["holdings"]["Wood"], 500);
    EXPECT_NE(r.err.find("key 'Level'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "save.db.corrupt-1"));

    const auto list = RunIslands("settings --save " + save.string() + " list");
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("Level\t"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("PlayerResourceWood\tint\t500"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace islands
