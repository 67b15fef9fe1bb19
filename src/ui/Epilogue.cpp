/*
 * Counts distinct finished conversations and, when enough are reached, shows the epilogue panel
 * after a delay.
 */
#include "ui/Epilogue.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/ManagerUI.h"

#include <algorithm>

namespace islands {

void Epilogue::Describe(Fields& f) {
    f.Field("_charactersCount", _charactersCount);
    f.Field("_endDelay", _endDelay);
    f.OperationInt("OnDialogueEnd", [this](int id) { OnDialogueEnd(id); });
}

void Epilogue::OnDialogueEnd(int id) {
    // Repeats do not count: with a count of 3, the ids 4, 4, 7, 9 reach the end at 9.
    if (_isEnd || std::find(_ids.begin(), _ids.end(), id) != _ids.end()) return;
    _ids.push_back(id);
    if (static_cast<int>(_ids.size()) < _charactersCount) return;
    // Set before the delay starts, so a conversation ending during the wait cannot start a second
    // routine.
    _isEnd = true;
    StartRoutine(ShowAfterDelay());
}

Routine Epilogue::ShowAfterDelay() {
    co_await Wait::Seconds(_endDelay);
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowEpiloguePanel();
}

ISLANDS_REGISTER_COMPONENT(Epilogue)

}  // namespace islands
