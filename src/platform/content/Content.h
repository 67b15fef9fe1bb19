#pragma once

#include "platform/content/AssetDatabase.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

class Component;
class Engine;
class Object;
class Scene;
class Template;

/// The authored content of the game, read from a folder:
///   project.json        layer names, tags, the first scene
///   assets/**.json      data assets: {"type": "MaterialData", ...fields}; named by file
///   audio/**.wav        sound clips; named by file
///   templates/**.json   object trees copied into scenes; named by file
///   scenes/*.json       {"objects": [...]}; named by file
/// An object is {"name", "tag", "layer", "active", "position", "rotation" (degrees), "scale",
/// "components": [{"type": ..., fields}], "children": [...]}, or a template placed with
/// {"template": name, ...the same keys..., "overrides": [{"path", "type", fields}]}.
/// References are object paths: from the scene root in scenes, from the template's root in
/// templates ("" is the root itself).
///
/// Load() reads and checks everything, building each template and scene once without waking
/// it, so a content error is found at start and names the file, the object and the field.
class Content {
public:
    Content();
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    bool Load(const std::filesystem::path& folder, Engine& engine);
    /// Every error found, one per line.
    const std::string& Error() const { return _error; }
    const std::filesystem::path& Folder() const { return _folder; }
    const std::string& FirstScene() const { return _firstScene; }

    AssetDatabase& Assets() { return _assets; }
    const AssetDatabase& Assets() const { return _assets; }
    bool HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

    /// Builds the named scene into `scene` and wakes it. Installed as the engine's builder.
    bool BuildScene(Scene& scene, const std::string& name);
    /// Copies a template under `parent` (or as a root of the active scene) and wakes it.
    Object* Instantiate(const Template& source, Object* parent = nullptr);
    Object* Instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Object* parent = nullptr);

    /// The content the running game was loaded from.
    static Content* Current();
    /// The built-in island, found from where the running executable lies: an installed game
    /// reads `<prefix>/share/islands/content` beside its `<prefix>/bin`, a game in the build
    /// tree the `content` link the build made beside it. Empty when neither is there.
    static std::filesystem::path BuiltInFolder();
    /// The same lookup from a given executable path (tests place one where they like).
    static std::filesystem::path BuiltInFolderFor(const std::filesystem::path& executable);

    /// A check of a whole scene that no single component can make (an identifier that must
    /// be unique across the scene): run on every scene as Load() checks it, each problem
    /// becoming a content error of the scene's file. Registered once, at static start.
    using SceneCheck = std::function<void(const Scene&, std::vector<std::string>& problems)>;
    static bool AddSceneCheck(SceneCheck check);

private:
    struct Build;
    // Reading the folder (Content.cpp, ContentProject.cpp, ContentAssets.cpp).
    bool LoadFolder(const std::filesystem::path& folder, Engine& engine);
    void LoadProject(const std::filesystem::path& folder, Engine& engine,
                     std::vector<std::string>& errors);
    void LoadFileAssets(const std::filesystem::path& folder, std::vector<std::string>& errors);
    void LoadTemplates(const std::filesystem::path& folder, std::vector<std::string>& errors);
    void LoadDataAssets(const std::filesystem::path& folder, std::vector<std::string>& errors);
    void LoadSceneFiles(const std::filesystem::path& folder, std::vector<std::string>& errors);
    bool Check(Engine& engine, std::vector<std::string>& errors);
    void Fail(const std::vector<std::string>& errors);

    // Building trees of objects (ContentObjects.cpp).
    Object* BuildObject(const nlohmann::json& j, Scene& scene, Object* parent, Build& build,
                        const std::string& where);
    Object* PlaceTemplate(const nlohmann::json& name, Scene& scene, Object* parent, Build& build,
                          const std::string& where);
    static void CheckObjectKeys(const nlohmann::json& j, Build& build, const std::string& where);
    void ReadObjectKeys(const nlohmann::json& j, Object& object, Build& build,
                        const std::string& path);
    static void ReadTransform(const nlohmann::json& j, Object& object, Build& build,
                              const std::string& path);
    void ReadComponents(const nlohmann::json& list, Object& object, Build& build,
                        const std::string& path);
    void ReadOverrides(const nlohmann::json& list, Object& object, Build& build,
                       const std::string& path);
    void ReadComponentFields(Component& c, const nlohmann::json& fields, Build& build,
                             const std::string& owner);
    Object* BuildTemplateTree(const Template& source, Scene& scene, Object* parent,
                              std::vector<std::string>& errors);
    bool BuildSceneInto(Scene& scene, const std::string& name, std::vector<std::string>& errors);
    void ReadAmbientLight(const nlohmann::json& colour, Build& build);

    std::filesystem::path _folder;
    std::string _firstScene = "Default";
    AssetDatabase _assets;
    std::map<std::string, std::pair<std::string, std::unique_ptr<nlohmann::json>>>
        _scenes;  // name → (file, json)
    Engine* _engine = nullptr;
    // While a tree is built: the templates being copied (to catch one inside itself) and how
    // deep the objects go.
    std::vector<const Template*> _templateStack;
    int _depth = 0;
    std::set<std::string> _reportedCycles;
    std::string _error;
    Content* _previous = nullptr;
};

}  // namespace islands
