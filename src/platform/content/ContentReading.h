#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

// How the content loader reads its files and values: shared by the sources Content spans,
// and by nothing else (this header brings nlohmann-json's declarations only).
namespace islands::content_reading {

using json = nlohmann::json;

// Deeper than this, a file is refused before anything walks it: copying, printing and
// building a tree all recurse once per level. Authored files stay under 20.
constexpr int MaxJsonDepth = 128;
// Objects inside objects, counting the trees of the templates they place.
constexpr int MaxObjectDepth = 64;

/// The file's JSON, or nullopt with the reason added to `errors`.
std::optional<json> ReadJson(const std::filesystem::path& file, std::vector<std::string>& errors);
/// The regular files under `folder` with `extension` (or, with `exclude`, every other one),
/// sorted; a folder that cannot be read is a content error.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder,
                                              std::vector<std::string>& errors,
                                              std::string_view extension = {},
                                              bool exclude = false);
/// The text under `key`, `fallback` when absent; nullopt when it holds something else.
std::optional<std::string> TextField(const json& j, const char* key, std::string fallback);
std::string TextOr(const json& j, const char* key, std::string fallback);
/// A value as an error line quotes it: at most 80 characters of it.
std::string Shown(const json& j);
/// [x, y, z] of finite numbers a float holds.
bool ReadVec3(const json& j, glm::vec3& v);

}  // namespace islands::content_reading
