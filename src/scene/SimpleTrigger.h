#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace islands {

/// A trigger volume that runs authored actions when a body with one of its tags enters or
/// leaves.
class SimpleTrigger final : public Component {
public:
    void Describe(Fields& f) override;
    void OnTriggerEnter(Object& other) override;
    void OnTriggerExit(Object& other) override;

private:
    bool Matches(const Object& other) const;

    std::vector<std::string> _targetTags;
    std::vector<ActionCall> _enterAction;
    std::vector<ActionCall> _exitAction;
};

}  // namespace islands
