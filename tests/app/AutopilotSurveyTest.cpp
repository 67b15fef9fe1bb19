#include "autopilot/Survey.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

// Where a fleeing autopilot may run is read off the chunks' ground in the built-in island:
// chunks are 30 m squares laid along +Z from the start, and only those risen count.
TEST(AutopilotSurvey, WhereAPlayerCanStandIsTheGroundOfTheChunksRisenSoFar) {
    struct Case {
        int level;
        float inset, insetAlong;
        glm::vec2 min, max;
    };
    const Case cases[] = {
        {0, 0.0f, 0.0f, {-15.0f, -15.0f}, {15.0f, 15.0f}},
        {1, 4.0f, 3.0f, {-11.0f, -12.0f}, {11.0f, 42.0f}},
        {5, 4.0f, 3.0f, {-11.0f, -12.0f}, {11.0f, 162.0f}},
        // The island complete: no chunk lies beyond the last one.
        {6, 0.0f, 0.0f, {-15.0f, -15.0f}, {15.0f, 165.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestWorld w;
        w.GetEngine().GetSettings().SetInt("Level", c.level);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
        Survey survey(w.GetEngine());
        EXPECT_FALSE(survey.StandingArea(c.inset, c.insetAlong)) << "nothing seen yet";
        survey.Update();
        const auto area = survey.StandingArea(c.inset, c.insetAlong);
        ASSERT_TRUE(area);
        EXPECT_EQ(area->min, c.min);
        EXPECT_EQ(area->max, c.max);
    }
}

}  // namespace
}  // namespace islands
