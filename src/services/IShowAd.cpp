/*
 * Picks the lifetime token of an ad requester: its component's, else its own.
 */
#include "services/IShowAd.h"

#include "platform/core/Component.h"

namespace islands {

std::weak_ptr<const void> LifeOf(const IShowAd& requester) {
    if (const auto* component = dynamic_cast<const Component*>(&requester))
        return component->LifeToken();
    return requester._life;
}

}  // namespace islands
