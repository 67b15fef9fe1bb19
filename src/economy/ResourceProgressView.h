#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <glm/glm.hpp>

namespace islands {

class Image;
class MaterialData;
class Sprite;
class Text;

/// One demand on a receiver's panel or the HUD: icon, "count/required" counting smoothly,
/// and a mark that shows a cross until the count reaches the requirement, then a tick.
class ResourceProgressView final : public Component {
public:
    /// The mark's own colour when no tick or cross picture is given: soft, so neither reads
    /// as an alarm.
    static constexpr glm::vec4 MetColor{0.35f, 0.77f, 0.55f, 1.0f};
    static constexpr glm::vec4 UnmetColor{0.94f, 0.5f, 0.41f, 1.0f};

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
    const Sprite* _metMark = nullptr;
    const Sprite* _unmetMark = nullptr;
    const MaterialData* _matData = nullptr;
    ResourceType _material = ResourceType::Wood;
    int _requiredAmount = 0;
    int _lastCount = 0;
    TweenHandle _countAnimationTween;
};

}  // namespace islands
