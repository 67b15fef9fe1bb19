#include "ui/DebugText.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace islands {

void DebugText::Describe(Fields& f) {
    f.Field("_text", _text);
}

void DebugText::Awake() {
    RegisterIfFirst();
}

void DebugText::AddText(const std::string& text) {
    _frameText += text;
    _frameText += '\n';
}

// After every Update, so it shows all the lines of the frame just run.
void DebugText::LateUpdate() {
    if (_text) _text->SetString(_frameText);
    _frameText.clear();
}

ISLANDS_REGISTER_COMPONENT(DebugText)

}  // namespace islands
