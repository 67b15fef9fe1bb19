/*
 * Rebuilds a control hint each time it is enabled: the part of the current text up to the divider
 * is kept, and the localized action name is put behind it.
 */
#include "ui/DesktopControlsInfoTextElement.h"

#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace islands {

void DesktopControlsInfoTextElement::Describe(Fields& f) {
    f.Field("_itemName", _itemName);
    f.Field("_divider", _divider);
    f.Field("_addSpace", _addSpace);
}

Text* DesktopControlsInfoTextElement::TextComponent() {
    if (!_text) _text = GetComponent<Text>();
    return _text;
}

void DesktopControlsInfoTextElement::OnEnable() {
    Text* text = TextComponent();
    if (!text) {
        Log::Error("DesktopControlsInfoTextElement on '{}' has no Text.", GetObject().Path());
        return;
    }
    std::string t = text->String();
    // Up to the divider's first character, so enabling it again gives the same label.
    const std::size_t at = _divider.empty() ? std::string::npos : t.rfind(_divider);
    // In "E: Interact" the divider is at index 1, so "E:" is kept and then the space and the name
    // follow. Without a divider in the text, or with an empty one configured, nothing of the old
    // label is kept.
    t = at == std::string::npos ? std::string() : t.substr(0, at + 1);
    if (_addSpace) t += ' ';
    t += LocalizationManager::GetText(_itemName);
    text->SetString(std::move(t));
}

ISLANDS_REGISTER_COMPONENT(DesktopControlsInfoTextElement)

}  // namespace islands
