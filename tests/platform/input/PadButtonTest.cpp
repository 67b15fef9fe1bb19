#include "platform/input/PadButton.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace islands {
namespace {

// What the window's settings show for a pad binding: the names on a controller's manual.
TEST(PadButton, LabelsReadAsAPlayerNamesTheButtons) {
    const std::pair<PadButton, std::string_view> cases[] = {
        {PadButton::A, "A"},
        {PadButton::Start, "Start"},
        {PadButton::LeftStick, "Left stick"},
        {PadButton::RightShoulder, "Right bumper"},
        {PadButton::DpadUp, "D-pad up"},
        {PadButton::LeftTrigger, "Left trigger"},
        {PadButton::RightTrigger, "Right trigger"},
        {PadButton::Count, ""},
    };
    for (const auto& [button, label] : cases)
        EXPECT_EQ(PadButtonLabel(button), label) << PadButtonName(button);
}

}  // namespace
}  // namespace islands
