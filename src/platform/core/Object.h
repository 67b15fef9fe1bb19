#pragma once

#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Component;
class Scene;
class Engine;

/// Tells the engine which frame passes a component type has work for (Component.h).
template <typename T>
void DeclareComponentPasses(T& component);
template <typename T, typename... A>
std::unique_ptr<T> MakeComponent(A&&... args);
/// dynamic_cast<T*> of a component of the kind with this id, answered from the kind after the
/// first ask (Component.h).
template <typename T>
T* CastComponent(Component* component, std::uint32_t kind);

/// A thing in a scene: a name, a tag, a layer, an active flag, a place in the hierarchy, a
/// transform, and the components that give it behaviour. Objects are created and destroyed
/// through their Scene and the Engine, never with new/delete.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activating runs Awake (the first time) and OnEnable on the subtree's components;
    /// deactivating runs OnDisable and stops their routines.
    void SetActive(bool active);

    Object* Parent() const { return _parent; }
    const std::vector<Object*>& Children() const { return _children; }
    /// Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Object* parent, bool worldPositionStays = true);
    /// Moves the object after its siblings (drawn last in its parent, the end of a row).
    void SetAsLastSibling();
    bool IsChildOf(const Object& ancestor) const;
    Object& Root();

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    /// Slash-separated path of child names below this object ("Camera/Muzzle"); "" is self.
    Object* Find(std::string_view path) const;
    /// The path from the scene root, for messages.
    std::string Path() const;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        std::unique_ptr<T> component = MakeComponent<T>(std::forward<A>(args)...);
        T* raw = component.get();
        DeclareComponentPasses(*raw);
        Attach(std::move(component));
        return raw;
    }
    /// Adds a component made elsewhere (by the content loader, from a registered type).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (auto* t = CastComponent<T>(_components[i].get(), _componentKinds[i])) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (auto* t = CastComponent<T>(_components[i].get(), _componentKinds[i]))
                out.push_back(t);
        }
    }
    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Object* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Object* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// This object first, then up the parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Expires when the object is destroyed.
    std::weak_ptr<const void> LifeToken() const { return _life; }
    bool IsDestroyed() const { return !_life; }
    /// Destroy() was called on it or an ancestor; it gets no more calls and goes at frame end.
    bool IsDestroying() const { return _destroying; }

private:
    friend class Scene;
    friend class Engine;
    friend class Content;

    Object(Scene& scene, std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _constructed = false;  // content builds a tree before anything in it wakes up
    bool _destroying = false;
    bool _persistent = false;
    std::size_t _sceneSlot = 0;  // index in the owning scene's storage
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    // Each component's kind id, in the same order: a search by type answers from these alone
    // for the components that are not what it looks for, without reaching the components.
    std::vector<std::uint32_t> _componentKinds;
    Transform _transform;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace islands
