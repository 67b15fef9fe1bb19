/*
 * Walks a JSON object on behalf of a type that describes its fields, or finds one named operation
 * among those the type offers; the constructor used decides which. When reading, a stack of nodes
 * marks the current place: Enter and EnterIndex push, Leave pops, and the Value overloads read the
 * top. Errors are collected with the path of that place rather than thrown. References to objects
 * are only noted during the walk and are filled in by ResolveReferences, which has to run while
 * the described fields still exist. Keys that were not asked for can be listed after the walk.
 */
#include "platform/content/Fields.h"

#include "platform/content/AssetDatabase.h"
#include "platform/tween/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace islands {

using json = nlohmann::json;

// Exists only in Read mode; in Operations mode `_state` is null, so whatever can be called in both
// modes has to check first.
struct Fields::State {
    struct Frame {
        // Points into the caller's JSON, which must outlive the reader.
        const json* node;
        std::string path;
    };
    std::vector<Frame> stack;
    AssetDatabase* assets = nullptr;
    // For each object path, the node and the keys asked for. The node stays null until IsObject
    // has run there, and UnusedKeys skips such entries.
    std::map<std::string, std::pair<const json*, std::set<std::string>>> used;  // by object path
    struct Deferred {
        std::string field;
        std::string path;
        // Returns false when the object exists but lacks the component the field needs.
        std::function<bool(Object*)> assign;
    };
    std::vector<Deferred> deferred;

    const json& Top() const { return *stack.back().node; }
};

Fields::Fields(const void* json, AssetDatabase* assets)
    : _mode(Mode::Read), _state(std::make_unique<State>()) {
    _state->assets = assets;
    _state->stack.push_back({static_cast<const nlohmann::json*>(json), ""});
    // Called for its effects: it reports a root that is not an object, and registers one that is
    // for UnusedKeys.
    IsObject();
}

Fields::Fields(std::string_view wantedOperation)
    : _mode(Mode::Operations), _wanted(wantedOperation) {}

Fields::~Fields() = default;

std::string Fields::CurrentPath() const {
    return _state->stack.back().path;
}

void Fields::Fail(std::string message) {
    _errors.push_back({CurrentPath(), std::move(message)});
}

// A missing key gives false and no error, so fields are optional at this level. After true, the
// caller must call Leave. The key counts as used even if its value turns out wrong, so it is not
// also reported as unknown.
bool Fields::Enter(std::string_view name) {
    const json& top = _state->Top();
    if (!top.is_object()) return false;
    auto it = top.find(name);
    if (it == top.end()) return false;
    // A reference into the stack, so the new path has to be complete before the push_back below,
    // which may move the frames.
    const std::string& parentPath = _state->stack.back().path;
    _state->used[parentPath].second.insert(std::string(name));
    std::string path =
        parentPath.empty() ? std::string(name) : parentPath + "." + std::string(name);
    _state->stack.push_back({&*it, std::move(path)});
    return true;
}

// Element 2 of "points" gets the path "points[2]". The index must be below ArraySize, since at()
// throws beyond it.
void Fields::EnterIndex(std::size_t i) {
    std::string path = _state->stack.back().path + "[" + std::to_string(i) + "]";
    _state->stack.push_back({&_state->Top().at(i), std::move(path)});
}

void Fields::Leave() {
    _state->stack.pop_back();
}

// NotAnArray keeps a wrong type apart from an empty list, which is valid and gives 0.
std::size_t Fields::ArraySize() {
    const json& top = _state->Top();
    if (!top.is_array()) {
        Fail("expected a list");
        return NotAnArray;
    }
    return top.size();
}

// Also registers the object for UnusedKeys, so unknown keys are only found in objects that passed
// through here.
bool Fields::IsObject() {
    const json& top = _state->Top();
    if (!top.is_object()) {
        Fail("expected an object with fields");
        return false;
    }
    auto& entry = _state->used[CurrentPath()];
    entry.first = &top;
    return true;
}

