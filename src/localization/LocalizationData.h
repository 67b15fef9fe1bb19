#pragma once

#include "localization/TextItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

/// The localization table: named texts in table order. As a file it is one JSON object with
/// the member "LocalizationItems", an array of objects with the string members "Name",
/// "EnText", "RuText", "FrenchText", "GermanText", "SpanishText", "ArabText" and
/// "TurkishText".
struct LocalizationData {
    std::vector<TextItem> LocalizationItems;

    /// The first item with exactly this name (case-sensitive), or null.
    const TextItem* GetLocalizationItem(std::string_view name) const;

    /// Reads the document in any layout. On failure returns nullopt and says in `error`
    /// which item and member is wrong.
    static std::optional<LocalizationData> FromJson(std::string_view text, std::string& error);
    /// The document, indented by four spaces, members in table order.
    std::string ToJson() const;
};

}  // namespace islands
