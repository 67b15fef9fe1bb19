/*
 * Keeps two maps filled by registration, name to factory and dynamic type to name, so content can
 * make components by name and a live component can be traced back to its name.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

namespace islands {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    std::map<std::type_index, std::string> names;
};

// Built on first use, because other source files register from their own static initialisers,
// whose order across files is unspecified.
Registry& Get() {
    static Registry registry;
    return registry;
}

}  // namespace

// Registering a name again replaces its factory.
void ComponentRegistry::Add(std::string_view name, std::type_index type, Factory factory) {
    Get().factories[std::string(name)] = factory;
    Get().names[type] = std::string(name);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Get().factories.find(name);
    if (it == Get().factories.end()) return nullptr;
    std::unique_ptr<Component> c = it->second();
    return c;
}

bool ComponentRegistry::Has(std::string_view name) {
    return Get().factories.count(name) > 0;
}

// typeid looks at the object's real type, so a base reference suffices.
std::string_view ComponentRegistry::NameOf(const Component& component) {
    auto it = Get().names.find(typeid(component));
    return it == Get().names.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, f] : Get().factories) out.push_back(name);
    return out;
}

}  // namespace islands
