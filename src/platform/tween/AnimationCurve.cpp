/*
 * Keeps the authored keys sorted by strictly increasing time in _keys and mirrors them in _points,
 * where every missing tangent has been replaced by a number. Evaluate reads only _points, so each
 * change to _keys must end in ResolveTangents or the curve would be computed from old data.
 * FromJson checks its input and reports the first problem as a message, then hands the keys to the
 * constructor; the constructor and AddKey log a non-finite key, skip it and carry on.
 */
#include "platform/tween/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace islands {
namespace {

// A NaN time would break the ordering that the sort and the binary searches depend on. A tangent
// that is not given passes, because ResolveTangents fills it in later.
bool IsFinite(const AnimationCurve::Key& key) {
    return std::isfinite(key.time) && std::isfinite(key.value) &&
           (!key.inTangent || std::isfinite(*key.inTangent)) &&
           (!key.outTangent || std::isfinite(*key.outTangent));
}

const char* JsonTypeName(const nlohmann::json& json) {
    return json.type_name();
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Key> keys) {
    _keys.reserve(keys.size());
    for (const Key& key : keys) {
        if (!IsFinite(key)) {
            Log::Error("AnimationCurve: left out a key with a non-finite number at time {}",
                       key.time);
            continue;
        }
        _keys.push_back(key);
    }
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    // Of equal times the stable sort keeps the given order, so the last given comes last.
    auto last = std::unique(_keys.rbegin(), _keys.rend(),
                            [](const Key& a, const Key& b) { return a.time == b.time; });
    // Going backwards, unique keeps the last given key of each time and packs the survivors at the
    // back of the vector, so the leftovers to erase are at the front. With times 0, 1a, 1b, 2 the
    // survivors 0, 1b, 2 fill the last three places and one element is erased.
    _keys.erase(_keys.begin(), last.base());
    ResolveTangents();
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value}});
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json,
                                                       std::string& error) {
    // A pointer lets the bare array and the object form share the parsing below without copying
    // the json.
    const nlohmann::json* keys = &json;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) {
            error = "keys: missing";
            return std::nullopt;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        error = fmt::format("keys: expected an array of keys, got {}", JsonTypeName(*keys));
        return std::nullopt;
    }
    if (keys->empty()) {
        error = "keys: expected at least one key";
        return std::nullopt;
    }

    static constexpr const char* FieldNames[] = {"time", "value", "inTangent", "outTangent"};
    std::vector<Key> parsed;
    parsed.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& entry = (*keys)[i];
        // Three numbers are refused, since tangents come as a pair or not at all.
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) {
            error = fmt::format(
                "keys[{}]: expected [time, value] or [time, value, inTangent, outTangent]", i);
            return std::nullopt;
        }
        float numbers[4] = {};
        for (std::size_t f = 0; f < entry.size(); ++f) {
            const nlohmann::json& number = entry[f];
            if (!number.is_number()) {
                error = fmt::format("keys[{}].{}: expected a number, got {}", i, FieldNames[f],
                                    JsonTypeName(number));
                return std::nullopt;
            }
            numbers[f] = number.get<float>();
            // Tested after narrowing to float, so a number such as 1e39 that becomes infinite as a
            // float is refused too.
            if (!std::isfinite(numbers[f])) {
                error = fmt::format("keys[{}].{}: expected a finite number", i, FieldNames[f]);
                return std::nullopt;
            }
        }
        // Stricter than the constructor, which would silently keep the last: times 0, 1, 0 fail
        // here at keys[2], naming keys[0]. Times are compared as floats, so two that round to the
        // same float count as equal.
        for (std::size_t k = 0; k < parsed.size(); ++k) {
            if (parsed[k].time == numbers[0]) {
                error = fmt::format("keys[{}].time: {} is already the time of keys[{}]", i,
                                    numbers[0], k);
                return std::nullopt;
            }
        }
        Key key{numbers[0], numbers[1]};
        if (entry.size() == 4) {
            key.inTangent = numbers[2];
            key.outTangent = numbers[3];
        }
        parsed.push_back(key);
    }
    return AnimationCurve(std::move(parsed));
}

void AnimationCurve::AddKey(const Key& key) {
    if (!IsFinite(key)) {
        Log::Error("AnimationCurve: ignored a key with a non-finite number at time {}", key.time);
        return;
    }
    // Finds the first key that is not earlier than the new one. That is either the key to replace
    // or the place where inserting keeps the times strictly increasing.
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Key& k, float time) { return k.time < time; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
    } else {
        _keys.insert(it, key);
    }
    ResolveTangents();
}

void AnimationCurve::ResolveTangents() {
    _points.clear();
    _points.reserve(_keys.size());
    const std::size_t n = _keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Key& key = _keys[i];
        float smooth = 0.0f;
        if (n > 1) {
            // An end key stands in for its own missing neighbour, which makes the slope one-sided
            // there. Keys (0,0), (1,2), (3,3) get the slopes 2, 1 and 0.5. A lone key would divide
            // zero by zero, hence the n > 1 test; otherwise times differ and the divisor is
            // positive.
            const Key& before = _keys[i == 0 ? 0 : i - 1];
            const Key& after = _keys[i + 1 == n ? i : i + 1];
            smooth = (after.value - before.value) / (after.time - before.time);
        }
        // Each side falls back on its own, so a key may have one authored tangent and one smooth
        // one.
        _points.push_back(
            {key.time, key.value, key.inTangent.value_or(smooth), key.outTangent.value_or(smooth)});
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (_points.empty()) return 0.0f;
    // Written so that NaN lands on the first key rather than in a segment.
    if (!(t > _points.front().time)) return _points.front().value;
    if (!(t < _points.back().time)) return _points.back().value;

    // The two returns above leave t strictly between the first and last times, so the search can
    // return neither begin nor end, and both p0 and p1 exist.
    auto after = std::upper_bound(_points.begin(), _points.end(), t,
                                  [](float time, const Point& p) { return time < p.time; });
    const Point& p1 = *after;
    const Point& p0 = *(after - 1);
    const float span = p1.time - p0.time;
    const float s = (t - p0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for the two values and two tangents. Tangents are slopes per unit of time
    // while s runs from 0 to 1, so they are scaled by span. For keys (0,0) and (2,4) with the
    // smooth slope 2, t = 1 gives s = 0.5 and 0.125*2*2 + 0.5*4 - 0.125*2*2 = 2, on the straight
    // line.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * p0.value + h10 * span * p0.outTangent + h01 * p1.value + h11 * span * p1.inTangent;
}

}  // namespace islands
