/*
 * Holds the data asset types and file loaders that other code registers, and finds them by name or
 * extension.
 */
#include "platform/content/AssetTypeRegistry.h"

#include <map>

namespace islands {
namespace {

struct Registry {
    std::vector<AssetTypeRegistry::DataType> types;
    std::map<std::string, AssetTypeRegistry::FileLoader, std::less<>> loaders;
};

// Created on the first call, so registrations from static initialisers work in whichever order the
// files run.
Registry& Get() {
    static Registry registry;
    return registry;
}

}  // namespace

void AssetTypeRegistry::AddDataType(DataType type) {
    Get().types.push_back(std::move(type));
}

// A later loader for the same extension replaces the earlier one.
bool AssetTypeRegistry::RegisterFileLoader(std::string extension, FileLoader loader) {
    Get().loaders[std::move(extension)] = std::move(loader);
    return true;
}

// Of equal names the first registered wins. The pointer leads into a vector, so it holds only
// until another type is added.
const AssetTypeRegistry::DataType* AssetTypeRegistry::FindDataType(std::string_view name) {
    for (const DataType& t : Get().types) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const std::vector<AssetTypeRegistry::DataType>& AssetTypeRegistry::DataTypes() {
    return Get().types;
}

const AssetTypeRegistry::FileLoader* AssetTypeRegistry::FindFileLoader(std::string_view extension) {
    auto it = Get().loaders.find(extension);
    return it == Get().loaders.end() ? nullptr : &it->second;
}

}  // namespace islands
