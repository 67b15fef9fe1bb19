#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace islands {

class Component;
class ComponentPool;

/// What the engine's frame passes know of one component type: for each pass (FixedUpdate,
/// Update, LateUpdate), a loop that calls that hook on a list of components of exactly this
/// type, or none where the type keeps Component's own empty hook. The loop calls the type's
/// hook by name rather than through the virtual table, so a final type's hook is inlined.
struct ComponentKind {
    /// Calls the hook on the first `count` entries of `list`, skipping empty ones. The list is
    /// taken by reference, not as a pointer to its data: a hook that enables another component
    /// of the same type grows it mid-loop.
    using Runner = void (*)(std::vector<Component*>& list, std::size_t count);
    Runner run[3] = {nullptr, nullptr, nullptr};
    /// Dense over the process's kinds, so an engine finds its list of a kind by index.
    std::uint32_t id = 0;
    /// Where components of the type are made (MakeComponent); none for a dynamic type's kind.
    ComponentPool* pool = nullptr;

    template <typename T>
    static const ComponentKind& Of();  // in Component.h
    /// For a component attached without its type known at compile time: calls through the
    /// virtual table, one kind per dynamic type all the same.
    static const ComponentKind& OfDynamicType(const Component& component);

private:
    static std::uint32_t NextId();
};

}  // namespace islands
