/*
 * Accepts an answer only if it has the expected shape and copies its cells out as strings. One row
 * that isn't an array, or one cell that isn't a string, rejects the whole answer.
 */
#include "localization/SheetJSONResponse.h"

#include <nlohmann/json.hpp>

namespace islands {

std::optional<SheetJSONResponse> SheetJSONResponse::Parse(std::string_view body) {
    const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto values = root.find("values");
    if (values == root.end() || !values->is_array()) return std::nullopt;
    SheetJSONResponse response;
    for (const nlohmann::json& row : *values) {
        if (!row.is_array()) return std::nullopt;
        // Added before the cells are read, so an empty row still takes its place.
        std::vector<std::string>& cells = response.values.emplace_back();
        for (const nlohmann::json& cell : row) {
            if (!cell.is_string()) return std::nullopt;
            cells.push_back(cell.get<std::string>());
        }
    }
    return response;
}

}  // namespace islands
