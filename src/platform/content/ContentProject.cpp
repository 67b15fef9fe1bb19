// Content: the project file (layer names, layer pairs that never collide, the first scene).
#include "platform/content/Content.h"
#include "platform/content/ContentReading.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace islands {

using namespace content_reading;
namespace fs = std::filesystem;

namespace {

// Reads an object such as {"8": "Water"}. A bad entry is reported and skipped, and the others
// still take effect.
void ReadLayerNames(const json& layers, const std::string& file, Layers& out,
                    std::vector<std::string>& errors) {
    if (!layers.is_object()) {
        errors.push_back(file + ": field 'layers': expected an object of layer number to name");
        return;
    }
    for (const auto& [key, value] : layers.items()) {
        int index = -1;
        const auto [end, parseError] = std::from_chars(key.data(), key.data() + key.size(), index);
        // from_chars stops at the first character that is no digit, so "12a" parses as 12 with
        // `end` short of the key's end. Requiring the whole key to be used refuses it.
        if (parseError != std::errc() || end != key.data() + key.size()) index = -1;
        if (index < 0 || index >= Layers::Count || !value.is_string()) {
            errors.push_back(file + ": field 'layers." + key +
                             "': expected a layer number 0..31 and a name");
            continue;
        }
        out.SetName(index, value.get<std::string>());
    }
}

void ReadIgnoredCollisions(const json& pairs, const std::string& file, Layers& out,
                           std::vector<std::string>& errors) {
    // Gives -1 for a malformed pair as well as for a side that is not a text, so the loop needs a
    // single test for both.
    auto layerAt = [&](const json& p, std::size_t side) {
        return p.is_array() && p.size() == 2 && p[side].is_string()
                   ? out.NameToLayer(p[side].get<std::string>())
                   : -1;
    };
    // The list check sits in the loop condition, so a value that is not a list skips the loop and
    // is reported once below.
    for (std::size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
        const int a = layerAt(pairs[i], 0);
        const int b = layerAt(pairs[i], 1);
        if (a < 0 || b < 0) {
            errors.push_back(file + ": field 'ignoreCollisions[" + std::to_string(i) +
                             "]': expected two layer names");
            continue;
        }
        out.SetCollides(a, b, false);
    }
    if (!pairs.is_array())
        errors.push_back(file + ": field 'ignoreCollisions': expected a list of layer name pairs");
}

}  // namespace

// Layer names must be read before the collision pairs, which look layers up by those names.
void Content::LoadProject(const fs::path& folder, Engine& engine,
                          std::vector<std::string>& errors) {
    const fs::path path = folder / "project.json";
    std::error_code ec;
    // A missing file is no error: it counts as an empty object, so every setting keeps its current
    // value. A file that exists but cannot be parsed has already been reported, and loading stops.
    std::optional<json> project = fs::exists(path, ec) ? ReadJson(path, errors) : json::object();
    if (!project) return;
    if (!project->is_object()) {
        errors.push_back(path.string() + ": expected an object");
        // Carries on with an empty object, in which the lookups below find nothing.
        project = json::object();
    }
    const std::string file = path.string();
    if (project->contains("layers"))
        ReadLayerNames((*project)["layers"], file, engine.GetLayers(), errors);
    if (project->contains("ignoreCollisions"))
        ReadIgnoredCollisions((*project)["ignoreCollisions"], file, engine.GetLayers(), errors);
    if (project->contains("firstScene")) {
        if ((*project)["firstScene"].is_string()) {
            // Only stored; whether a scene of that name exists is not checked here.
            _firstScene = (*project)["firstScene"].get<std::string>();
        } else {
            errors.push_back(file + ": field 'firstScene': expected a scene name");
        }
    }
}

}  // namespace islands
