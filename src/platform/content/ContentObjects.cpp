// Content: building object trees from their JSON (objects, the templates they place, their
// components and overrides), and the scenes and copies made of them. References between the
// objects of one tree are resolved once the whole tree stands.
#include "platform/content/Content.h"
#include "platform/content/ContentReading.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace islands {

using namespace content_reading;

// One object tree being built: where its references resolve and the readers waiting for them.
struct Content::Build : Fields::Resolver {
    // Starts each message, so an error inside a placed template names the template's own file and
    // not the scene's.
    std::string file;
    Scene* scene = nullptr;
    Object* root = nullptr;  // set for templates: references are relative to it
    // Readers whose fields are already described, each with the label its errors carry. Their
    // deferred references write into the components, so the components must still exist when
    // Resolve runs.
    std::vector<std::pair<std::unique_ptr<Fields>, std::string>> pending;
    std::vector<std::unique_ptr<json>> keep;  // JSON that readers still point into
    std::vector<std::string>* errors = nullptr;

    // A scene build leaves `root` null and looks paths up in the scene. A template build sets
    // `root` once its tree stands and before Resolve, so its paths start at its own root.
    Object* ResolveObject(std::string_view path) override {
        if (root) return root->Find(path);
        return scene->Find(path);
    }
    void Error(const std::string& where, const std::string& message) {
        errors->push_back(file + ": " + where + ": " + message);
    }
    // `path` names the object the field belongs to.
    void FieldError(const std::string& path, const std::string& field, const std::string& message) {
        Error(path + ", field '" + field + "'", message);
    }
    // Second half of ReadComponentFields. ResolveReferences adds to the list that Describe already
    // filled, so reading Errors() here reports both kinds, each once.
    void Resolve() {
        for (auto& [fields, where] : pending) {
            fields->ResolveReferences(*this);
            for (const auto& e : fields->Errors())
                Error(where + ", field '" + e.field + "'", e.message);
        }
        // Drops the readers, and with them their pointers to fields. BuildTemplateTree may destroy
        // the objects right after this.
        pending.clear();
    }
};

// `j` must be an object. Unknown keys are recorded but do not stop the build; keys starting with
// '$' pass unremarked, while an empty key counts as unknown.
void Content::CheckObjectKeys(const json& j, Build& build, const std::string& where) {
    static const std::set<std::string> known = {"name",     "tag",      "layer",    "active",
                                                "position", "rotation", "scale",    "components",
                                                "children", "template", "overrides"};
    for (const auto& [key, value] : j.items()) {
        if (!known.count(key) && (key.empty() || key[0] != '$'))
            build.Error(where, "unknown key " + Shown(json(key)));
    }
}

namespace {

// The layer a value names (a layer name, or a number in range), or -1.
int LayerOf(const json& l, const Layers& layers) {
    if (l.is_string()) return layers.NameToLayer(l.get<std::string>());
    // Read wide: 4294967297 must not wrap to layer 1.
    if (l.is_number_unsigned()) return l.get<std::uint64_t>() < Layers::Count ? l.get<int>() : -1;
    // is_number_integer is also true for unsigned numbers, so this test has to come second. A
    // negative such as -1 ends here and gives -1.
    if (l.is_number_integer())
        return l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() < Layers::Count ? l.get<int>()
                                                                                   : -1;
    // Fractions land here too: 3.0 is stored as a float and names no layer, though 3 does.
    return -1;
}

}  // namespace

// Each key is optional, and an absent one leaves the transform as it is, which for a placed
// template means the template's own value. ReadVec3 may fill part of `v` before it fails, so the
// setters run only on success.
void Content::ReadTransform(const json& j, Object& object, Build& build, const std::string& path) {
    glm::vec3 v;
    Transform& t = object.GetTransform();
    if (j.contains("position")) {
        if (ReadVec3(j["position"], v))
            t.SetLocalPosition(v);
        else
            build.FieldError(path, "position", "expected [x, y, z]");
    }
    if (j.contains("rotation")) {
        if (ReadVec3(j["rotation"], v))
            t.SetLocalEulerAngles(v);
        else
            build.FieldError(path, "rotation", "expected Euler angles [x, y, z] in degrees");
    }
    if (j.contains("scale")) {
        if (ReadVec3(j["scale"], v))
            t.SetLocalScale(v);
        else
            build.FieldError(path, "scale", "expected [x, y, z]");
    }
}

