/*
 * Runs one step of a chain that is ordered by a single stored index. At start a step compares its
 * own index with the stored one, and shows itself with its initial events or hides. Completion
 * stores the next index, runs the step's events and raises a shared event, which wakes the waiting
 * step whose turn has come.
 */
#include "ui/Guide.h"

#include "core/PlayerData.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/PerRun.h"

namespace islands {

namespace {
PerRun<Event<int>> g_guideComplete;
}  // namespace

Event<int>& Guide::GuideCompleteEvent() {
    return g_guideComplete.Get();
}

void Guide::Describe(Fields& f) {
    f.Field("_index", _index);
    f.Field("_completeOnDialogueEnd", _completeOnDialogueEnd);
    f.Field("_view", _view);
    f.Field("_initialEvents", _initialEvents);
    f.Field("_dialogueEndEvents", _dialogueEndEvents);
    f.Field("_completeEvents", _completeEvents);
    f.Operation("OnDialogueEnds", [this] { OnDialogueEnds(); });
    f.Operation("OnComplete", [this] { OnComplete(); });
}

void Guide::InvokeAll(const std::vector<EventList>& lists) {
    for (const EventList& list : lists) ActionCall::InvokeAll(list);
}

void Guide::Start() {
    const int stored = PlayerData::GuideIndex();
    if (_index == stored) {
        Init();
    } else {
        Disable();
    }
    // Only steps still ahead listen; the current step and those behind it have nothing to wait
    // for.
    if (stored < _index) {
        _otherCompleted = GuideCompleteEvent().SubscribeScoped(
            LifeToken(), [this](int index) { OnOtherCompleted(index); });
        _isSubscribed = true;
    }
}

void Guide::Init() {
    GetObject().SetActive(true);
    InvokeAll(_initialEvents);
}

void Guide::Disable() {
    GetObject().SetActive(false);
}

void Guide::OnDialogueEnds() {
    if (Object* view = _view.Get()) view->SetActive(false);
    InvokeAll(_dialogueEndEvents);
    if (_completeOnDialogueEnd) OnComplete();
}

void Guide::OnComplete() {
    // The stored index moves on just below, so a repeated call stops here and the events run once.
    if (_index != PlayerData::GuideIndex()) return;
    SettingsStore::Batch step(GetEngine().GetSettings(), "guide");
    // Stored before the event is raised, because listeners compare themselves with the stored
    // index.
    PlayerData::SetGuideIndex(_index + 1);
    InvokeAll(_completeEvents);
    GuideCompleteEvent().Raise(_index);
    Disable();
}

void Guide::OnOtherCompleted(int index) {
    // After step 2 completes the stored index is 3: step 3 shows itself, while step 4 keeps
    // waiting.
    if (index < _index && _index == PlayerData::GuideIndex()) Init();
}

ISLANDS_REGISTER_COMPONENT(Guide)

}  // namespace islands
