/*
 * Shows one demand as an icon, a counting text and a met or unmet mark. Init binds the material
 * and draws the first numbers; later changes come through UpdateCountText, or through UpdateAll
 * when the requirement changes too. Both paths share one tween handle and the last count given,
 * which is where the next count-up begins. A view set to hide when met switches its object off, at
 * once in Init and otherwise when the tween completes.
 */
#include "economy/ResourceProgressView.h"

#include "economy/MaterialData.h"
#include "economy/ResourceManager.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace islands {

void ResourceProgressView::Describe(Fields& f) {
    f.Field("_icon", _icon);
    f.Field("_countText", _countText);
    f.Field("_completeMark", _completeMark);
    f.Field("_metMark", _metMark);
    f.Field("_unmetMark", _unmetMark);
    f.Field("_format", _format);
    f.Field("_hideWhenMet", _hideWhenMet);
}

std::string ResourceProgressView::CountText(int count, int required) const {
    if (_format.empty()) return fmt::format("{0}/{1}", count, required);
    return LocalizationManager::Format(_format, {std::to_string(count), std::to_string(required)});
}

void ResourceProgressView::Init(ResourceType material, int count, int requiredAmount) {
    _material = material;
    _requiredAmount = requiredAmount;
    ResourceManager* resources = ResourceManager::Instance();
    // Without a manager or data for the material, the icon keeps its present sprite and the
    // numbers still work.
    _matData = resources ? resources->GetMaterialData(material) : nullptr;
    if (_icon && _matData) _icon->SetSprite(_matData->Icon());
    // Start and end of the tween become equal, so the first display has nothing to count through.
    _lastCount = count;
    UpdateCountText(count);
    // Met before it was shown: nothing to count up to.
    if (_hideWhenMet && requiredAmount > 0 && count >= requiredAmount) {
        _countAnimationTween.Kill(false);
        SetEnable(false);
    }
}

void ResourceProgressView::UpdateCountText(int count) {
    // The old tween must stop before a new one starts, or both would write to the same text.
    _countAnimationTween.Kill(false);
    Text* text = _countText;
    const int required = _requiredAmount;
    // The tween's first step writes the start value, so an unchanged count shows at once.
    if (text) text->SetString(CountText(_lastCount, required));
    _countAnimationTween =
        GetEngine().Tweens().To<int>(_lastCount, count, 1.0f, [this, text, required](int v) {
            if (text) text->SetString(CountText(v, required));
        });
    _countAnimationTween.SetOwner(LifeToken());
    // This stores the goal, not the number on screen. If a count from 3 to 8 is interrupted by a
    // 10, the text continues from 8.
    _lastCount = count;
    // Only what is still asked stays on the board; a demand met leaves once its count is shown.
    if (_hideWhenMet && required > 0 && count >= required)
        _countAnimationTween.OnComplete([this] { SetEnable(false); });
    if (_completeMark) {
        // A requirement of zero counts as met here, while the hiding above asks for a requirement
        // greater than zero.
        const bool met = count >= _requiredAmount;
        if (const Sprite* picture = met ? _metMark : _unmetMark) {
            _completeMark->SetSprite(picture);
            // White leaves the picture's own colours untinted; the soft colours serve only a state
            // without a picture.
            _completeMark->SetColor(glm::vec4(1.0f));
        } else {
            _completeMark->SetColor(met ? MetColor : UnmetColor);
        }
    }
}

void ResourceProgressView::UpdateAll(int count, int required) {
    // Must be set first, because UpdateCountText reads it for the text, the mark and the hiding.
    _requiredAmount = required;
    UpdateCountText(count);
}

ISLANDS_REGISTER_COMPONENT(ResourceProgressView)

}  // namespace islands
