/*
 * Holds an item's authored values and reads the same values straight from a template's JSON. One
 * field description serves both the live component and the template reader, so names and defaults
 * cannot drift apart between them.
 */
#include "platform/fps/FpsItem.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace islands {

void FpsItem::DescribeAuthored(Fields& f, Authored& a) {
    f.Field("_identifier", a.identifier);
    f.Field("_printableName", a.printableName);
    f.Field("_quantity", a.quantity);
    f.Field("_quickSlot", a.quickSlot);
}

void FpsItem::Describe(Fields& f) {
    DescribeAuthored(f, _authored);
    f.OperationInt("SetQuantity", [this](int q) { SetQuantity(q); });
}

std::optional<FpsItem::Authored> FpsItem::ReadTemplate(const Template& source) {
    const nlohmann::json& root = source.Json();
    const auto components = root.is_object() ? root.find("components") : root.end();
    if (components != root.end() && components->is_array()) {
        for (const nlohmann::json& c : *components) {
            // The object test comes first because value() throws on JSON that is not an object.
            // The first matching component wins.
            if (!c.is_object() || c.value("type", std::string()) != "FpsItem") continue;
            Authored a;
            Fields fields(&c, nullptr);
            DescribeAuthored(fields, a);
            return a;
        }
    }
    Log::Error("Template '{}' has no FpsItem on its root object", source.Name());
    return std::nullopt;
}

void FpsItem::SetQuantity(int quantity) {
    // Clamped before the comparison: from 2, a request for -3 stores 0 and raises the event with
    // 0, and a repeat raises nothing.
    quantity = std::max(0, quantity);
    if (quantity == _authored.quantity) return;
    _authored.quantity = quantity;
    QuantityChangedEvent.Raise(quantity);
}

ISLANDS_REGISTER_COMPONENT(FpsItem)

}  // namespace islands
