#pragma once

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands::test {

/// The built-in Default scene, loaded and started, for tests of game behaviour.
struct GameScene : ::testing::Test {
    TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();

    void SetUp() override { Start(); }
    void Start() {
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
};

}  // namespace islands::test
