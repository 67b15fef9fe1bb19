// A delivery on the built-in island is one commit: a run whose commit fails (as a kill at that
// moment would leave it) keeps the holding where it was, and the next run delivers it.
#include "ScratchFolder.h"
#include "core/PlayerData.h"
#include "economy/Receiver.h"
#include "platform/base/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace islands {
namespace {

namespace fs = std::filesystem;

// One stored int as any other program reads it: from the file, through SQLite.
std::optional<int> StoredInt(const fs::path& path, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

struct DeliveryRun {
    test::TestWorld w;
    explicit DeliveryRun(const fs::path& save) {
        w.GetEngine().SetSettings(SettingsStore::Open(save));
        EXPECT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        EXPECT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    SettingsStore& Store() { return w.GetEngine().GetSettings(); }
    // The player walks into the first chunk's receiver.
    void Deliver() {
        Receiver* receiver = w.Find<Receiver>("Island/Chunk0/View/Receiver");
        Object* player = w.Find("Player");
        ASSERT_TRUE(receiver && player);
        receiver->OnTriggerEnter(*player);
    }
};

TEST(DeliveryCommit, AFailedCommitKeepsTheHoldingAsItWasAndTheNextRunDeliversIt) {
    const ScratchFolder dir;
    const fs::path save = dir / "settings.db";
    {
        auto seed = SettingsStore::Open(save);
        seed->SetInt("GuideIndex", 6);
        seed->SetInt("PlayerResourceWood", 50);
        seed->SetInt("Ledger_harvest_Wood", 50);
        ASSERT_TRUE(seed->Save("harvest"));
    }
    {
        DeliveryRun first(save);
        Log::Clear();
        first.Store().FailNextCommit();
        first.Deliver();
        EXPECT_TRUE(Log::Contains("injected failure"));
        // Both halves failed together: the wood is still held, nothing is credited.
        EXPECT_EQ(StoredInt(save, "PlayerResourceWood"), 50);
        EXPECT_EQ(StoredInt(save, "ReceiverResourceWood").value_or(0), 0);
        EXPECT_EQ(StoredInt(save, "Ledger_delivery_Wood").value_or(0), 0);
        EXPECT_EQ(first.Store().CommitsByAction().count("delivery"), 0u);
    }  // the run ends with the delivery unsaved, as a killed one would
    DeliveryRun next(save);
    next.Deliver();
    EXPECT_EQ(StoredInt(save, "PlayerResourceWood"), 35);
    EXPECT_EQ(StoredInt(save, "ReceiverResourceWood"), 15);
    EXPECT_EQ(StoredInt(save, "Ledger_delivery_Wood"), -15);
    EXPECT_EQ(next.Store().CommitsByAction().at("delivery"), 1u);
    next.w.Seconds(3);
    EXPECT_EQ(StoredInt(save, "Level"), 1);
    EXPECT_EQ(StoredInt(save, "ReceiverResourceWood"), 0);
    EXPECT_TRUE(next.Store().Faults().empty()) << next.Store().Faults().front().where;
}

}  // namespace
}  // namespace islands
