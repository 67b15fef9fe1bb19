#pragma once

#include "platform/core/Component.h"

namespace islands {

namespace detail {
void DestroyServiceObject(Component& service);
}

/// A component a scene holds one of, reached from anywhere through `T::Instance()`:
///   class GameController final : public SceneService<GameController> { ... };
/// The type registers itself in its Awake (Register, or RegisterOrLeave for one kept across
/// scene loads). It reads null from the moment its OnDestroy has run, however it goes (a
/// Destroy, a scene unloading, the engine shutting down), and never points at freed memory:
/// tests build and tear down many scenes in one process.
template <typename T>
class SceneService : public Component {
public:
    /// The live instance, or null. Callers test it and keep it no longer than one call.
    static T* Instance() {
        return s_instance && !s_instance->IsDestroyed() ? static_cast<T*>(s_instance) : nullptr;
    }

protected:
    // Kept as the base: by the time this runs, the T around it is already gone.
    ~SceneService() override {
        if (s_instance == this) s_instance = nullptr;
    }

    /// This is the instance from now on: the one woken last wins.
    void Register() { s_instance = this; }
    /// This is the instance unless another one lives; a second copy (the scene that made a
    /// kept instance, loaded again) destroys its own object and answers false.
    bool RegisterOrLeave() {
        if (Instance() && s_instance != this) {
            detail::DestroyServiceObject(*this);
            return false;
        }
        Register();
        return true;
    }
    /// This is the instance only if none lives; a later copy stays as it is, unreached.
    void RegisterIfFirst() {
        if (!Instance()) Register();
    }
    bool IsInstance() const { return s_instance == this && !IsDestroyed(); }

private:
    static inline SceneService* s_instance = nullptr;
};

}  // namespace islands
