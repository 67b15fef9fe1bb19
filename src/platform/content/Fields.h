#pragma once

#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace islands {

class AnimationCurve;
class Asset;
class AssetDatabase;
class Component;
class Object;

/// The argument of an authored operation call.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

/// One visit over the fields a component (or data asset, or authored record) exposes to
/// content, and the operations authored actions may call on it. Components write one
/// Describe(Fields&) that names everything; the content loader reads values into it, and the
/// action runner asks it for operations.
///
///     void Describe(Fields& f) override {
///         f.Field("_volume", _volume);
///         f.Field("_target", _target);              // a component on another object
///         f.Operation("Play", [this] { Play(); });
///     }
class Fields {
public:
    enum class Mode { Read, Operations };

    /// Resolves object references after a whole tree is built.
    class Resolver {
    public:
        virtual ~Resolver() = default;
        virtual Object* ResolveObject(std::string_view path) = 0;
    };

    struct Error {
        std::string field;
        std::string message;
    };

    /// Read mode over a JSON object (a nlohmann::json, kept opaque here).
    Fields(const void* json, AssetDatabase* assets);
    /// Operations mode.
    explicit Fields(std::string_view wantedOperation);
    ~Fields();
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    Mode GetMode() const { return _mode; }

    template <typename T>
    void Field(std::string_view name, T& value) {
        if (_mode != Mode::Read || !Enter(name)) return;
        Value(value);
        Leave();
    }

    /// The limits of a number (or of each number of a vector or list): a value outside them
    /// is a content error naming the field.
    struct Range {
        double min;
        double max;
        bool minExcluded = false;
        /// Counts, amounts and indices: 0 and up.
        static constexpr Range NonNegative(double max = 2147483647.0) { return {0.0, max}; }
        /// Sizes a shape needs: above 0 and at most `max`.
        static constexpr Range Positive(double max) { return {0.0, max, true}; }
        /// Layer numbers.
        static constexpr Range Layer() { return {0.0, 31.0}; }
    };
    template <typename T>
    void Field(std::string_view name, T& value, const Range& range) {
        if (_mode != Mode::Read || !Enter(name)) return;
        const std::size_t before = _errors.size();
        Value(value);
        if (_errors.size() == before) CheckRange(value, range);
        Leave();
    }

    void Operation(std::string_view name, std::function<void()> fn);
    void Operation(std::string_view name, std::function<void(const OperationArg&)> fn);
    void OperationFloat(std::string_view name, std::function<void(float)> fn);
    void OperationInt(std::string_view name, std::function<void(int)> fn);
    void OperationBool(std::string_view name, std::function<void(bool)> fn);
    void OperationString(std::string_view name, std::function<void(const std::string&)> fn);

    /// Operations mode: the operation found, if any.
    const std::function<void(const OperationArg&)>* FoundOperation() const {
        return _found ? &_found : nullptr;
    }
    std::vector<std::string>& OperationNames() { return _operationNames; }

    /// Read mode results.
    const std::vector<Error>& Errors() const { return _errors; }
    /// Keys of the JSON object that no Field named (misspelt fields).
    std::vector<std::string> UnusedKeys() const;
    /// Resolves the references read so far; errors for paths that name nothing.
    void ResolveReferences(Resolver& resolver);
    /// Read mode: the database assets are looked up in (null otherwise). A data asset that
    /// is made of named parts (a mixer's groups) adds them here while it is read.
    AssetDatabase* Assets() const;
    /// Read mode: reports a value that reads well but makes no sense (a parent group that
    /// does not exist); `field` is relative to the record being read.
    void Report(std::string_view field, std::string message);

    // Values. Public so records can be read element by element; components use Field().
    void Value(int& v);
    void Value(float& v);
    void Value(bool& v);
    void Value(std::string& v);
    void Value(glm::vec2& v);
    void Value(glm::vec3& v);
    void Value(glm::vec4& v);
    /// Euler angles in degrees in content.
    void Value(glm::quat& v);
    void Value(OperationArg& v);
    void Value(Object*& v);
    void Value(Ref<Object>& v);
    /// An authored curve: [[t, v], [t, v, inTangent, outTangent], ...].
    void Value(AnimationCurve& v);

    template <NamedEnum E>
    void Value(E& v) {
        int i = static_cast<int>(v);
        if (EnumValue(i, EnumNames<E>::Names)) v = static_cast<E>(i);
    }

    template <typename T>
    void Value(std::vector<T>& v) {
        const std::size_t n = ArraySize();
        if (n == NotAnArray) return;
        v.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            Value(v[i]);
            Leave();
        }
    }

    /// A record with its own Describe(Fields&).
    template <typename T>
    requires requires(T& t, Fields& f) {
        t.Describe(f);
    } &&(!std::is_pointer_v<T>)void Value(T& v) {
        if (!IsObject()) return;
        v.Describe(*this);
    }

    /// A reference to a component of type T on the named object.
    template <typename T>
    requires std::is_base_of_v<Component, T>
    void Value(T*& v) {
        DeferReference([&v](Object* o) -> bool {
            if (!o) {
                v = nullptr;
                return true;
            }
            v = FindComponentOf<T>(o);
            return v != nullptr;
        });
    }

    /// A reference to a component that may die first: reads null once it is gone.
    template <typename T>
    requires std::is_base_of_v<Component, T>
    void Value(Ref<T>& v) {
        DeferReference([&v](Object* o) -> bool {
            if (!o) {
                v.Reset();
                return true;
            }
            v.Reset(FindComponentOf<T>(o));
            return v.Get() != nullptr;
        });
    }

    /// A shared asset (clip, template, data asset) by name.
    template <typename T>
    requires std::is_base_of_v<Asset, T>
    void Value(const T*& v) {
        const Asset* a = FindAsset(typeid(T));
        if (a) v = dynamic_cast<const T*>(a);
    }

private:
    void CheckRange(int v, const Range& range);
    void CheckRange(float v, const Range& range);
    void CheckNumber(double v, const std::string& text, const Range& range);
    void CheckRange(const glm::vec2& v, const Range& range) {
        CheckRange(glm::vec4(v, 0, 0), range, 2);
    }
    void CheckRange(const glm::vec3& v, const Range& range) {
        CheckRange(glm::vec4(v, 0), range, 3);
    }
    void CheckRange(const glm::vec4& v, const Range& range, int n = 4);
    template <typename T>
    void CheckRange(const std::vector<T>& v, const Range& range) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            EnterIndex(i);
            CheckRange(v[i], range);
            Leave();
        }
    }

    static constexpr std::size_t NotAnArray = static_cast<std::size_t>(-1);

    template <typename T>
    static T* FindComponentOf(Object* o);

    bool Enter(std::string_view name);
    void EnterIndex(std::size_t i);
    void Leave();
    std::size_t ArraySize();
    bool IsObject();
    bool EnumValue(int& v, std::span<const std::string_view> names);
    void DeferReference(std::function<bool(Object*)> assign);
    const Asset* FindAsset(std::type_index type);
    void Fail(std::string message);
    std::string CurrentPath() const;
    void AddOperation(std::string_view name, std::function<void(const OperationArg&)> fn);

    struct State;
    Mode _mode;
    std::unique_ptr<State> _state;
    std::string _wanted;
    std::function<void(const OperationArg&)> _found;
    std::vector<std::string> _operationNames;
    std::vector<Error> _errors;
};

}  // namespace islands

#include "platform/core/Object.h"

namespace islands {

template <typename T>
T* Fields::FindComponentOf(Object* o) {
    return o->GetComponent<T>();
}

}  // namespace islands
