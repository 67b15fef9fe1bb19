/*
 * Files assets under type and name, and looks them up without adding entries on a miss.
 */
#include "platform/content/AssetDatabase.h"

#include "platform/content/Fields.h"

namespace islands {

void Asset::Describe(Fields&) {}

// The asset must not be null. An equal type and name replaces the earlier asset and destroys it,
// which ends pointers to it.
Asset* AssetDatabase::Insert(std::type_index type, std::string name, std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    raw->_name = name;
    _assets[type][std::move(name)] = std::move(asset);
    return raw;
}

const Asset* AssetDatabase::Find(std::type_index type, std::string_view name) const {
    auto it = _assets.find(type);
    if (it == _assets.end()) return nullptr;
    auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second.get();
}

std::string AssetDatabase::TypeName(std::type_index type) const {
    // A type that was never named falls back to its implementation-defined name.
    auto it = _typeNames.find(type);
    return it == _typeNames.end() ? std::string(type.name()) : it->second;
}

}  // namespace islands
