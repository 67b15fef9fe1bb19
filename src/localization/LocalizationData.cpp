/*
 * Converts the localization table between JSON text and a vector of items, and finds an item by
 * name. Reading and writing walk the same Members list, so a column added there is handled in both
 * directions. Reading is all or nothing: the first wrong item ends it and no partial table is
 * returned.
 */
#include "localization/LocalizationData.h"

#include <nlohmann/json.hpp>

#include <array>

namespace islands {

namespace {

using Member = std::string TextItem::*;
// Pairs each JSON member name with the field it fills, in the order ToJson writes them. The count
// must match the rows: a larger one would add a pair with a null name.
constexpr std::array<std::pair<const char*, Member>, 8> Members{{
    {"Name", &TextItem::Name},
    {"EnText", &TextItem::EnText},
    {"RuText", &TextItem::RuText},
    {"FrenchText", &TextItem::FrenchText},
    {"GermanText", &TextItem::GermanText},
    {"SpanishText", &TextItem::SpanishText},
    {"ArabText", &TextItem::ArabText},
    {"TurkishText", &TextItem::TurkishText},
}};

}  // namespace

// Scans from the front, so the first of two equal names wins. The pointer leads into
// LocalizationItems and is valid only until that vector changes.
const TextItem* LocalizationData::GetLocalizationItem(std::string_view name) const {
    for (const TextItem& item : LocalizationItems) {
        if (item.Name == name) return &item;
    }
    return nullptr;
}

std::optional<LocalizationData> LocalizationData::FromJson(std::string_view text,
                                                           std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not a JSON document";
        return std::nullopt;
    }
    // The order of the tests matters: operator[] on a const json must not be given a missing key,
    // so contains has to come first.
    if (!root.is_object() || !root.contains("LocalizationItems") ||
        !root["LocalizationItems"].is_array()) {
        error = "\"LocalizationItems\" is not an array";
        return std::nullopt;
    }
    LocalizationData data;
    const nlohmann::json& items = root["LocalizationItems"];
    for (std::size_t i = 0; i < items.size(); ++i) {
        const nlohmann::json& j = items[i];
        if (!j.is_object()) {
            error = "LocalizationItems[" + std::to_string(i) + "] is not an object";
            return std::nullopt;
        }
        TextItem item;
        for (const auto& [name, member] : Members) {
            // A member left out reads as an empty text, as the writer would have stored it.
            auto it = j.find(name);
            if (it == j.end()) continue;
            if (!it->is_string()) {
                error = "LocalizationItems[" + std::to_string(i) + "]." + name + " is not a string";
                return std::nullopt;
            }
            item.*member = it->get<std::string>();
        }
        data.LocalizationItems.push_back(std::move(item));
    }
    return data;
}

std::string LocalizationData::ToJson() const {
    // The ordered type keeps members as inserted; plain json would sort them by name and put
    // "ArabText" first.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const TextItem& item : LocalizationItems) {
        nlohmann::ordered_json j;
        for (const auto& [name, member] : Members) j[name] = item.*member;
        items.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["LocalizationItems"] = std::move(items);
    // Texts from a sheet may hold bytes that are not UTF-8; they are replaced, never fatal.
    return root.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace islands