// Builds one object and then, by recursion, its children. It returns null only when no object
// could be made; once the object exists, later mistakes are recorded and the work goes on, so one
// pass reports as many of them as it can.
Object* Content::BuildObject(const json& j, Scene& scene, Object* parent, Build& build,
                             const std::string& where) {
    if (!j.is_object()) {
        build.Error(where, "expected an object");
        return nullptr;
    }
    CheckObjectKeys(j, build, where);
    // A name that is not a text is reported and then treated as empty, so the rest of the object
    // still gets checked.
    const std::optional<std::string> nameField = TextField(j, "name", "");
    if (!nameField) build.Error(where, "field 'name': expected a text");
    const std::string name = nameField.value_or("");
    // Counted across the templates placed inside, so a chain of them is bounded too.
    if (_depth >= MaxObjectDepth) {
        build.Error(where, "objects nested deeper than " + std::to_string(MaxObjectDepth) +
                               " levels (children and the templates placed in them)");
        return nullptr;
    }
    // Counts this level until the function returns, by whichever exit. The count is a member
    // because PlaceTemplate comes back here through BuildTemplateTree with a fresh Build. A
    // placement uses two levels: one for the placing object and one for the template's root.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } depthScope(_depth);
    Object* object = nullptr;
    if (j.contains("template")) {
        object = PlaceTemplate(j["template"], scene, parent, build, where);
        if (!object) return nullptr;
        // Without a name of its own, the placed object keeps the name the template gave its root.
        if (!name.empty()) object->SetName(name);
    } else {
        object = scene.NewObject(name.empty() ? "Object" : name, parent, false);
    }
    // `where` names this object by its path, for messages.
    const std::string path = parent ? where : "object '" + object->Name() + "'";
    // The order matters. Tag, layer and transform come after the template is built, so the values
    // given here replace the template's. Overrides follow components, so they can also reach one
    // added just above, and they precede children, so they cannot reach the children listed here.
    ReadObjectKeys(j, *object, build, path);
    ReadTransform(j, *object, build, path);
    if (j.contains("components")) ReadComponents(j["components"], *object, build, path);
    if (j.contains("overrides")) ReadOverrides(j["overrides"], *object, build, path);
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) {
            build.FieldError(path, "children", "expected a list");
        } else {
            for (const json& child : list) {
                // Only for messages: a child without a usable name appears as "Object", and one
                // that is not an object as "?".
                const std::string childName =
                    child.is_object() ? TextOr(child, "name", "Object") : "?";
                // The label ends in a quote, which is cut off before the child's name is added:
                // "object 'A'" becomes "object 'A/B'". The result is ignored, so a child that
                // fails does not stop its siblings.
                BuildObject(child, scene, object, build,
                            path.substr(0, path.size() - 1) + "/" + childName + "'");
            }
        }
    }
    return object;
}

