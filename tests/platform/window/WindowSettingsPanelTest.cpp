/*
 * Checks the vsync tick of the settings panel over every pairing of driver support and stored
 * choice. Each case builds a fresh world, stores the choice before the panel exists, tells the
 * panel what the driver can do, then reads back both the tick and the store, since hiding the tick
 * must leave the choice intact.
 */
#include "platform/window/WindowSettingsPanel.h"

#include "platform/window/WindowSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// A driver that cannot wait for the refresh never shows vsync ticked, whatever is stored.
TEST(WindowSettingsPanel, VerticalSyncShowsTickedOnlyWhereTheDriverHasIt) {
    struct Case {
        bool available;
        bool stored;
        bool shown;
    };
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "available " << c.available << ", stored " << c.stored);
        test::TestWorld w;
        WindowSettings settings(w.GetEngine());
        settings.SetVsync(c.stored);
        WindowSettingsPanel panel(settings);
        panel.SetVsyncAvailable(c.available);
        EXPECT_EQ(panel.VsyncShown(), c.shown);
        EXPECT_EQ(settings.Vsync(), c.stored) << "the player's choice stays stored";
    }
}

}  // namespace
}  // namespace islands
