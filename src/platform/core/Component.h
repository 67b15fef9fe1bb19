#pragma once

#include "platform/core/Routine.h"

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
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;  // mirrors its object's flag, read by the frame passes
    // The engine's per-pass slots: index in each dispatch list, or -1; and whether the
    // type proved it has no work for that pass.
    int _passSlot[3] = {-1, -1, -1};
    bool _passUnused[3] = {false, false, false};
};

}  // namespace islands

#include "platform/core/Object.h"

namespace islands {

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

// A type whose Update (or FixedUpdate, LateUpdate) is still Component's own has no work in
// that pass, so the engine never calls it there.
template <typename T>
void DeclareComponentPasses(T& component) {
    Component& c = component;
    c._passUnused[0] = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    c._passUnused[1] = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    c._passUnused[2] = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

}  // namespace islands
