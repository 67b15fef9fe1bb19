#include "platform/content/Content.h"

#include "platform/base/Log.h"
#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>

namespace islands {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

Content* g_content = nullptr;

// Deeper than this, a file is refused before anything walks it: copying, printing and
// building a tree all recurse once per level. Authored files stay under 20.
constexpr int MaxJsonDepth = 128;
// Objects inside objects, counting the trees of the templates they place.
constexpr int MaxObjectDepth = 64;

struct TooDeep {};

std::optional<json> ReadJson(const fs::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    try {
        return json::parse(in, [](int depth, json::parse_event_t, json&) {
            if (depth > MaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        errors.push_back(file.string() + ": nested deeper than " + std::to_string(MaxJsonDepth) +
                         " levels");
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number no double holds (1e400).
        errors.push_back(file.string() + ": not valid JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

// Walks the folder without throwing; a folder that cannot be read is a content error.
std::vector<fs::path> FilesUnder(const fs::path& folder, std::vector<std::string>& errors,
                                 std::string_view extension = {}, bool exclude = false) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    fs::recursive_directory_iterator it(folder, ec);
    fs::path last = folder;  // an increment that fails was entering this one
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        last = it->path();
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if ((last.extension() == extension) != exclude) out.push_back(last);
    }
    if (ec) errors.push_back(last.string() + ": cannot be read (" + ec.message() + ")");
    std::sort(out.begin(), out.end());
    return out;
}

// The text under `key`, `fallback` when absent; nullopt when it holds something else.
std::optional<std::string> TextField(const json& j, const char* key, std::string fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string TextOr(const json& j, const char* key, std::string fallback) {
    return TextField(j, key, fallback).value_or(fallback);
}

// A value as an error line quotes it: at most 80 characters of it.
std::string Shown(const json& j) {
    std::string text = j.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 80) + "...";
    return text;
}

bool ReadVec3(const json& j, glm::vec3& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        v[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

// One object tree being built: where its references resolve and the readers waiting for them.
struct Content::Build : Fields::Resolver {
    std::string file;
    Scene* scene = nullptr;
    Object* root = nullptr;  // set for templates: references are relative to it
    std::vector<std::pair<std::unique_ptr<Fields>, std::string>> pending;
    std::vector<std::unique_ptr<json>> keep;  // JSON that readers still point into
    std::vector<std::string>* errors = nullptr;

    Object* ResolveObject(std::string_view path) override {
        if (root) return root->Find(path);
        return scene->Find(path);
    }
    void Error(const std::string& where, const std::string& message) {
        errors->push_back(file + ": " + where + ": " + message);
    }
    void Resolve() {
        for (auto& [fields, where] : pending) {
            fields->ResolveReferences(*this);
            for (const auto& e : fields->Errors())
                Error(where + ", field '" + e.field + "'", e.message);
        }
        pending.clear();
    }
};

Content::Content() : _previous(g_content) {
    g_content = this;
}

Content::~Content() {
    if (g_content == this) g_content = _previous;
}

Content* Content::Current() {
    return g_content;
}

fs::path Content::BuiltInFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::Error("content: cannot tell where the game lies ({})", ec.message());
        return {};
    }
    return BuiltInFolderFor(exe);
}

fs::path Content::BuiltInFolderFor(const fs::path& executable) {
    const fs::path dir = executable.parent_path();
    std::error_code ec;
    for (const fs::path& candidate :
         {dir.parent_path() / "share" / "islands" / "content", dir / "content"}) {
        if (fs::is_regular_file(candidate / "project.json", ec)) return candidate;
    }
    return {};
}

void Content::Fail(const std::vector<std::string>& errors) {
    _error.clear();
    for (const std::string& e : errors) _error += (_error.empty() ? "" : "\n") + e;
}

bool Content::Load(const fs::path& folder, Engine& engine) {
    // The checks above name the file and field of every mistake they know; this catches the
    // rest as a content error too, rather than letting it end the game.
    try {
        return LoadFolder(folder, engine);
    } catch (const std::exception& e) {
        _templateStack.clear();
        _depth = 0;
        _error = folder.string() + ": cannot be loaded (" + e.what() + ")";
        return false;
    }
}

bool Content::LoadFolder(const fs::path& folder, Engine& engine) {
    _folder = folder;
    _engine = &engine;
    _reportedCycles.clear();
    std::vector<std::string> errors;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        _error = folder.string() + ": no such content folder";
        return false;
    }

    if (auto project = fs::exists(folder / "project.json", ec)
                           ? ReadJson(folder / "project.json", errors)
                           : json::object()) {
        if (!project->is_object()) {
            errors.push_back((folder / "project.json").string() + ": expected an object");
            project = json::object();
        }
        const std::string file = (folder / "project.json").string();
        if (project->contains("layers")) {
            const json& layers = (*project)["layers"];
            if (!layers.is_object()) {
                errors.push_back(file +
                                 ": field 'layers': expected an object of layer number to name");
            } else {
                for (const auto& [key, value] : layers.items()) {
                    int index = -1;
                    const auto [end, parseError] =
                        std::from_chars(key.data(), key.data() + key.size(), index);
                    if (parseError != std::errc() || end != key.data() + key.size()) index = -1;
                    if (index < 0 || index >= Layers::Count || !value.is_string()) {
                        errors.push_back(file + ": field 'layers." + key +
                                         "': expected a layer number 0..31 and a name");
                        continue;
                    }
                    engine.GetLayers().SetName(index, value.get<std::string>());
                }
            }
        }
        if (project->contains("ignoreCollisions")) {
            const json& pairs = (*project)["ignoreCollisions"];
            for (std::size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
                const json& p = pairs[i];
                const int a = p.is_array() && p.size() == 2 && p[0].is_string()
                                  ? engine.GetLayers().NameToLayer(p[0].get<std::string>())
                                  : -1;
                const int b = p.is_array() && p.size() == 2 && p[1].is_string()
                                  ? engine.GetLayers().NameToLayer(p[1].get<std::string>())
                                  : -1;
                if (a < 0 || b < 0) {
                    errors.push_back(file + ": field 'ignoreCollisions[" + std::to_string(i) +
                                     "]': expected two layer names");
                    continue;
                }
                engine.GetLayers().SetCollides(a, b, false);
            }
            if (!pairs.is_array())
                errors.push_back(file +
                                 ": field 'ignoreCollisions': expected a list of layer name pairs");
        }
        if (project->contains("firstScene")) {
            if ((*project)["firstScene"].is_string()) {
                _firstScene = (*project)["firstScene"].get<std::string>();
            } else {
                errors.push_back(file + ": field 'firstScene': expected a scene name");
            }
        }
    }

    // Files loaded by extension (sound clips), in a fixed order so messages are too.
    for (const fs::path& file : FilesUnder(folder, errors, ".json", true)) {
        if (const auto* loader = AssetTypeRegistry::FindFileLoader(file.extension().string())) {
            std::string error = (*loader)(file, _assets);
            if (!error.empty()) errors.push_back(file.string() + ": " + error);
        }
    }

    // Shells first, so data assets and templates can name each other in any order.
    for (const fs::path& file : FilesUnder(folder / "templates", errors, ".json")) {
        auto j = ReadJson(file, errors);
        if (!j) continue;
        Template* t = _assets.Add<Template>(file.stem().string());
        t->SetJson(*j);
        t->SetFile(file.string());
    }
    _assets.NameType(typeid(Template), "template");
    // Named up front, so a reference to a type no file uses yet still reads well.
    for (const AssetTypeRegistry::DataType& type : AssetTypeRegistry::DataTypes())
        _assets.NameType(type.type, type.name);
    std::vector<std::pair<Asset*, std::pair<std::string, json>>> dataAssets;
    for (const fs::path& file : FilesUnder(folder / "assets", errors, ".json")) {
        auto j = ReadJson(file, errors);
        if (!j) continue;
        if (!j->is_object() || !j->contains("type") || !(*j)["type"].is_string()) {
            errors.push_back(file.string() + ": field 'type': expected the data asset's type name");
            continue;
        }
        const std::string typeName = (*j)["type"].get<std::string>();
        const AssetTypeRegistry::DataType* type = AssetTypeRegistry::FindDataType(typeName);
        if (!type) {
            errors.push_back(file.string() + ": field 'type': unknown data asset type '" +
                             typeName + "'");
            continue;
        }
        _assets.NameType(type->type, type->name);
        Asset* asset = _assets.Insert(type->type, file.stem().string(), type->create());
        dataAssets.push_back({asset, {file.string(), std::move(*j)}});
    }
    for (auto& [asset, source] : dataAssets) {
        Fields fields(&source.second, &_assets);
        asset->Describe(fields);
        for (const auto& e : fields.Errors())
            errors.push_back(source.first + ": field '" + e.field + "': " + e.message);
        for (const auto& key : fields.UnusedKeys())
            errors.push_back(source.first + ": field '" + key + "': unknown field");
    }

    for (const fs::path& file : FilesUnder(folder / "scenes", errors, ".json")) {
        auto j = ReadJson(file, errors);
        if (!j) continue;
        if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
            errors.push_back(file.string() + ": field 'objects': expected a list of objects");
            continue;
        }
        _scenes[file.stem().string()] = {file.string(), std::make_unique<json>(std::move(*j))};
    }

    if (errors.empty()) Check(engine, errors);
    if (!errors.empty()) {
        Fail(errors);
        return false;
    }
    engine.SetSceneBuilder(
        [this](Scene& scene, const std::string& name) { return BuildScene(scene, name); });
    return true;
}

namespace {

std::vector<Content::SceneCheck>& SceneChecks() {
    static std::vector<Content::SceneCheck> checks;
    return checks;
}

}  // namespace

bool Content::AddSceneCheck(SceneCheck check) {
    SceneChecks().push_back(std::move(check));
    return true;
}

bool Content::Check(Engine& engine, std::vector<std::string>& errors) {
    // Build everything once into a scratch scene without waking it, then drop it: no
    // component code runs, but every type, field and reference is checked.
    Scene scratch(engine, "content check");
    for (const Template* t : _assets.All<Template>()) {
        if (Object* root = BuildTemplateTree(*t, scratch, nullptr, errors))
            engine.DestroyImmediate(root);
    }
    for (const auto& [name, source] : _scenes) {
        if (BuildSceneInto(scratch, name, errors)) {
            std::vector<std::string> problems;
            for (const SceneCheck& check : SceneChecks()) check(scratch, problems);
            for (const std::string& problem : problems)
                errors.push_back(source.first + ": " + problem);
        }
        while (!scratch.Roots().empty()) engine.DestroyImmediate(scratch.Roots().back());
    }
    return errors.empty();
}

Object* Content::BuildObject(const json& j, Scene& scene, Object* parent, Build& build,
                             const std::string& where) {
    if (!j.is_object()) {
        build.Error(where, "expected an object");
        return nullptr;
    }
    static const std::set<std::string> known = {"name",     "tag",      "layer",    "active",
                                                "position", "rotation", "scale",    "components",
                                                "children", "template", "overrides"};
    for (const auto& [key, value] : j.items()) {
        if (!known.count(key) && (key.empty() || key[0] != '$'))
            build.Error(where, "unknown key " + Shown(json(key)));
    }
    const std::optional<std::string> nameField = TextField(j, "name", "");
    if (!nameField) build.Error(where, "field 'name': expected a text");
    const std::string name = nameField.value_or("");
    // Counted across the templates placed inside, so a chain of them is bounded too.
    if (_depth >= MaxObjectDepth) {
        build.Error(where, "objects nested deeper than " + std::to_string(MaxObjectDepth) +
                               " levels (children and the templates placed in them)");
        return nullptr;
    }
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } depthScope(_depth);
    Object* object = nullptr;
    if (j.contains("template")) {
        const json& t = j["template"];
        const Template* source =
            t.is_string() ? _assets.Get<Template>(t.get<std::string>()) : nullptr;
        if (!source) {
            build.Error(where, "field 'template': no template named " + Shown(t));
            return nullptr;
        }
        if (std::find(_templateStack.begin(), _templateStack.end(), source) !=
            _templateStack.end()) {
            auto from = std::find(_templateStack.begin(), _templateStack.end(), source);
            std::vector<std::string> names;
            for (auto it = from; it != _templateStack.end(); ++it) names.push_back((*it)->Name());
            // Every template of a cycle, and every place that uses one, finds the same cycle:
            // it is named once, from its first name in order.
            std::rotate(names.begin(), std::min_element(names.begin(), names.end()), names.end());
            std::string cycle;
            for (const std::string& name : names) cycle += name + " -> ";
            cycle += names.front();
            if (_reportedCycles.insert(cycle).second)
                build.Error(where, "field 'template': templates contain each other: " + cycle);
            return nullptr;
        }
        object = BuildTemplateTree(*source, scene, parent, *build.errors);
        if (!object) return nullptr;
        if (!name.empty()) object->SetName(name);
    } else {
        object = scene.NewObject(name.empty() ? "Object" : name, parent, false);
    }
    // `where` names this object by its path, for messages.
    const std::string path = parent ? where : "object '" + object->Name() + "'";
    auto fail = [&](const std::string& field, const std::string& message) {
        build.Error(path + ", field '" + field + "'", message);
    };

    if (j.contains("tag")) {
        if (j["tag"].is_string())
            object->SetTag(j["tag"].get<std::string>());
        else
            fail("tag", "expected a text");
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        int layer = -1;
        if (l.is_string()) layer = _engine->GetLayers().NameToLayer(l.get<std::string>());
        // Read wide: 4294967297 must not wrap to layer 1.
        if (l.is_number_unsigned())
            layer = l.get<std::uint64_t>() < Layers::Count ? l.get<int>() : -1;
        else if (l.is_number_integer())
            layer = l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() < Layers::Count
                        ? l.get<int>()
                        : -1;
        if (layer < 0 || layer >= Layers::Count)
            fail("layer", "no layer " + Shown(l));
        else
            object->SetLayer(layer);
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            object->SetActive(j["active"].get<bool>());
        else
            fail("active", "expected true or false");
    }
    glm::vec3 v;
    if (j.contains("position")) {
        if (ReadVec3(j["position"], v))
            object->GetTransform().SetLocalPosition(v);
        else
            fail("position", "expected [x, y, z]");
    }
    if (j.contains("rotation")) {
        if (ReadVec3(j["rotation"], v))
            object->GetTransform().SetLocalEulerAngles(v);
        else
            fail("rotation", "expected Euler angles [x, y, z] in degrees");
    }
    if (j.contains("scale")) {
        if (ReadVec3(j["scale"], v))
            object->GetTransform().SetLocalScale(v);
        else
            fail("scale", "expected [x, y, z]");
    }

    auto readComponent = [&](Component& c, const json& cj, const std::string& owner) {
        auto fields = std::make_unique<Fields>(&cj, &_assets);
        c.Describe(*fields);
        const std::string at = owner + ", component '" + std::string(c.TypeName()) + "'";
        for (const auto& key : fields->UnusedKeys())
            build.Error(at + ", field '" + key + "'", "unknown field");
        build.pending.push_back({std::move(fields), at});
    };

    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) {
            fail("components", "expected a list");
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const json& cj = list[i];
                const std::optional<std::string> typeField = TextField(cj, "type", "");
                if (!typeField) {
                    fail("components[" + std::to_string(i) + "].type",
                         "expected a component type name");
                    continue;
                }
                const std::string& type = *typeField;
                std::unique_ptr<Component> c = ComponentRegistry::Create(type);
                if (!c) {
                    fail("components[" + std::to_string(i) + "].type",
                         "unknown component type '" + type + "'");
                    continue;
                }
                Component* added = object->AddComponent(std::move(c));
                readComponent(*added, cj, path);
            }
        }
    }
    if (j.contains("overrides")) {
        const json& list = j["overrides"];
        if (!list.is_array()) fail("overrides", "expected a list");
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const json& oj = list[i];
            const std::string targetPath = TextOr(oj, "path", "");
            const std::string type = TextOr(oj, "type", "");
            Object* target = object->Find(targetPath);
            Component* c = nullptr;
            if (target) {
                for (const auto& candidate : target->Components()) {
                    if (candidate->TypeName() == type) {
                        c = candidate.get();
                        break;
                    }
                }
            }
            if (!c) {
                fail("overrides[" + std::to_string(i) + "]",
                     "no component '" + type + "' at '" + targetPath + "'");
                continue;
            }
            json fieldsOnly = oj;
            fieldsOnly.erase("path");
            build.keep.push_back(std::make_unique<json>(std::move(fieldsOnly)));
            readComponent(*c, *build.keep.back(), path + " (override of '" + targetPath + "')");
        }
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) {
            fail("children", "expected a list");
        } else {
            for (const json& child : list) {
                const std::string childName =
                    child.is_object() ? TextOr(child, "name", "Object") : "?";
                BuildObject(child, scene, object, build,
                            path.substr(0, path.size() - 1) + "/" + childName + "'");
            }
        }
    }
    return object;
}

