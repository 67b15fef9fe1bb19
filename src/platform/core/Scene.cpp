/*
 * Owns objects in a flat list and keeps separate, non-owning root pointers for walking the trees.
 * Each object remembers its slot in the list, so releasing one needs no search. Changes to either
 * list advance the tree revision that cached component lookups compare.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace islands {

Object* Scene::NewObject(std::string name, Object* parent, bool constructed) {
    std::unique_ptr<Object> object(new Object(*this, std::move(name)));
    Object* raw = object.get();
    raw->_constructed = constructed;
    raw->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
    _roots.push_back(raw);
    TreesChanged();
    // The object is already owned and listed as a root when it is given its parent.
    if (parent) raw->SetParent(parent, false);
    return raw;
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    return NewObject(std::move(name), parent, true);
}

// Takes ownership only; the root list is left to the caller.
void Scene::Adopt(std::unique_ptr<Object> object) {
    TreesChanged();
    object->_scene = this;
    object->_sceneSlot = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<Object> Scene::Release(Object* object) {
    const std::size_t slot = object->_sceneSlot;
    if (slot >= _objects.size() || _objects[slot].get() != object) return nullptr;
    TreesChanged();
    std::unique_ptr<Object> owned = std::move(_objects[slot]);
    // The last object fills the gap: releasing A from A, B, C leaves C, B, with C's slot now 0.
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_sceneSlot = slot;
    }
    _objects.pop_back();
    return owned;
}

void Scene::RemoveRoot(Object* object) {
    TreesChanged();
    // Unloading takes roots from the back, one by one.
    if (!_roots.empty() && _roots.back() == object) {
        _roots.pop_back();
        return;
    }
    std::erase(_roots, object);
}

Object* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Object* root : _roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // Names may repeat, so a root without the rest of the path does not end the search.
        if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    // Pushed in reverse so that the first root, and later the first child, is popped first.
    std::vector<Object*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->ActiveInHierarchy() && o->CompareTag(tag)) return o;
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

}  // namespace islands
