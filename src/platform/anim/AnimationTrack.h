#pragma once

#include "platform/content/Fields.h"
#include "platform/core/EnumNames.h"
#include "platform/tween/AnimationCurve.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

/// The float properties a clip can key: the local position's and scale's axes (Scale sets
/// all three), a colour channel of the object's Image, Text or renderer, and the active flag
/// (on from 0.5 up).
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active
};

template <>
struct EnumNames<AnimatedProperty> {
    static constexpr std::array<std::string_view, 12> Names{
        "PositionX", "PositionY", "PositionZ", "Scale",  "ScaleX", "ScaleY",
        "ScaleZ",    "ColorR",    "ColorG",    "ColorB", "ColorA", "Active"};
};

/// One keyed property of a clip: {"path": "Pipe", "property": "ScaleY", "keys": [[0, 1],
/// [0.5, 0]]}. The path leads from the animated object to a child ("" is the object itself).
/// Keys are joined by straight lines, or by smooth curves with "smooth": true.
struct AnimationTrack {
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::PositionY;
    std::vector<glm::vec2> Keys;  // (time in seconds, value)
    bool Smooth = false;

    void Describe(Fields& f) {
        f.Field("path", Path);
        f.Field("property", Property);
        f.Field("keys", Keys);
        f.Field("smooth", Smooth);
        if (f.GetMode() == Fields::Mode::Read) Rebuild();
    }

    /// Call after changing the keys in code.
    void Rebuild() {
        std::vector<AnimationCurve::Key> keys;
        for (std::size_t i = 0; i < Keys.size(); ++i) {
            AnimationCurve::Key k(Keys[i].x, Keys[i].y);
            if (!Smooth) {
                // Tangents equal to each segment's slope make every segment a straight line.
                if (i > 0) k.inTangent = Slope(Keys[i - 1], Keys[i]);
                if (i + 1 < Keys.size()) k.outTangent = Slope(Keys[i], Keys[i + 1]);
            }
            keys.push_back(k);
        }
        Curve = AnimationCurve(std::move(keys));
    }
    float Evaluate(float time) const { return Curve.Evaluate(time); }
    float LastKeyTime() const { return Curve.Empty() ? 0.0f : Curve.Keys().back().time; }

    AnimationCurve Curve;

private:
    static float Slope(glm::vec2 a, glm::vec2 b) {
        return b.x > a.x ? (b.y - a.y) / (b.x - a.x) : 0.0f;
    }
};

}  // namespace islands
