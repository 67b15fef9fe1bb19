#include "ui/EpiloguePanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

namespace {
void Show(const Ref<Object>& object, bool show) {
    if (Object* o = object.Get()) o->SetActive(show);
}
}  // namespace

void EpiloguePanel::Describe(Fields& f) {
    f.Field("_text", _text);
    f.Field("_textDelay", _textDelay);
    f.Field("_textSmall", _textSmall);
    f.Field("_smallTextDelay", _smallTextDelay);
    f.Field("_final", _final);
    f.Field("_epilogue", _epilogue);
}

void EpiloguePanel::OnEnable() {
    StopAllRoutines();
    Show(_text, false);
    Show(_textSmall, false);
    Show(_final, false);
    StartRoutine(TextRoutine());
}

bool EpiloguePanel::IsFinished() const {
    const Object* last = _final.Get();
    return IsActiveAndEnabled() && last && last->ActiveSelf();
}

Routine EpiloguePanel::TextRoutine() {
    Show(_text, true);
    co_await Wait::Seconds(_textDelay);
    Show(_textSmall, true);
    co_await Wait::Seconds(_smallTextDelay);
    Show(_final, true);
    Show(_epilogue, false);
}

ISLANDS_REGISTER_COMPONENT(EpiloguePanel)

}  // namespace islands
