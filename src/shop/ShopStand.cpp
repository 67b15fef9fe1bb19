#include "shop/ShopStand.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/fps/InteractiveObject.h"
#include "shop/ShopPanel.h"

namespace islands {

void ShopStand::Describe(Fields& f) {
    f.Field("_shopPanel", _shopPanel);
    f.Operation("Open", [this] { Open(); });
}

void ShopStand::Start() {
    if (!_shopPanel) Log::Error("Shop stand '{}' has no shop panel to open", GetObject().Path());
    if (auto* use = GetComponent<InteractiveObject>()) {
        _used = use->UsedEvent.SubscribeScoped(LifeToken(), [this](FpsCharacter&) { Open(); });
    }
}

void ShopStand::Open() {
    if (_shopPanel) _shopPanel->Show(true);
}

ISLANDS_REGISTER_COMPONENT(ShopStand)

}  // namespace islands
