#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <string>

namespace islands {

class Image;
class MaterialData;
class Text;

/// One demand on a receiver's panel or the HUD: icon, "count/required" counting smoothly,
/// and a mark that turns green once the count reaches the requirement. A view whose two
/// numbers mean something else than received against asked names them with a format from
/// the text table ("{0} carried / {1} to go"), where "{0}" is the count and "{1}" the other.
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

    /// The count text for `count` against `required` in this view's format.
    std::string CountText(int count, int required) const;

private:
    Image* _icon = nullptr;
    Text* _countText = nullptr;
    Image* _completeMark = nullptr;
    std::string _format;  // a text table name; empty is "count/required"
    const MaterialData* _matData = nullptr;
    ResourceType _material = ResourceType::Wood;
    int _requiredAmount = 0;
    int _lastCount = 0;
    TweenHandle _countAnimationTween;
};

}  // namespace islands
