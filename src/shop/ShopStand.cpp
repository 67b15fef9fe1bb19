/*
 * Links the object's InteractiveObject to the shop: Start subscribes to its UsedEvent and keeps
 * the subscription in _used. Without that component, the stand opens only through the Open
 * operation.
 */
#include "shop/ShopStand.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/InteractiveObject.h"
#include "ui/ManagerUI.h"

namespace islands {

void ShopStand::Describe(Fields& f) {
    f.Operation("Open", [this] { Open(); });
}

void ShopStand::Start() {
    if (auto* use = GetComponent<InteractiveObject>()) {
        _used = use->UsedEvent.SubscribeScoped(LifeToken(), [this](FpsCharacter&) { Open(); });
    }
}

void ShopStand::Open() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowShop(true);
}

ISLANDS_REGISTER_COMPONENT(ShopStand)

}  // namespace islands
