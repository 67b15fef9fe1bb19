/*
 * Shows one material's icon and an animated count. Init, called from Start when _selfInit is set
 * or by an owner, binds the material and subscribes to the ledger. Each ledger event then runs
 * UpdateCount, which tweens to the current holding.
 */
#include "economy/ResourceIndicator.h"

#include "economy/MaterialData.h"
#include "economy/ResourceManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace islands {

void ResourceIndicator::Describe(Fields& f) {
    f.Field("_selfInit", _selfInit);
    f.Field("_material", _material);
    f.Field("_icon", _icon);
    f.Field("_countText", _countText);
}

void ResourceIndicator::Start() {
    if (_selfInit) Init(_material);
}

void ResourceIndicator::Init(ResourceType material) {
    _isInit = true;
    _material = material;
    ResourceManager* resources = ResourceManager::Instance();
    _matData = resources ? resources->GetMaterialData(material) : nullptr;
    if (_icon && _matData) _icon->SetSprite(_matData->Icon());
    // Released with this indicator, or by the next Init.
    if (resources)
        _countSubscription = resources->ResourcesCountChangedEvent().SubscribeScoped(
            LifeToken(), [this] { UpdateCount(); });
    UpdateCount();
}

// The event names no material, so this also runs when a different one changes.
void ResourceIndicator::UpdateCount() {
    ResourceManager* resources = ResourceManager::Instance();
    const int target = resources ? resources->GetResourceCount(_material) : 0;
    // The running tween is stopped first, or two would write to the same text. The new one starts
    // from the previous target: a run from 0 to 10 interrupted by a gain of 5 goes on from 10 to
    // 15.
    _countAnimationTween.Kill(false);
    Text* text = _countText;
    _countAnimationTween = GetEngine().Tweens().To<int>(_lastCount, target, 1.0f, [text](int v) {
        if (text) text->SetString(std::to_string(v));
    });
    // Unscaled: a panel that pauses the game (the factory's, the shop's) still shows live counts.
    _countAnimationTween.SetOwner(LifeToken()).SetUnscaled();
    _lastCount = target;
}

ISLANDS_REGISTER_COMPONENT(ResourceIndicator)

}  // namespace islands
