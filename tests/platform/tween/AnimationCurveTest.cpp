/*
 * Checks a keyed curve from the outside: its value at, between and beyond keys, how tangents bend
 * a segment, and how keys are ordered and loaded. Curves come from a key list, from later AddKey
 * calls or from FromJson. Keys are compared for exact equality, while most points between them get
 * float tolerance, with expected numbers that follow cubic Hermite interpolation.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "platform/base/Log.h"

namespace islands {

using CurveKey = AnimationCurve::Key;

TEST(AnimationCurve, HitsEachKeyExactlyAndClampsOutside) {
    // The third key has different slopes on its two sides, so meeting its value exactly shows that
    // tangents bend only the space between keys.
    const AnimationCurve curve(
        {{0.0f, 1.0f}, {0.3f, -2.0f}, {0.7f, 5.0f, 4.0f, -1.0f}, {1.0f, 0.5f}});
    for (const CurveKey& key : curve.Keys()) EXPECT_EQ(curve.Evaluate(key.time), key.value);
    EXPECT_EQ(curve.Evaluate(-10.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0001f), 0.5f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 0.5f);
    // NaN compares false with every time, so no ordinary range test places it; the first key's
    // value is the expected answer.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, KeysWithoutTangentsAreSmooth) {
    // Two keys: a straight line.
    const AnimationCurve line({{0.0f, 2.0f}, {4.0f, 10.0f}});
    // The slope is (10 - 2) / 4 = 2, so time 1 gives 2 + 2 = 4.
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 8.0f);

    // An interior key gets the slope between its neighbours, continuous across the key.
    const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 4.0f}});
    // The interior slope is (4 - 0) / (2 - 0) = 2. The step is small enough that curvature stays
    // within the 0.01 tolerance.
    const float h = 1e-3f;
    const float left = (curve.Evaluate(1.0f) - curve.Evaluate(1.0f - h)) / h;
    const float right = (curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h;
    EXPECT_NEAR(left, 2.0f, 0.01f);
    EXPECT_NEAR(right, 2.0f, 0.01f);
}

TEST(AnimationCurve, GivenTangentsShapeTheSegment) {
    // Flat tangents give smoothstep; slope 2 at both ends bulges above and below the line.
    const AnimationCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});
    // The smoothstep part gives 0.15625 and the two tangents add 2 * (0.140625 - 0.046875) =
    // 0.1875. At 0.5 the tangent parts cancel.
    EXPECT_FLOAT_EQ(steep.Evaluate(0.25f), 0.34375f);
    EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 0.5f);
    // Only one side given: the other is still computed.
    AnimationCurve mixed({{0.0f, 0.0f}, {1.0f, 1.0f}});
    CurveKey key{2.0f, 0.0f};
    key.inTangent = 0.0f;
    mixed.AddKey(key);
    // A slope of -1, straight from the key before, would leave about 0.001 here, ten times the
    // tolerance; the given flat tangent leaves far less.
    EXPECT_NEAR(mixed.Evaluate(1.999f), 0.0f, 1e-4f);
}

TEST(AnimationCurve, SortsKeysAndKeepsOneKeyPerTime) {
    // Time 1.0 appears twice and out of order; the key listed later replaces the earlier one.
    AnimationCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 20.0f}});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Evaluate(1.0f), 20.0f);
    curve.AddKey({1.0f, 30.0f});
    curve.AddKey({0.5f, 7.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Evaluate(1.0f), 30.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 7.0f);
}

TEST(AnimationCurve, ConstantAndEmptyCurves) {
    EXPECT_EQ(AnimationCurve::Constant(3.5f).Evaluate(-1.0f), 3.5f);
    EXPECT_EQ(AnimationCurve::Constant(3.5f).Evaluate(100.0f), 3.5f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, NonFiniteKeysAreLoggedAndLeftOut) {
    Log::SetSink({});
    Log::Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({{0.0f, 0.0f}, {0.5f, nan}, {1.0f, 1.0f}});
    curve.AddKey({nan, 3.0f});
    EXPECT_EQ(curve.Keys().size(), 2u);
    EXPECT_TRUE(Log::Contains("non-finite"));
    // With the NaN key left out, the two remaining keys form a straight line again.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, ReadsBothJsonForms) {
    std::string error;
    auto fromArray =
        AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [1, 1, 0, 0]]"), error);
    // The keys are listed backwards here, so equal results also show that loading sorts them.
    auto fromObject = AnimationCurve::FromJson(
        nlohmann::json::parse(R"({"keys": [[1, 1, 0, 0], [0, 0]]})"), error);
    ASSERT_TRUE(fromArray) << error;
    ASSERT_TRUE(fromObject) << error;
    ASSERT_EQ(fromArray->Keys().size(), 2u);
    EXPECT_EQ(fromArray->Keys()[1].outTangent, 0.0f);
    EXPECT_FALSE(fromArray->Keys()[0].inTangent.has_value());
    for (float t : {0.0f, 0.2f, 0.6f, 1.0f}) {
        EXPECT_EQ(fromArray->Evaluate(t), fromObject->Evaluate(t));
    }
}

TEST(AnimationCurve, JsonErrorsNameTheBadField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A key has two or four numbers, so three are refused. 1e300 parses as a double but does not
    // fit a float. A repeated time is an error here, although the constructor lets the later key
    // win.
    const Case cases[] = {
        {R"("linear")", "keys"},
        {R"({"points": []})", "keys: missing"},
        {R"({"keys": 3})", "keys"},
        {R"([])", "keys"},
        {R"([[0, 0], [1]])", "keys[1]"},
        {R"([[0, 0], [1, 2, 3]])", "keys[1]"},
        {R"([[0, 0], {"t": 1}])", "keys[1]"},
        {R"([["0", 0]])", "keys[0].time"},
        {R"([[0, null]])", "keys[0].value"},
        {R"([[0, 0], [1, 1, 0, true]])", "keys[1].outTangent"},
        {R"([[0, 0], [1, 1, "x", 0]])", "keys[1].inTangent"},
        {R"([[0, 0], [1e300, 1]])", "keys[1].time"},
        {R"([[0, 0], [0.5, 1], [0, 2]])", "keys[2].time"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace islands
