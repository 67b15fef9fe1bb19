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
        // Past the prelude, whose texts hold the player's controls for its first seconds; the
        // prelude's own tests store the first guide step.
        if (!store.HasKey("GuideIndex")) store.SetInt("GuideIndex", 1);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
};

}  // namespace islands::test
