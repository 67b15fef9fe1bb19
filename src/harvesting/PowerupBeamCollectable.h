#pragma once

#include "platform/core/Component.h"

namespace islands {

class ResourceTransferAnimView;

/// A beam charge lying in the world. The player walking into it sends it flying to the
/// player; on arrival it is one charge more, and the first charge ever collected unlocks the
/// beam button. Its introductory conversation joins with the dialogue system.
class PowerupBeamCollectable final : public Component {
public:
    void OnCollected();
    void OnUsed();
    ResourceTransferAnimView* TransferAnim();

    void Describe(Fields& f) override;
    void Start() override;
    void OnTriggerEnter(Object& other) override;

private:
    ResourceTransferAnimView* _transferAnim = nullptr;
    float _flightTime = 0.5f;
    bool _flying = false;
};

}  // namespace islands
