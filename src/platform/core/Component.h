#pragma once

#include "platform/core/ComponentKind.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace islands {

class Object;
class Transform;
class Engine;
class Fields;
/// A piece of behaviour on an object. Components override the lifecycle hooks; the engine
/// calls them in the order documented in Engine.h. A component never calls its own hooks.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const { return *_engine; }

    bool Enabled() const { return _enabled; }
    /// Disabling calls OnDisable (if it was live) and stops its frame calls; enabling the
    /// reverse. Routines keep running while only the component is disabled.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    /// Expires when the component is destroyed: pass it to Event::Subscribe and other
    /// callbacks so they are never called on a dead component.
    std::weak_ptr<const void> LifeToken() const { return _life; }
    bool IsDestroyed() const { return !_life; }

    /// Starts a routine owned by this component. It runs while the component lives and its
    /// object stays active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// The fields content may set and the operations authored actions may call.
    virtual void Describe(Fields& fields);

    /// The registered type name ("SoundPlayer"); empty for unregistered types.
    std::string_view TypeName() const;

    // Lifecycle hooks. A type that keeps Component's own Update (FixedUpdate, LateUpdate) is
    // never called in that pass (see DeclareComponentPasses).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnTriggerEnter(Object& other) { (void)other; }
    virtual void OnTriggerStay(Object& other) { (void)other; }
    virtual void OnTriggerExit(Object& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class Engine;
    friend class ComponentRegistry;
    template <typename T>
    friend void DeclareComponentPasses(T& component);

    Object* _object = nullptr;
    Engine* _engine = nullptr;  // cached: frame work reaches the clocks through it
    std::shared_ptr<int> _life;
    const ComponentKind* _kind = nullptr;  // set when attached, if its type did not set it
    // The engine's per-pass slots: index in its kind's list for each pass, or -1.
    std::int32_t _passSlot[3] = {-1, -1, -1};
    // Bits, so the base stays one cache line and a type's own fields start on the next.
    bool _enabled : 1 = true;
    bool _awoken : 1 = false;
    bool _live : 1 = false;  // OnEnable ran and OnDisable has not yet
    bool _started : 1 = false;
    bool _startQueued : 1 = false;
};

}  // namespace islands

#include "platform/core/Object.h"

namespace islands {

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

namespace detail {

// Calls T's own hook of the pass on each live entry, with the components a few entries
// ahead already on their way into the cache: they live wherever they were allocated.
template <typename T, int Pass>
void RunKind(std::vector<Component*>& list, std::size_t count) {
    constexpr std::size_t Ahead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + Ahead < count) __builtin_prefetch(list[i + Ahead]);
        Component* c = list[i];
        if (!c) continue;
        T& t = static_cast<T&>(*c);
        if constexpr (Pass == 0) {
            t.T::FixedUpdate();
        } else if constexpr (Pass == 1) {
            t.T::Update();
        } else {
            t.T::LateUpdate();
        }
    }
}

}  // namespace detail

// A type whose Update (or FixedUpdate, LateUpdate) is still Component's own has no work in
// that pass, so its kind has no loop there and the engine never lists it.
template <typename T>
const ComponentKind& ComponentKind::Of() {
    static const ComponentKind kind = [] {
        ComponentKind k;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            k.run[0] = &detail::RunKind<T, 0>;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            k.run[1] = &detail::RunKind<T, 1>;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            k.run[2] = &detail::RunKind<T, 2>;
        k.id = NextId();
        return k;
    }();
    return kind;
}

// Made where the exact type is known (AddComponent<T>, the registry's factories).
template <typename T>
void DeclareComponentPasses(T& component) {
    static_assert(std::is_base_of_v<Component, T>);
    static_cast<Component&>(component)._kind = &ComponentKind::Of<T>();
}

}  // namespace islands
