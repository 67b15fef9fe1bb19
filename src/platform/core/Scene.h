#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Engine;

/// A set of object trees loaded together. The engine has the active scene and a persistent
/// one that holds what survives scene loads.
class Scene {
public:
    Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }

    /// A new, active, empty object; its components wake as they are added.
    Object* CreateObject(std::string name, Object* parent = nullptr);

    const std::vector<Object*>& Roots() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }
    /// "Island/Chunk2/Receiver": a root by name, then children by name.
    Object* Find(std::string_view path) const;
    Object* FindWithTag(std::string_view tag) const;

    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (Object* root : _roots) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (Object* root : _roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class Engine;
    friend class Object;
    friend class Content;

    /// Content builds whole trees before anything in them wakes (Engine::FinishConstruction).
    Object* NewObject(std::string name, Object* parent, bool constructed);
    void Adopt(std::unique_ptr<Object> object);
    std::unique_ptr<Object> Release(Object* object);
    void AddRoot(Object* object) { _roots.push_back(object); }
    void RemoveRoot(Object* object);

    Engine* _engine;
    std::string _name;
    std::vector<std::unique_ptr<Object>> _objects;
    std::vector<Object*> _roots;
};

}  // namespace islands
