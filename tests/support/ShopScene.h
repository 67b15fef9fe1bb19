#pragma once

#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace islands::test {

// The built-in Default scene started on a store that holds the given ints, for the shop,
// chests and weapons. Restart() starts a new run (a new engine) on a copy of the store, as
// the next launch of the game would.
struct ShopScene : ::testing::Test {
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();

    SettingsStore& Store() { return world->GetEngine().GetSettings(); }

    void Begin(const std::map<std::string, int>& stored = {}) {
        for (const auto& [key, value] : stored) Store().SetInt(key, value);
        Store().Save();
        Load();
    }
    void Restart() {
        const std::vector<SettingsStore::Entry> saved = Store().Entries();
        world = std::make_unique<TestWorld>();
        for (const SettingsStore::Entry& e : saved) {
            if (e.type == SettingsStore::ValueType::Int) Store().SetInt(e.key, e.intValue);
            if (e.type == SettingsStore::ValueType::Float) Store().SetFloat(e.key, e.floatValue);
            if (e.type == SettingsStore::ValueType::String) Store().SetString(e.key, e.stringValue);
        }
        Store().Save();
        Load();
    }
    void Click(const std::string& path) {
        world->Click(path);
        world->Frames(1);
    }
    int Int(const std::string& key, int absent = 0) { return Store().GetInt(key, absent); }

private:
    void Load() {
        // The merchant's first talk is over: using him opens the shop.
        if (!Store().HasKey("Merchant_0")) Store().SetInt("Merchant_0", 1);
        ASSERT_TRUE(world->LoadBuiltInContent()) << world->ContentError();
        ASSERT_TRUE(world->LoadScene("Default"));
        world->Frames(2);
    }
};

}  // namespace islands::test
