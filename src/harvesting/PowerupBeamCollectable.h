#pragma once

#include "platform/core/Component.h"

namespace islands {

class DialogueSystemTrigger;
class ResourceTransferAnimView;

/// A beam charge lying in the world. The player walking into it sends it flying to the
/// player; on arrival it is one charge more, and the first charge ever collected unlocks the
/// beam button and starts the conversation of the trigger on its object. The I key starts
/// that conversation at any time (a debug key).
class PowerupBeamCollectable final : public Component {
public:
    void OnCollected();
    void OnUsed();
    ResourceTransferAnimView* TransferAnim();
    DialogueSystemTrigger* DialogueTrigger();

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Object& other) override;

private:
    void FireDialogue();

    ResourceTransferAnimView* _transferAnim = nullptr;
    DialogueSystemTrigger* _dialogueTrigger = nullptr;
    float _flightTime = 0.5f;
    bool _flying = false;
};

}  // namespace islands
