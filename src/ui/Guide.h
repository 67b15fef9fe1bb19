#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

/// One step of the tutorial chain. Exactly the step whose index is the stored guide index is
/// shown; completing it stores the next index, and the next step shows itself. The stored
/// index picks the tutorial up where it stopped after a restart.
class Guide final : public Component {
public:
    using EventList = std::vector<ActionCall>;

    /// Raised with the index of the step just completed.
    static Event<int>& GuideCompleteEvent();

    void Init();
    void Disable();
    /// Bound in content to the end of the step's conversation.
    void OnDialogueEnds();
    /// Completes the step when it is the current one; otherwise ignored.
    void OnComplete();
    int Index() const { return _index; }

    void Describe(Fields& f) override;
    void Start() override;

private:
    void OnOtherCompleted(int index);
    static void InvokeAll(const std::vector<EventList>& lists);

    int _index = 0;
    bool _completeOnDialogueEnd = false;
    Ref<Object> _view;
    std::vector<EventList> _initialEvents;
    std::vector<EventList> _dialogueEndEvents;
    std::vector<EventList> _completeEvents;
    bool _isSubscribed = false;
    ScopedSubscription _otherCompleted;
};

}  // namespace islands
