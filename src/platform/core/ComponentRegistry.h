#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace islands {

/// Component types content can name. Each type registers itself from its own source file:
///     ISLANDS_REGISTER_COMPONENT(SoundPlayer)
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <typename T>
    static bool Register(std::string_view name) {
        Add(name, typeid(T), [] {
            auto c = MakeComponent<T>();
            DeclareComponentPasses(*c);
            return std::unique_ptr<Component>(std::move(c));
        });
        return true;
    }
    /// None for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    /// The registered name of a component's type; empty if it never registered.
    static std::string_view NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static void Add(std::string_view name, std::type_index type, Factory factory);
};

}  // namespace islands

#define ISLANDS_REGISTER_COMPONENT(Type)                     \
    namespace {                                              \
    [[maybe_unused]] const bool registered_##Type =          \
        ::islands::ComponentRegistry::Register<Type>(#Type); \
    }
