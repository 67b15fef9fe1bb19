#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <glm/glm.hpp>
#include <string>

namespace islands {

class Image;
class MaterialData;
class Sprite;
class Text;

/// One demand on a receiver's panel or the HUD: icon, "count/required" counting smoothly,
/// and a mark that shows a cross until the count reaches the requirement, then a tick. A view
/// whose two numbers mean something else than received against asked names them with a format
/// from the text table ("{0} carried / {1} to go"), where "{0}" is the count and "{1}" the other.
/// A view that hides when met (a receiver's own board) leaves once its count has got there.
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

    /// The count text for `count` against `required` in this view's format.
    std::string CountText(int count, int required) const;

private:
    Image* _icon = nullptr;
    Text* _countText = nullptr;
    Image* _completeMark = nullptr;
    const Sprite* _metMark = nullptr;
    const Sprite* _unmetMark = nullptr;
    std::string _format;  // a text table name; empty is "count/required"
    bool _hideWhenMet = false;
    const MaterialData* _matData = nullptr;
    ResourceType _material = ResourceType::Wood;
    int _requiredAmount = 0;
    int _lastCount = 0;
    TweenHandle _countAnimationTween;
};

}  // namespace islands