std::vector<std::string> Fields::UnusedKeys() const {
    std::vector<std::string> out;
    if (!_state) return out;
    for (const auto& [path, entry] : _state->used) {
        if (!entry.first) continue;
        for (const auto& [key, value] : entry.first->items()) {
            // "type" and keys starting with '$' are accepted at every depth without being asked
            // for.
            if (entry.second.count(key) || key == "type" || (!key.empty() && key[0] == '$'))
                continue;
            out.push_back(path.empty() ? key : path + "." + key);
        }
    }
    return out;
}

namespace {

// An unsigned JSON number read as signed wraps (2^64 - 1 becomes -1), so it is read as such.
std::optional<int> ReadInt(const json& j) {
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    // Signed values are left, which need both bounds: -2147483649 is refused. `j` must already be
    // known to be an integer, or get would throw.
    const auto n = j.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// A float field holds a finite float: 1e39 would otherwise become infinity.
bool ReadFloat(const json& j, float& out) {
    // `out` is written only on success, so a failed read keeps the field's earlier value.
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

std::string Number(double v) {
    return fmt::format("{}", v);
}

}  // namespace

void Fields::Value(int& v) {
    const json& j = _state->Top();
    // 1.0 is stored as a float and is refused here, while a float field accepts 1.
    if (j.is_number_integer()) {
        const std::optional<int> n = ReadInt(j);
        if (!n) return Fail("integer out of the 32-bit range: " + j.dump());
        v = *n;
    } else {
        Fail("expected an integer");
    }
}

void Fields::Value(float& v) {
    const json& j = _state->Top();
    if (!j.is_number()) return Fail("expected a number");
    if (!ReadFloat(j, v)) Fail("expected a finite number, got " + j.dump());
}

void Fields::CheckRange(int v, const Range& range) {
    CheckNumber(v, std::to_string(v), range);
}

void Fields::CheckRange(float v, const Range& range) {
    // Formatted while still a float: 0.1f widened to double would print as 0.10000000149011612.
    CheckNumber(v, fmt::format("{}", v), range);
}

void Fields::CheckNumber(double v, const std::string& text, const Range& range) {
    // The comparisons are negated so that NaN, for which both are false, counts as too low. With
    // an excluded minimum of 0, the value 0 fails and 0.001 passes.
    const bool low = range.minExcluded ? !(v > range.min) : !(v >= range.min);
    if (!low && v <= range.max) return;
    Fail(fmt::format("expected a value {} {} and at most {}, got {}",
                     range.minExcluded ? "above" : "of at least", Number(range.min),
                     Number(range.max), text));
}

// Checks the first `n` components, at most 4, and stops at the first failure, so one vector adds
// one message.
void Fields::CheckRange(const glm::vec4& v, const Range& range, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t before = _errors.size();
        CheckRange(v[i], range);
        if (_errors.size() != before) return;
    }
}

void Fields::Value(bool& v) {
    const json& j = _state->Top();
    if (j.is_boolean()) {
        v = j.get<bool>();
    } else {
        Fail("expected true or false");
    }
}

void Fields::Value(std::string& v) {
    const json& j = _state->Top();
    if (j.is_string()) {
        v = j.get<std::string>();
    } else {
        Fail("expected a text");
    }
}

namespace {

// Needs exactly N numbers. Those before a bad one are already written to `out` when this returns
// false.
template <int N>
bool ReadFloats(const json& j, float* out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!ReadFloat(j[i], out[i])) return false;
    }
    return true;
}

}  // namespace

void Fields::Value(glm::vec2& v) {
    if (!ReadFloats<2>(_state->Top(), &v.x)) Fail("expected [x, y]");
}

void Fields::Value(glm::vec3& v) {
    if (!ReadFloats<3>(_state->Top(), &v.x)) Fail("expected [x, y, z]");
}

