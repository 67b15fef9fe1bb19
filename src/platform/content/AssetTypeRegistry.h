#pragma once

#include "platform/content/Asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace islands {

class AssetDatabase;

/// Data asset types content files can name ({"type": "MaterialData", ...}), and loaders for
/// asset files by extension (sound clips).
class AssetTypeRegistry {
public:
    struct DataType {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Asset>()> create;
    };
    /// Reads one file into the database; returns an error message, empty on success.
    using FileLoader =
        std::function<std::string(const std::filesystem::path& file, AssetDatabase& assets)>;

    template <typename T>
    static bool Register(std::string_view name) {
        AddDataType({std::string(name), typeid(T), [] { return std::unique_ptr<Asset>(new T()); }});
        return true;
    }
    static bool RegisterFileLoader(std::string extension, FileLoader loader);

    static const DataType* FindDataType(std::string_view name);
    static const std::vector<DataType>& DataTypes();
    static const FileLoader* FindFileLoader(std::string_view extension);

private:
    static void AddDataType(DataType type);
};

}  // namespace islands

#define ISLANDS_REGISTER_ASSET(Type)                         \
    namespace {                                              \
    [[maybe_unused]] const bool registeredAsset_##Type =     \
        ::islands::AssetTypeRegistry::Register<Type>(#Type); \
    }
