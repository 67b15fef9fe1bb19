#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace islands {

/// A trigger volume that runs an authored action when a body with its tag enters: on every
/// such entry, or only the first when it is one-time.
class TriggerAction final : public Component {
public:
    bool IsUsed() const { return _isUsed; }

    void Describe(Fields& f) override;
    void OnTriggerEnter(Object& other) override;

private:
    bool _isOneTime = true;
    std::string _targetTag = "Player";
    std::vector<ActionCall> _action;
    bool _isUsed = false;
};

}  // namespace islands
