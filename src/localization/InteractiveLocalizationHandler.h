#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class InteractiveObject;

/// Gives the interactive object on its object a tooltip in the player's language.
class InteractiveLocalizationHandler final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;

    InteractiveObject* IntObject();

private:
    std::string _tooltipNameKey;
    std::string _tooltipActionKey;
    InteractiveObject* _intObject = nullptr;
};

}  // namespace islands
