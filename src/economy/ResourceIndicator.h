/*
 * Declares a HUD counter bound to one material by Init, which keeps its tween and last target
 * between ledger events.
 */
#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

namespace islands {

class Image;
class MaterialData;
class Text;

/// One material's icon and the player's holding on the HUD, counting smoothly to each new
/// value.
class ResourceIndicator final : public Component {
public:
    void Init(ResourceType material);
    void SetEnable(bool enable) { GetObject().SetActive(enable); }
    // Before Init this compares with the authored material or the Wood default, so a match does
    // not prove the indicator is bound.
    bool CompareMaterial(ResourceType material) const { return _material == material; }
    bool IsInit() const { return _isInit; }

    void Describe(Fields& f) override;
    void Start() override;

private:
    void UpdateCount();

    // When false, Start does nothing and an owner has to call Init.
    bool _selfInit = false;
    ResourceType _material = ResourceType::Wood;
    Image* _icon = nullptr;
    Text* _countText = nullptr;
    const MaterialData* _matData = nullptr;
    bool _isInit = false;
    // Target of the latest tween, from which the next one starts.
    int _lastCount = 0;
    TweenHandle _countAnimationTween;
    ScopedSubscription _countSubscription;
};

}  // namespace islands
