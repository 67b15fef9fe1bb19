// Content: the files of a folder that become assets (sound clips, templates, data assets) and
// the scene files, read and checked one by one; building what they describe is elsewhere.
#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/ContentReading.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

namespace islands {

using namespace content_reading;
namespace fs = std::filesystem;

void Content::LoadFileAssets(const fs::path& folder, std::vector<std::string>& errors) {
    // In a fixed order, so the messages are too.
    for (const fs::path& file : FilesUnder(folder, errors, ".json", true)) {
        if (const auto* loader = AssetTypeRegistry::FindFileLoader(file.extension().string())) {
            std::string error = (*loader)(file, _assets);
            if (!error.empty()) errors.push_back(file.string() + ": " + error);
        }
    }
}

void Content::LoadTemplates(const fs::path& folder, std::vector<std::string>& errors) {
    for (const fs::path& file : FilesUnder(folder, errors, ".json")) {
        auto j = ReadJson(file, errors);
        if (!j) continue;
        Template* t = _assets.Add<Template>(file.stem().string());
        t->SetJson(*j);
        t->SetFile(file.string());
    }
    _assets.NameType(typeid(Template), "template");
}

void Content::LoadDataAssets(const fs::path& folder, std::vector<std::string>& errors) {
    // Named up front, so a reference to a type no file uses yet still reads well.
    for (const AssetTypeRegistry::DataType& type : AssetTypeRegistry::DataTypes())
        _assets.NameType(type.type, type.name);
    // Shells first, then their fields: data assets and templates name each other in any order.
    std::vector<std::pair<Asset*, std::pair<std::string, json>>> dataAssets;
    for (const fs::path& file : FilesUnder(folder, errors, ".json")) {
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
}

void Content::LoadSceneFiles(const fs::path& folder, std::vector<std::string>& errors) {
    for (const fs::path& file : FilesUnder(folder, errors, ".json")) {
        auto j = ReadJson(file, errors);
        if (!j) continue;
        if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
            errors.push_back(file.string() + ": field 'objects': expected a list of objects");
            continue;
        }
        _scenes[file.stem().string()] = {file.string(), std::make_unique<json>(std::move(*j))};
    }
}

}  // namespace islands
