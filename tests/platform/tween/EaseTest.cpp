/*
 * Checks easing functions by walking the whole enum for names and end points, then comparing
 * families against a table of midpoints. The table holds only the In value, and Out and InOut are
 * tied to it or to themselves by symmetry. Names are parsed either strictly, giving nullopt, or
 * through EaseFromName, which logs an unknown name and falls back to DefaultEase.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/Log.h"

namespace islands {
namespace {

// Must stay the last enumerator, with values running from 0 without gaps; an ease added after it
// would not be visited by AllEases.
constexpr Ease LastEase = Ease::InOutBounce;

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i <= static_cast<int>(LastEase); ++i) eases.push_back(static_cast<Ease>(i));
    return eases;
}

struct Family {
    Ease in, out, inOut;
    float inAtHalf;  // Penner's In formula at t = 0.5
};

// The midpoint tells the families apart; the mirror checks below then pin Out and InOut.
const Family Families[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, 1.0f - std::cos(0.25f * 3.14159265f)},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125f},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, -0.0876975f},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -0.015625f},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.234375f},
};

}  // namespace

TEST(Ease, NamesRoundTripAndParseIgnoringCase) {
    for (Ease ease : AllEases()) {
        // This also requires distinct names: if two eases shared one, parsing could return only
        // one of them.
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(ParseEase("outquad"), Ease::OutQuad);
    EXPECT_EQ(ParseEase("INOUTBOUNCE"), Ease::InOutBounce);
    EXPECT_EQ(ParseEase("OutQuadx"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

TEST(Ease, UnknownNameFromContentIsLoggedAndGivesTheDefault) {
    Log::SetSink({});
    Log::Clear();
    EXPECT_EQ(EaseFromName("InOutWobble"), DefaultEase);
    EXPECT_TRUE(Log::Contains("InOutWobble"));
    Log::Clear();
    EXPECT_EQ(EaseFromName("InSine"), Ease::InSine);
    // The log was cleared just before, so an empty log proves that a known name writes nothing.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(EaseName(ease));
        // Exact equality matters at the ends, and input outside 0 to 1 is clamped to them. NaN
        // counts as the start.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 3.0f), 1.0f);
        EXPECT_EQ(ApplyEase(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Ease, FamiliesHaveTheirShapeAndMirrorTheInCurve) {
    for (const Family& f : Families) {
        SCOPED_TRACE(EaseName(f.in));
        EXPECT_NEAR(ApplyEase(f.in, 0.5f), f.inAtHalf, 1e-4f);
        // The 0.99 limit gives 19 samples, up to about 0.95, whatever rounding error the repeated
        // addition gathers.
        for (float t = 0.05f; t < 0.99f; t += 0.05f) {
            // For quad at t = 0.25, Out is 1 - 0.75 * 0.75 = 0.4375. InOut is instead mirrored
            // onto itself around its middle.
            EXPECT_NEAR(ApplyEase(f.out, t), 1.0f - ApplyEase(f.in, 1.0f - t), 1e-4f) << t;
            EXPECT_NEAR(ApplyEase(f.inOut, t), 1.0f - ApplyEase(f.inOut, 1.0f - t), 1e-4f) << t;
        }
        EXPECT_NEAR(ApplyEase(f.inOut, 0.5f), 0.5f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
}

TEST(Ease, DefaultEaseIsMonotoneAndStaysInRange) {
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        // Dividing an integer keeps rounding error from adding up, and the last sample is exactly
        // 1.
        const float value = ApplyEase(DefaultEase, static_cast<float>(i) / 1000.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1.0f);
        previous = value;
    }
}

}  // namespace islands
