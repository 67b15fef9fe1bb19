/*
 * Keeps an object's place in the hierarchy, its active state and its component list consistent.
 * Links between parents and children are raw pointers, while scenes own the objects, so a move to
 * another scene transfers ownership of the whole subtree as well as changing links. An object
 * without a parent is listed among its scene's roots instead. Changes to the tree or the
 * components call Scene::TreesChanged before the lists are edited.
 */
#include "platform/core/Object.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace islands {

Object::Object(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

Object::~Object() = default;

Engine& Object::GetEngine() const {
    return _scene->GetEngine();
}

void Object::SetLayer(int layer) {
    _layer = std::clamp(layer, 0, 31);
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
    return Attach(std::move(component));
}

Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_object = this;
    raw->_engine = &GetEngine();
    // A kind that is already set is kept; otherwise it comes from the dynamic type. It must be
    // known before its id is read below.
    if (!raw->_state->kind) raw->_state->kind = &ComponentKind::OfDynamicType(*raw);
    Scene::TreesChanged();
    // Both lists grow together, because GetComponent uses one index for a component and its kind
    // id.
    _componentKinds.push_back(raw->_state->kind->id);
    _components.push_back(std::move(component));
    // The engine hears of the component last, when its back pointers are set and searches can
    // already find it.
    GetEngine().OnComponentAttached(*raw);
    return raw;
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

// The effective state is the object's own flag combined with its parent's effective state.
// Switching on a child under an inactive parent therefore changes nothing yet, and the engine is
// not called.
void Object::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;
    GetEngine().OnActiveChanged(*this, now);
}

void Object::SetAsLastSibling() {
    Scene::TreesChanged();
    if (_parent) {
        std::erase(_parent->_children, this);
        _parent->_children.push_back(this);
    } else {
        _scene->RemoveRoot(this);
        _scene->AddRoot(this);
    }
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Moving an object under itself or one of its descendants would close a loop, and the walks up
    // the parents would never end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose is read before any link changes, since afterwards it would have to be worked
    // out under the new parent.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    Scene::TreesChanged();
    if (_parent) {
        std::erase(_parent->_children, this);
    } else {
        _scene->RemoveRoot(this);
    }
    // An object moved under a parent of another scene joins that scene.
    Scene* target = parent ? parent->_scene : _scene;
    if (target != _scene) {
        std::unique_ptr<Object> owned = _scene->Release(this);
        target->Adopt(std::move(owned));
        // Descendants keep their parent links and only change owner. The explicit stack visits
        // every level below this object.
        std::vector<Object*> stack(_children.begin(), _children.end());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            target->Adopt(o->_scene->Release(o));
            stack.insert(stack.end(), o->_children.begin(), o->_children.end());
        }
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        _scene->AddRoot(this);
    }
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
    } else {
        _transform.MarkWorldDirty();
    }
    // Done last because it reads the new parent: an active object moved under an inactive one
    // becomes inactive in the hierarchy.
    RefreshActiveInHierarchy();
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = _parent; o; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

Object& Object::Root() {
    Object* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

// Takes one step per segment: "../Door" goes to the parent, then to its child "Door". Among
// children with the same name the first wins, and a segment that leads nowhere gives null.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Object* next = nullptr;
        if (name == "..") {
            next = current->_parent;
        } else if (name == ".") {
            next = current;
        } else {
            for (Object* child : current->_children) {
                if (child->_name == name) {
                    next = child;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

}  // namespace islands