// Returns the finished copy of the template, already attached to `parent`, or null if it is
// unknown, contains itself or has errors.
Object* Content::PlaceTemplate(const json& t, Scene& scene, Object* parent, Build& build,
                               const std::string& where) {
    // A value that is not a text takes the same path as an unknown name, and Shown quotes it
    // whatever its type.
    const Template* source = t.is_string() ? _assets.Get<Template>(t.get<std::string>()) : nullptr;
    if (!source) {
        build.Error(where, "field 'template': no template named " + Shown(t));
        return nullptr;
    }
    // The stack holds the templates being built now, outermost first. Finding this one there means
    // it is being placed inside itself, and building it would recurse until the depth limit.
    const auto from = std::find(_templateStack.begin(), _templateStack.end(), source);
    if (from != _templateStack.end()) {
        std::vector<std::string> names;
        for (auto it = from; it != _templateStack.end(); ++it) names.push_back((*it)->Name());
        // Every template of a cycle, and every place that uses one, finds the same cycle:
        // it is named once, from its first name in order.
        std::rotate(names.begin(), std::min_element(names.begin(), names.end()), names.end());
        // With the stack X, B, C, A and B to be placed, the names from B on are B, C, A. Rotated
        // to start at the smallest they give "A -> B -> C -> A", the same text from whichever
        // template the cycle was entered.
        std::string cycle;
        for (const std::string& name : names) cycle += name + " -> ";
        cycle += names.front();
        // A cycle seen before adds no second message, but the placement is refused all the same.
        if (_reportedCycles.insert(cycle).second)
            build.Error(where, "field 'template': templates contain each other: " + cycle);
        return nullptr;
    }
    // Shares the error list but not the Build: the template reports under its own file and
    // resolves references from its own root.
    return BuildTemplateTree(*source, scene, parent, *build.errors);
}

void Content::ReadObjectKeys(const json& j, Object& object, Build& build, const std::string& path) {
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            object.SetTag(j["tag"].get<std::string>());
        else
            build.FieldError(path, "tag", "expected a text");
    }
    if (j.contains("layer")) {
        // LayerOf gives -1 for a value that names no layer, so one range test covers a wrong type,
        // a number out of range and an unknown name.
        const int layer = LayerOf(j["layer"], _engine->GetLayers());
        if (layer < 0 || layer >= Layers::Count)
            build.FieldError(path, "layer", "no layer " + Shown(j["layer"]));
        else
            object.SetLayer(layer);
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            object.SetActive(j["active"].get<bool>());
        else
            build.FieldError(path, "active", "expected true or false");
    }
}

// Runs the component's Describe over `cj` and queues the reader. `cj` must stay in place until
// Build::Resolve, because the reader keeps a pointer to it.
void Content::ReadComponentFields(Component& c, const json& cj, Build& build,
                                  const std::string& owner) {
    auto fields = std::make_unique<Fields>(&cj, &_assets);
    c.Describe(*fields);
    const std::string at = owner + ", component '" + std::string(c.TypeName()) + "'";
    // Only valid after Describe, which marks the keys it asks for. Errors from Describe itself are
    // not reported here but in Resolve.
    for (const auto& key : fields->UnusedKeys())
        build.Error(at + ", field '" + key + "'", "unknown field");
    build.pending.push_back({std::move(fields), at});
}

