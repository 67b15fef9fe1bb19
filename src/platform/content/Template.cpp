/*
 * Holds the template's JSON behind a pointer, so its header needs only forward declarations.
 */
#include "platform/content/Template.h"

#include <nlohmann/json.hpp>

namespace islands {

Template::Template() : _json(std::make_unique<nlohmann::json>()) {}
Template::~Template() = default;
void Template::SetJson(const nlohmann::json& json) {
    *_json = json;
}

}  // namespace islands
