#include "platform/window/HudRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace islands {
namespace {

float Brightness(const glm::vec4& c) {
    return c.r + c.g + c.b;
}

// A button answers the cursor: lit under it, darker while pressed, grey when it cannot be
// clicked; never more or less see-through than authored.
TEST(HudRenderer, AButtonsTintShowsHoverPressAndDisabledOnAnyColour) {
    using Look = HudRenderer::ButtonLook;
    const glm::vec4 colours[] = {
        {0.2f, 0.25f, 0.35f, 0.9f}, {0.55f, 0.22f, 0.18f, 0.95f}, {0.9f, 0.9f, 0.2f, 1.0f}};
    for (const glm::vec4& c : colours) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(HudRenderer::Tint(c, Look::Idle), c);
        const glm::vec4 hovered = HudRenderer::Tint(c, Look::Hovered);
        const glm::vec4 pressed = HudRenderer::Tint(c, Look::Pressed);
        const glm::vec4 disabled = HudRenderer::Tint(c, Look::Disabled);
        EXPECT_GT(Brightness(hovered), Brightness(c) + 0.1f);
        EXPECT_LT(Brightness(pressed), Brightness(c) - 0.1f);
        // Grey: its channels closer together than the authored colour's.
        const auto spread = [](const glm::vec4& v) {
            return std::max({v.r, v.g, v.b}) - std::min({v.r, v.g, v.b});
        };
        EXPECT_LT(spread(disabled), spread(c));
        for (const glm::vec4& v : {hovered, pressed, disabled}) EXPECT_FLOAT_EQ(v.a, c.a);
    }
}

}  // namespace
}  // namespace islands
