#pragma once

#include "platform/core/ComponentKind.h"
#include "platform/core/ComponentPool.h"
#include "platform/core/Routine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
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

    // Every component lives in a pool (ComponentPool): those made by type (MakeComponent,
    // AddComponent<T>, the registry) in their type's, any other in one shared by its size.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* memory) noexcept;
    static void operator delete(void* memory, std::align_val_t) noexcept;

    Object& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const { return *_engine; }

    bool Enabled() const { return _state->enabled; }
    /// Disabling calls OnDisable (if it was live) and stops its frame calls; enabling the
    /// reverse. Routines keep running while only the component is disabled.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    /// Expires when the component is destroyed: pass it to Event::Subscribe and other
    /// callbacks so they are never called on a dead component.
    std::weak_ptr<const void> LifeToken() const { return _state->life; }
    bool IsDestroyed() const { return !_state->life; }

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

    // The lifecycle's bookkeeping, kept apart so that the component itself is small: its own
    // fields then start close to its head, and a frame pass over many of one type reads few
    // cache lines per component.
    struct State {
        std::shared_ptr<int> life = std::make_shared<int>(0);
        const ComponentKind* kind = nullptr;      // set when attached, if its type did not set it
        std::int32_t passSlot[3] = {-1, -1, -1};  // index in its kind's list per pass, or -1
        bool enabled = true;
        bool awoken = false;
        bool live = false;  // OnEnable ran and OnDisable has not yet
        bool started = false;
        bool startQueued = false;
    };

    Object* _object = nullptr;
    Engine* _engine = nullptr;  // cached: frame work reaches the clocks through it
    std::unique_ptr<State> _state;
};

}  // namespace islands

#include "platform/core/Object.h"

namespace islands {

template <typename T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

namespace detail {

// Calls T's own hook of the pass on each live entry. The entries lie side by side in T's
// pool, mostly in the order they joined, so the loop walks memory forwards and needs no
// prefetching of its own.
template <typename T, int Pass>
void RunKind(std::vector<Component*>& list, std::size_t count) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < count; ++i) {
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
        k.pool = new ComponentPool(sizeof(T), alignof(T));  // lives as long as the process
        return k;
    }();
    return kind;
}

/// A component of type T in its type's pool, beside the others of its type.
template <typename T, typename... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    void* memory = ComponentKind::Of<T>().pool->Allocate();
    try {
        return std::unique_ptr<T>(::new (memory) T(std::forward<A>(args)...));
    } catch (...) {
        ComponentPool::Free(memory);
        throw;
    }
}

// Searches for a type (GetComponent, FindComponents over a whole island) ask the same question
// of every component they pass, and a failed dynamic_cast walks the type's bases comparing
// their names. A kind is one dynamic type, so the answer, and where T lies inside it, is
// worked out once per kind and read back after.
template <typename T>
T* CastComponent(Component* component, std::uint32_t kind) {
    // 0: not yet asked; 1: not a T; otherwise 2 + 4 * the offset from the component to its T.
    static constinit std::array<std::atomic<std::int32_t>, 1024> answers{};
    if (kind >= answers.size()) return dynamic_cast<T*>(component);
    std::int32_t known = answers[kind].load(std::memory_order_relaxed);
    if (known == 0) {
        T* t = dynamic_cast<T*>(component);
        const auto offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(component) : 0;
        answers[kind].store(t ? static_cast<std::int32_t>(2 + 4 * offset) : 1,
                            std::memory_order_relaxed);
        return t;
    }
    if (known == 1) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (known - 2) / 4);
}

// Made where the exact type is known (AddComponent<T>, the registry's factories).
template <typename T>
void DeclareComponentPasses(T& component) {
    static_assert(std::is_base_of_v<Component, T>);
    static_cast<Component&>(component)._state->kind = &ComponentKind::Of<T>();
}

}  // namespace islands
