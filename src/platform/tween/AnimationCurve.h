#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace islands {

/// An authored curve: keys of (time, value) joined by cubic Hermite segments. Outside the keys
/// the curve holds the first or last key's value. Used for authored easing (progress 0..1 to
/// eased progress) and for any value that designers shape by hand.
class AnimationCurve {
public:
    /// A key. A tangent is the slope (value per unit of time) on that side of the key; a key
    /// that gives none gets a smooth one from its neighbours (Catmull-Rom), and an end key the
    /// slope towards its only neighbour, so a two-key curve without tangents is a straight line.
    struct Key {
        Key() = default;
        Key(float keyTime, float keyValue) : time(keyTime), value(keyValue) {}
        Key(float keyTime, float keyValue, float in, float out)
            : time(keyTime), value(keyValue), inTangent(in), outTangent(out) {}

        float time = 0.0f;
        float value = 0.0f;
        std::optional<float> inTangent;
        std::optional<float> outTangent;
    };

    /// An empty curve; it evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// Keys in any order. Keys with a non-finite number are logged and left out; of keys that
    /// share a time the last one is kept.
    explicit AnimationCurve(std::vector<Key> keys);

    /// A curve with the same value everywhere.
    static AnimationCurve Constant(float value);

    /// Reads `[[t, v], [t, v, inTangent, outTangent], ...]` or `{"keys": [...]}`. On failure
    /// returns nullopt and sets `error` to a message naming the bad field (e.g.
    /// "keys[2].value: expected a number"); the caller adds where the json came from.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string& error);

    /// Adds a key, replacing a key at the same time.
    void AddKey(const Key& key);

    /// The curve's value at time t, clamped to the first and last key's values outside them.
    float Evaluate(float t) const;

    /// The keys as given, sorted by time.
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    struct Point {
        float time;
        float value;
        float inTangent;
        float outTangent;
    };

    void ResolveTangents();

    std::vector<Key> _keys;
    std::vector<Point> _points;
};

}  // namespace islands