Object* Content::BuildTemplateTree(const Template& source, Scene& scene, Object* parent,
                                   std::vector<std::string>& errors) {
    Build build;
    build.file = source.File();
    build.scene = &scene;
    build.errors = &errors;
    const std::size_t before = errors.size();
    _templateStack.push_back(&source);
    Object* root = BuildObject(source.Json(), scene, nullptr, build,
                               "object '" + TextOr(source.Json(), "name", source.Name()) + "'");
    _templateStack.pop_back();
    if (!root) return nullptr;
    build.root = root;
    build.Resolve();
    if (parent) root->SetParent(parent, false);
    if (errors.size() != before) {
        _engine->DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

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
    for (const json& j : (*it->second.second)["objects"]) {
        BuildObject(j, scene, nullptr, build,
                    "object '" + (j.is_object() ? TextOr(j, "name", "Object") : "?") + "'");
    }
    build.Resolve();
    const json& sceneJson = *it->second.second;
    if (sceneJson.contains("ambientLight")) {
        glm::vec4 colour(0.0f, 0.0f, 0.0f, 1.0f);
        const json& a = sceneJson["ambientLight"];
        bool ok = a.is_array() && (a.size() == 3 || a.size() == 4);
        for (std::size_t i = 0; ok && i < a.size(); ++i) {
            ok = a[i].is_number() && std::isfinite(a[i].get<double>()) &&
                 std::fabs(a[i].get<double>()) <= 1e6;
            if (ok) colour[static_cast<int>(i)] = a[i].get<float>();
        }
        if (ok) {
            _engine->Service<RenderSettings>().SetAmbientLight(colour);
        } else {
            errors.push_back(build.file +
                             ": field 'ambientLight': expected [r, g, b] or [r, g, b, a]");
        }
    }
    return errors.size() == before;
}

bool Content::BuildScene(Scene& scene, const std::string& name) {
    std::vector<std::string> errors;
    if (!BuildSceneInto(scene, name, errors)) {
        for (const std::string& e : errors) Log::Error(e);
        return false;
    }
    std::vector<Object*> roots = scene.Roots();
    _engine->FinishConstruction(roots);
    return true;
}

Object* Content::Instantiate(const Template& source, Object* parent) {
    Scene& scene = parent ? parent->GetScene() : _engine->ActiveScene();
    std::vector<std::string> errors;
    Object* root = BuildTemplateTree(source, scene, parent, errors);
    for (const std::string& e : errors) Log::Error(e);
    if (root) _engine->FinishConstruction(*root);
    return root;
}

Object* Content::Instantiate(const Template& source, const glm::vec3& position,
                             const glm::quat& rotation, Object* parent) {
    Scene& scene = parent ? parent->GetScene() : _engine->ActiveScene();
    std::vector<std::string> errors;
    Object* root = BuildTemplateTree(source, scene, nullptr, errors);
    for (const std::string& e : errors) Log::Error(e);
    if (!root) return nullptr;
    root->GetTransform().SetPositionAndRotation(position, rotation);
    if (parent) root->SetParent(parent, true);
    _engine->FinishConstruction(*root);
    return root;
}

}  // namespace islands
