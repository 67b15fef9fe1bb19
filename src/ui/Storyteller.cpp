/*
 * Keeps one stored flag per storyteller index and shows the mark while that flag is unset. Start
 * reads the flag; the end of the conversation sets it, hides the mark and reports to analytics.
 */
#include "ui/Storyteller.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/settings/SettingsStore.h"
#include "services/AnalyticManager.h"

#include <string>

namespace islands {

namespace {
std::string StoredKey(int index) {
    // The index is part of the saved key: 3 gives "Storyteller_3". Renumbering a character
    // detaches it from its flag, and two with the same index share one.
    return "Storyteller_" + std::to_string(index);
}
}  // namespace

bool Storyteller::IsUsed(int index) {
    return Engine::Current().GetSettings().GetBool(StoredKey(index));
}

void Storyteller::SetUsed(int index) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(StoredKey(index), 1);
    settings.Save("story flag");
}

void Storyteller::Describe(Fields& f) {
    f.Field("_index", _index);
    f.Field("_mark", _mark);
    f.Operation("OnDialogueEnd", [this] { OnDialogueEnd(); });
}

void Storyteller::Start() {
    if (Object* mark = _mark.Get()) mark->SetActive(!IsUsed(_index));
}

void Storyteller::OnDialogueEnd() {
    SetUsed(_index);
    if (Object* mark = _mark.Get()) mark->SetActive(false);
    AnalyticManager::SendStorytellerDialogueEnd(_index);
}

ISLANDS_REGISTER_COMPONENT(Storyteller)

}  // namespace islands
