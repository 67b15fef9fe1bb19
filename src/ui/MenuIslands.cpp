/*
 * Starts the listed islands' hover from one routine, in list order.
 */
#include "ui/MenuIslands.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "scene/FloatingAnim.h"

namespace islands {

void MenuIslands::Describe(Fields& f) {
    f.Field("_islands", _islands);
    f.Field("_ease", _ease);
}

void MenuIslands::Start() {
    StartRoutine(StartFloating());
}

Routine MenuIslands::StartFloating() {
    for (FloatingAnim* island : _islands) {
        if (island) island->Init(_ease);
        // Runs for an empty slot too, so a gap in the list still takes its second.
        co_await Wait::Seconds(1.0);
    }
}

ISLANDS_REGISTER_COMPONENT(MenuIslands)

}  // namespace islands
