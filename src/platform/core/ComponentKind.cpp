/*
 * Numbers the kinds and builds, on the first lookup of a run-time type, one whose loops call hooks
 * through the virtual table.
 */
#include "platform/core/ComponentKind.h"

#include "platform/core/Component.h"

#include <map>
#include <typeindex>

namespace islands {
namespace {

template <int Pass>
void RunVirtual(std::vector<Component*>& list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each turn, since a hook may grow the list and move its storage; entries
        // added past count are not visited in this call.
        Component* c = list[i];
        if (!c) continue;
        if constexpr (Pass == 0) {
            c->FixedUpdate();
        } else if constexpr (Pass == 1) {
            c->Update();
        } else {
            c->LateUpdate();
        }
    }
}

}  // namespace

std::uint32_t ComponentKind::NextId() {
    static std::uint32_t next = 0;
    return next++;
}

const ComponentKind& ComponentKind::OfDynamicType(const Component& component) {
    // Its hooks cannot be told apart from Component's own here, so every pass calls it.
    static std::map<std::type_index, ComponentKind> kinds;
    // Map nodes never move, so references returned earlier stay valid as kinds are added.
    auto [it, added] = kinds.try_emplace(typeid(component));
    if (added) {
        it->second.run[0] = &RunVirtual<0>;
        it->second.run[1] = &RunVirtual<1>;
        it->second.run[2] = &RunVirtual<2>;
        it->second.id = NextId();
    }
    return it->second;
}

}  // namespace islands