void Fields::Value(glm::vec4& v) {
    const json& j = _state->Top();
    // Colours may leave out alpha.
    if (j.is_array() && j.size() == 3 && ReadFloats<3>(j, &v.x)) {
        v.w = 1.0f;
        return;
    }
    // Three entries with a bad one among them also get here, fail on the size and are reported.
    if (!ReadFloats<4>(j, &v.x)) Fail("expected [r, g, b, a]");
}

void Fields::Value(glm::quat& v) {
    glm::vec3 degrees;
    if (!ReadFloats<3>(_state->Top(), &degrees.x))
        return Fail("expected Euler angles [x, y, z] in degrees");
    // The file holds degrees and glm expects radians: 90 becomes about 1.5708. Reading into a
    // local first leaves `v` untouched on failure.
    v = glm::quat(glm::radians(degrees));
}

// The JSON type picks the alternative stored: 1 becomes an int and 1.0 a float. Integers have to
// be tested before is_number, which is true for both.
void Fields::Value(OperationArg& v) {
    const json& j = _state->Top();
    if (j.is_null()) {
        v = std::monostate{};
    } else if (j.is_boolean()) {
        v = j.get<bool>();
    } else if (j.is_number_integer()) {
        const std::optional<int> n = ReadInt(j);
        if (!n) return Fail("integer out of the 32-bit range: " + j.dump());
        v = *n;
    } else if (j.is_number()) {
        float f = 0.0f;
        if (!ReadFloat(j, f)) return Fail("expected a finite number, got " + j.dump());
        v = f;
    } else if (j.is_string()) {
        v = j.get<std::string>();
    } else {
        Fail("expected a plain argument (none, true/false, a number or a text)");
    }
}

void Fields::Value(AnimationCurve& v) {
    std::string error;
    auto curve = AnimationCurve::FromJson(_state->Top(), error);
    if (curve) {
        v = std::move(*curve);
    } else {
        Fail(error);
    }
}

// The lambda keeps a reference to `v`, so the field must stay at its address until
// ResolveReferences has run or the reader is gone. Any object fits, hence the constant true.
void Fields::Value(Object*& v) {
    DeferReference([&v](Object* o) {
        v = o;
        return true;
    });
}

void Fields::Value(Ref<Object>& v) {
    DeferReference([&v](Object* o) {
        v.Reset(o);
        return true;
    });
}

// The value is the position in `names`, given as the name or as the number: with three names, 0 to
// 2 are accepted. On failure `v` is unchanged and the message lists the choices.
bool Fields::EnumValue(int& v, std::span<const std::string_view> names) {
    const json& j = _state->Top();
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                v = static_cast<int>(i);
                return true;
            }
        }
    } else if (j.is_number_integer()) {
        const std::optional<int> i = ReadInt(j);
        if (i && *i >= 0 && static_cast<std::size_t>(*i) < names.size()) {
            v = *i;
            return true;
        }
    }
    std::string all;
    for (std::string_view n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Fail("expected one of " + all);
    return false;
}

// Null needs no lookup and is assigned at once. A path is kept with the field's own path, because
// the stack has moved on by the time it is resolved.
void Fields::DeferReference(std::function<bool(Object*)> assign) {
    const json& j = _state->Top();
    if (j.is_null()) {
        assign(nullptr);
        return;
    }
    if (!j.is_string()) return Fail("expected an object path");
    _state->deferred.push_back({CurrentPath(), j.get<std::string>(), std::move(assign)});
}

// Errors go in directly with the stored field path, since Fail would use the current place.
// Clearing the list makes a second call do nothing.
void Fields::ResolveReferences(Resolver& resolver) {
    if (!_state) return;
    for (auto& d : _state->deferred) {
        Object* o = resolver.ResolveObject(d.path);
        if (!o) {
            _errors.push_back({d.field, "no object at '" + d.path + "'"});
        } else if (!d.assign(o)) {
            _errors.push_back(
                {d.field, "object '" + d.path + "' has no component of the expected type"});
        }
    }
    _state->deferred.clear();
}

