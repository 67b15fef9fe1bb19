/*
 * Owns assets in one name-ordered map per type, with typed access on top of the untyped Insert()
 * and Find(). Add() creates and files an asset in one step, while Get() and All() cast back to the
 * requested type. Pointers handed out stay good as others are added, until their asset is replaced
 * or the database goes away.
 */
#pragma once

#include "platform/content/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace islands {

/// Every loaded asset, by type and name.
class AssetDatabase {
public:
    template <typename T>
    T* Add(std::string name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Insert(typeid(T), std::move(name), std::move(asset));
        return raw;
    }
    Asset* Insert(std::type_index type, std::string name, std::unique_ptr<Asset> asset);

    const Asset* Find(std::type_index type, std::string_view name) const;
    template <typename T>
    const T* Get(std::string_view name) const {
        // The key is the exact type, so asking for a base class does not find assets filed under a
        // derived one. A miss stays null through the cast.
        return dynamic_cast<const T*>(Find(typeid(T), name));
    }
    template <typename T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        auto it = _assets.find(typeid(T));
        if (it == _assets.end()) return out;
        for (const auto& [name, asset] : it->second)
            out.push_back(dynamic_cast<const T*>(asset.get()));
        return out;
    }

    /// Names a type for messages ("AudioClip"); types are named when they register.
    void NameType(std::type_index type, std::string name) { _typeNames[type] = std::move(name); }
    std::string TypeName(std::type_index type) const;

private:
    std::map<std::type_index, std::map<std::string, std::unique_ptr<Asset>, std::less<>>> _assets;
    std::map<std::type_index, std::string> _typeNames;
};

}  // namespace islands
