#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

/// The member of the spreadsheet service's value-range answer that the loader uses: the
/// rows of the range, each the cells of one row from left to right.
struct SheetJSONResponse {
    std::vector<std::vector<std::string>> values;

    /// Nullopt unless the body is a JSON object whose "values" is an array of arrays of
    /// strings.
    static std::optional<SheetJSONResponse> Parse(std::string_view body);
};

}  // namespace islands
