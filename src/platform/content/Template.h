#pragma once

#include "platform/content/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace islands {

/// An authored object tree (a template file under content/templates), copied into a scene
/// whole, with its components and their values, by Content::Instantiate.
class Template final : public Asset {
public:
    Template();
    ~Template() override;
    const nlohmann::json& Json() const { return *_json; }
    void SetJson(const nlohmann::json& json);
    /// The file it came from, for messages.
    const std::string& File() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }

private:
    std::unique_ptr<nlohmann::json> _json;
    std::string _file;
};

}  // namespace islands
