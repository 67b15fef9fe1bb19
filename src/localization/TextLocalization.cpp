/*
 * Looks up a named text, upper-cases it if asked and puts it into the Text component on the same
 * object. This runs at each enable, and UpdateView can also be called directly.
 */
#include "localization/TextLocalization.h"

#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"

namespace islands {

void TextLocalization::Describe(Fields& f) {
    f.Field("_itemName", _itemName);
    f.Field("_isUpperCase", _isUpperCase);
}

void TextLocalization::OnEnable() {
    UpdateView();
}

Text* TextLocalization::TextComponent() {
    if (!_textUI) _textUI = GetComponent<Text>();
    return _textUI;
}

void TextLocalization::UpdateView() {
    Text* text = TextComponent();
    if (!text) {
        Log::Error("TextLocalization on '{}' has no Text to fill.", GetObject().Path());
        return;
    }
    std::string s = LocalizationManager::GetText(_itemName);
    // The language is passed along because case rules differ: the capital of "i" is dotted in
    // Turkish. A name missing from the table is upper-cased too, since GetText returns the name
    // itself.
    if (_isUpperCase) s = ToUpper(s, LocalizationManager::Language());
    text->SetString(std::move(s));
}

ISLANDS_REGISTER_COMPONENT(TextLocalization)

}  // namespace islands