AssetDatabase* Fields::Assets() const {
    return _state ? _state->assets : nullptr;
}

// For checks made by the described type itself. An empty `field` blames the current place;
// otherwise the name is joined to it, as in "shape.size".
void Fields::Report(std::string_view field, std::string message) {
    if (_mode != Mode::Read) return;
    const std::string& here = CurrentPath();
    const std::string path = field.empty()  ? here
                             : here.empty() ? std::string(field)
                                            : here + "." + std::string(field);
    _errors.push_back({path, std::move(message)});
}

// Null in the JSON means no asset and is no error. Null is also returned after a failure, and only
// the error list tells the two apart.
const Asset* Fields::FindAsset(std::type_index type) {
    const json& j = _state->Top();
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        Fail("expected an asset name");
        return nullptr;
    }
    const std::string name = j.get<std::string>();
    const Asset* a = _state->assets ? _state->assets->Find(type, name) : nullptr;
    if (!a) {
        const std::string typeName = _state->assets ? _state->assets->TypeName(type) : "asset";
        Fail("no " + typeName + " named '" + name + "'");
    }
    return a;
}

// Every name is listed, whether or not it matches, but the first match is kept and later ones of
// the same name are ignored.
void Fields::AddOperation(std::string_view name, std::function<void(const OperationArg&)> fn) {
    if (_mode != Mode::Operations) return;
    _operationNames.emplace_back(name);
    if (!_found && name == _wanted) _found = std::move(fn);
}

void Fields::Operation(std::string_view name, std::function<void()> fn) {
    if (_mode != Mode::Operations) return;
    AddOperation(name, [fn = std::move(fn)](const OperationArg&) { fn(); });
}

void Fields::Operation(std::string_view name, std::function<void(const OperationArg&)> fn) {
    AddOperation(name, std::move(fn));
}

// An int argument is widened; none, a bool or a text calls `fn` with 0.
void Fields::OperationFloat(std::string_view name, std::function<void(float)> fn) {
    if (_mode != Mode::Operations) return;
    AddOperation(name, [fn = std::move(fn)](const OperationArg& a) {
        if (auto* f = std::get_if<float>(&a))
            fn(*f);
        else if (auto* i = std::get_if<int>(&a))
            fn(static_cast<float>(*i));
        else
            fn(0.0f);
    });
}

// A float argument loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Other kinds give
// 0.
void Fields::OperationInt(std::string_view name, std::function<void(int)> fn) {
    if (_mode != Mode::Operations) return;
    AddOperation(name, [fn = std::move(fn)](const OperationArg& a) {
        if (auto* i = std::get_if<int>(&a))
            fn(*i);
        else if (auto* f = std::get_if<float>(&a))
            fn(static_cast<int>(*f));
        else
            fn(0);
    });
}

// Only a bool or an int counts, where any int but 0 is true; everything else, a float included,
// gives false.
void Fields::OperationBool(std::string_view name, std::function<void(bool)> fn) {
    if (_mode != Mode::Operations) return;
    AddOperation(name, [fn = std::move(fn)](const OperationArg& a) {
        if (auto* b = std::get_if<bool>(&a))
            fn(*b);
        else if (auto* i = std::get_if<int>(&a))
            fn(*i != 0);
        else
            fn(false);
    });
}

// Numbers and bools are not turned into text: anything but a string gives an empty one.
void Fields::OperationString(std::string_view name, std::function<void(const std::string&)> fn) {
    if (_mode != Mode::Operations) return;
    AddOperation(name, [fn = std::move(fn)](const OperationArg& a) {
        if (auto* s = std::get_if<std::string>(&a))
            fn(*s);
        else
            fn(std::string());
    });
}

}  // namespace islands
