#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace islands {

class Image;
class MaterialData;
class Text;

/// One demand on a receiver's panel or the HUD: icon, "count/required" counting smoothly,
/// and a mark that turns green once the count reaches the requirement.
class ResourceProgressView final : public Component {
public:
    /// Shows the count at once, without counting up.
    void Init(ResourceType material, int count, int requiredAmount);
    void UpdateCountText(int count);
    void UpdateAll(int count, int required);
    void SetEnable(bool enable) { GetObject().SetActive(enable); }
    ResourceType Material() const { return _material; }
    int RequiredAmount() const { return _requiredAmount; }

    void Describe(Fields& f) override;

private:
    Image* _icon = nullptr;
    Text* _countText = nullptr;
    Image* _completeMark = nullptr;
    const MaterialData* _matData = nullptr;
    ResourceType _material = ResourceType::Wood;
    int _requiredAmount = 0;
    int _lastCount = 0;
    TweenHandle _countAnimationTween;
};

}  // namespace islands
