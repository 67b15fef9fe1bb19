/*
 * Turns files and JSON values into checked results for the content loader. FilesUnder lists the
 * files in sorted order, ReadJson parses one of them, and the small readers then take texts and
 * vectors out of the parsed value. Failures with files are added to the caller's error list, while
 * the value readers only signal failure and leave the wording to the caller. No state is kept
 * between calls.
 */
#include "platform/content/ContentReading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace islands::content_reading {

namespace fs = std::filesystem;

namespace {
// Not a json::exception, so it passes that handler and gets its own message.
struct TooDeep {};
}  // namespace

std::optional<json> ReadJson(const fs::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return std::nullopt;
    }
    try {
        // Throwing from the callback ends the parse at the first level too deep, before the rest
        // is read. Returning true keeps each value.
        return json::parse(in, [](int depth, json::parse_event_t, json&) {
            if (depth > MaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        errors.push_back(file.string() + ": nested deeper than " + std::to_string(MaxJsonDepth) +
                         " levels");
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number no double holds (1e400).
        errors.push_back(file.string() + ": not valid JSON (" + e.what() + ")");
    }
    return std::nullopt;
}

std::vector<fs::path> FilesUnder(const fs::path& folder, std::vector<std::string>& errors,
                                 std::string_view extension, bool exclude) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A folder that does not exist gives an empty list and no error.
    if (!fs::is_directory(folder, ec)) return out;
    fs::recursive_directory_iterator it(folder, ec);
    fs::path last = folder;  // an increment that fails was entering this one
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        last = it->path();
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // `exclude` flips the match: with ".json" excluded, a.json gives true != true and is left
        // out.
        if ((last.extension() == extension) != exclude) out.push_back(last);
    }
    if (ec) errors.push_back(last.string() + ": cannot be read (" + ec.message() + ")");
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> TextField(const json& j, const char* key, std::string fallback) {
    // A value that is not an object is treated like a missing key, so callers need not check
    // first.
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string TextOr(const json& j, const char* key, std::string fallback) {
    return TextField(j, key, fallback).value_or(fallback);
}

std::string Shown(const json& j) {
    // Non-ASCII characters are escaped, so the cut at 80 cannot split one, and invalid UTF-8 is
    // replaced where dump would otherwise throw.
    std::string text = j.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > 80) text = text.substr(0, 80) + "...";
    return text;
}

bool ReadVec3(const json& j, glm::vec3& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        // Written as it goes: on failure `v` may hold some new components, so callers must not use
        // it.
        v[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace islands::content_reading
