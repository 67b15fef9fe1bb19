#pragma once

#include "platform/core/Object.h"

#include <atomic>
#include <cstdint>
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
    Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {
        TreesChanged();
    }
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
    /// Depth first, root by root. The answer is kept until any scene's trees change (objects
    /// made, destroyed or moved, components added), and for active ones only also until an
    /// object is switched on or off: a caller that asks every frame walks an island of
    /// thousands of objects only when something changed that the answer depends on.
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        struct Found {
            const Scene* scene = nullptr;
            std::uint64_t revision = 0;
            std::uint64_t activity = 0;
            std::vector<T*> list;
        };
        // One answer kept for each question, so callers asking both do not evict each other.
        static thread_local Found kept[2];
        Found& last = kept[includeInactive ? 1 : 0];
        const std::uint64_t now = TreeRevision();
        const std::uint64_t activity = includeInactive ? 0 : ActivityRevision();
        if (last.scene != this || last.revision != now || last.activity != activity) {
            last.list.clear();
            for (Object* root : _roots)
                root->GetComponentsInChildren<T>(last.list, includeInactive);
            last.scene = this;
            last.revision = now;
            last.activity = activity;
        }
        out.insert(out.end(), last.list.begin(), last.list.end());
    }

    /// Counts the changes to any scene's trees in this process (see FindComponents).
    static std::uint64_t TreeRevision() { return s_treeRevision.load(std::memory_order_relaxed); }
    static void TreesChanged() { s_treeRevision.fetch_add(1, std::memory_order_relaxed); }
    /// Counts the objects switched on or off in any scene in this process.
    static std::uint64_t ActivityRevision() {
        return s_activityRevision.load(std::memory_order_relaxed);
    }
    static void ActivityChanged() { s_activityRevision.fetch_add(1, std::memory_order_relaxed); }

private:
    friend class Engine;
    friend class Object;
    friend class Content;

    /// Content builds whole trees before anything in them wakes (Engine::FinishConstruction).
    Object* NewObject(std::string name, Object* parent, bool constructed);
    void Adopt(std::unique_ptr<Object> object);
    std::unique_ptr<Object> Release(Object* object);
    void AddRoot(Object* object) {
        _roots.push_back(object);
        TreesChanged();
    }
    void RemoveRoot(Object* object);

    Engine* _engine;
    std::string _name;
    std::vector<std::unique_ptr<Object>> _objects;
    std::vector<Object*> _roots;
    static inline std::atomic<std::uint64_t> s_treeRevision{1};
    static inline std::atomic<std::uint64_t> s_activityRevision{1};
};

}  // namespace islands