void Content::ReadComponents(const json& list, Object& object, Build& build,
                             const std::string& path) {
    if (!list.is_array()) {
        build.FieldError(path, "components", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& cj = list[i];
        const std::string field = "components[" + std::to_string(i) + "].type";
        // An entry with no type, or one that is not an object, yields an empty name and goes on to
        // the registry lookup; only a type of another kind is refused here.
        const std::optional<std::string> type = TextField(cj, "type", "");
        if (!type) {
            build.FieldError(path, field, "expected a component type name");
            continue;
        }
        std::unique_ptr<Component> c = ComponentRegistry::Create(*type);
        if (!c) {
            build.FieldError(path, field, "unknown component type '" + *type + "'");
            continue;
        }
        // The object owns the component before its fields are read, so references to those fields
        // point at their final place.
        Component* added = object.AddComponent(std::move(c));
        ReadComponentFields(*added, cj, build, path);
    }
}

// Applies changes to components that already exist on `object` or below it, found by path and
// type. A target that is not found is reported and the next entry is tried.
void Content::ReadOverrides(const json& list, Object& object, Build& build,
                            const std::string& path) {
    if (!list.is_array()) {
        build.FieldError(path, "overrides", "expected a list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& oj = list[i];
        const std::string targetPath = TextOr(oj, "path", "");
        const std::string type = TextOr(oj, "type", "");
        Object* target = object.Find(targetPath);
        Component* c = nullptr;
        if (target) {
            // The first component of the type wins; a second one of the same type on that object
            // cannot be reached.
            for (const auto& candidate : target->Components()) {
                if (candidate->TypeName() == type) {
                    c = candidate.get();
                    break;
                }
            }
        }
        if (!c) {
            build.FieldError(path, "overrides[" + std::to_string(i) + "]",
                             "no component '" + type + "' at '" + targetPath + "'");
            continue;
        }
        // Works on a copy without "path", which the component would not ask for and which would be
        // reported as unknown. "type" may stay, since UnusedKeys skips it.
        json fieldsOnly = oj;
        fieldsOnly.erase("path");
        // Held by pointer so the JSON keeps its address while `keep` grows; the queued reader
        // points to it until Resolve.
        build.keep.push_back(std::make_unique<json>(std::move(fieldsOnly)));
        ReadComponentFields(*c, *build.keep.back(), build,
                            path + " (override of '" + targetPath + "')");
    }
}

// Builds a whole copy of the template or nothing: any error found while building it, nested
// templates included, destroys the tree and returns null.
Object* Content::BuildTemplateTree(const Template& source, Scene& scene, Object* parent,
                                   std::vector<std::string>& errors) {
    Build build;
    build.file = source.File();
    build.scene = &scene;
    build.errors = &errors;
    // The list is shared with the caller and may already hold errors, so only growth counts as
    // failure here.
    const std::size_t before = errors.size();
    _templateStack.push_back(&source);
    // Built without a parent, so message paths start at the template's own root.
    Object* root = BuildObject(source.Json(), scene, nullptr, build,
                               "object '" + TextOr(source.Json(), "name", source.Name()) + "'");
    _templateStack.pop_back();
    if (!root) return nullptr;
    // Must be set before Resolve, or the references would be looked up in the whole scene.
    build.root = root;
    build.Resolve();
    if (parent) root->SetParent(parent, false);
    // Resolve has already dropped the readers, so nothing in this Build still points into the tree
    // when it is destroyed.
    if (errors.size() != before) {
        _engine->DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

// Unlike a template, a scene with errors is not torn down here: what was built stays in `scene`,
// and false tells the caller that messages were added.
bool Content::BuildSceneInto(Scene& scene, const std::string& name,
                             std::vector<std::string>& errors) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) {
        errors.push_back("no scene named '" + name + "'");
        return false;
    }
    Build build;
    build.file = it->second.first;
    build.scene = &scene;
    build.errors = &errors;
    const std::size_t before = errors.size();
    json& sceneJson = *it->second.second;
    for (const json& j : sceneJson["objects"]) {
        BuildObject(j, scene, nullptr, build,
                    "object '" + (j.is_object() ? TextOr(j, "name", "Object") : "?") + "'");
    }
    // Waits for every top-level object, so one can refer to another that comes later in the list.
    build.Resolve();
    if (sceneJson.contains("ambientLight")) ReadAmbientLight(sceneJson["ambientLight"], build);
    return errors.size() == before;
}

void Content::ReadAmbientLight(const json& a, Build& build) {
    // Alpha stays 1 when only three numbers are given.
    glm::vec4 colour(0.0f, 0.0f, 0.0f, 1.0f);
    bool ok = a.is_array() && (a.size() == 3 || a.size() == 4);
    for (std::size_t i = 0; ok && i < a.size(); ++i) {
        // The type is checked first because get<double> throws on a value that is not a number.
        // The limit also keeps the narrowing to float finite.
        ok = a[i].is_number() && std::isfinite(a[i].get<double>()) &&
             std::fabs(a[i].get<double>()) <= 1e6;
        if (ok) colour[static_cast<int>(i)] = a[i].get<float>();
    }
    // `colour` may be half filled after a bad entry, so it is applied only when all entries
    // passed.
    if (ok) {
        _engine->Service<RenderSettings>().SetAmbientLight(colour);
    } else {
        build.errors->push_back(build.file +
                                ": field 'ambientLight': expected [r, g, b] or [r, g, b, a]");
    }
}

}  // namespace islands
