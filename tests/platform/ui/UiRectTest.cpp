/*
 * Checks where anchored rects land inside a canvas as the screen changes size, for canvases that
 * follow the screen's height or width and for one of fixed size in the world. Expected rects are
 * in canvas units, not pixels, with y growing upwards from the bottom-left corner. The tests set
 * the screen size on UiSystem and read Rect() straight after, with no frame run in between.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

struct Layout {
    const char* name;
    // The size is added to the span between the anchors. Where they coincide it is the whole size;
    // stretched over 1920 units, -40 leaves 1880, from 20 to 1900.
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    // Expected rects on the reference 1920x1080 screen and on a wider 2560x1080 one.
    WidgetRect atReference, afterResize;
};

void ExpectRect(const WidgetRect& actual, const WidgetRect& expected, const char* name) {
    EXPECT_FLOAT_EQ(actual.Min.x, expected.Min.x) << name;
    EXPECT_FLOAT_EQ(actual.Min.y, expected.Min.y) << name;
    EXPECT_FLOAT_EQ(actual.Max.x, expected.Max.x) << name;
    EXPECT_FLOAT_EQ(actual.Max.y, expected.Max.y) << name;
}

TEST(UiRect, AnchoredLayoutFollowsTheCanvasWhenTheWindowIsResized) {
    // In the first case the anchor is the corner (1920, 1080) and the offset puts the pivot at
    // (1900, 1060). The pivot is the rect's own top-right corner, so 100x50 reaches back to (1800,
    // 1010).
    const Layout cases[] = {
        {"pinned to the top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 50},
         {{1800, 1010}, {1900, 1060}},
         {{2440, 1010}, {2540, 1060}}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {{20, 20}, {1900, 1060}},
         {{20, 20}, {2540, 1060}}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {{910, 515}, {1010, 565}},
         {{1230, 515}, {1330, 565}}},
        {"a bar along the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 80},
         {{0, 10}, {1920, 90}},
         {{0, 10}, {2560, 90}}},
    };
    TestWorld w;
    auto* canvas = w.Create("Hud")->AddComponent<Canvas>();
    canvas->SetMatch(1.0f);  // follow the height: a wider window shows more canvas
    for (const Layout& c : cases) {
        auto* rect = w.Create(c.name, &canvas->GetObject())->AddComponent<UiRect>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.position);
        rect->SetSizeDelta(c.size);
        UiSystem& ui = w.GetEngine().Service<UiSystem>();
        ui.SetScreenSize({1920, 1080});
        ExpectRect(rect->Rect(), c.atReference, c.name);
        // Nothing is set on the rect again: with the height still 1080 the scale stays 1, and the
        // canvas is now 2560 units wide.
        ui.SetScreenSize({2560, 1080});
        ExpectRect(rect->Rect(), c.afterResize, c.name);
    }
}

TEST(UiRect, ChildrenLayOutInsideTheirParentWidgetAndCanvasUnitsScaleWithTheScreen) {
    TestWorld w;
    auto* canvas = w.Create("Hud")->AddComponent<Canvas>();
    canvas->SetMatch(0.0f);  // follow the width
    Object* panelObject = w.Create("Panel", &canvas->GetObject());
    auto* panel = panelObject->AddComponent<UiRect>();
    panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Centred on 1920x1080 units, the panel spans (760, 440) to (1160, 640), so the close button
    // below ends at (1160, 640).
    panel->SetSizeDelta({400, 200});
    // An object without a rect in between does not break the chain.
    Object* group = w.Create("Group", panelObject);
    auto* close = w.Create("Close", group)->AddComponent<UiRect>();
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({40, 40});

    UiSystem& ui = w.GetEngine().Service<UiSystem>();
    ui.SetScreenSize({3840, 2160});
    // 3840 pixels over the reference width of 1920.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(ui.ScreenSize()), 2.0f);
    ExpectRect(close->Rect(), {{1120, 600}, {1160, 640}}, "same canvas units at twice the pixels");
    ui.SetScreenSize({960, 1080});  // half as wide, following the width: the canvas grows taller
    // The scale is 960 / 1920 = 0.5, so 1080 pixels of height hold 2160 units. The panel's centre
    // moves up to 1080 and its top edge to 1180.
    EXPECT_FLOAT_EQ(canvas->Size().y, 2160.0f);
    ExpectRect(close->Rect(), {{1120, 1140}, {1160, 1180}}, "taller canvas");

    ui.SetScreenSize({0, 1080});
    EXPECT_TRUE(Log::Contains("screen size 0x1080 is not positive"));
    // A refused size leaves the last good one in place.
    EXPECT_EQ(ui.ScreenSize(), glm::vec2(960, 1080));
}

TEST(UiRect, WorldSpaceCanvasKeepsItsAuthoredSizeWhateverTheScreen) {
    TestWorld w;
    w.File("scenes/S.json", R"({"objects": [{"name": "Receiver", "children": [
        {"name": "Panel", "components": [{"type": "Canvas", "_mode": "WorldSpace", "_worldSize": [300, 100]}],
         "children": [{"name": "Count", "components": [
            {"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [0.5, 1], "_pivot": [0, 0], "_sizeDelta": [0, 0]}]}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* count = w.Find<UiRect>("Receiver/Panel/Count");
    ASSERT_NE(count, nullptr);
    w.GetEngine().Service<UiSystem>().SetScreenSize({800, 600});
    // With no size delta the rect is just the anchors' span: 0.5 * 300 = 150 wide and the full 100
    // high, whatever the 800x600 screen.
    ExpectRect(count->Rect(), {{0, 0}, {150, 100}}, "half the panel");
}

}  // namespace
}  // namespace islands
