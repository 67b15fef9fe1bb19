// Content: loading a folder (the order of its parts, the whole check) and making scenes and
// copies of templates from it. The project file, the asset files and the building of object
// trees each have a source of their own (ContentProject, ContentAssets, ContentObjects).
#include "platform/content/Content.h"

#include "platform/base/Log.h"
#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderSettings.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

namespace islands {

namespace fs = std::filesystem;

namespace {

Content* g_content = nullptr;

}  // namespace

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
    LoadProject(folder, engine, errors);
    LoadFileAssets(folder, errors);
    // Shells of templates before data assets, so the two can name each other in any order.
    LoadTemplates(folder / "templates", errors);
    LoadDataAssets(folder / "assets", errors);
    LoadSceneFiles(folder / "scenes", errors);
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
