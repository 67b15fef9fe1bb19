#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class Button;

/// Reports an authored analytics event when the button on its object is clicked.
class AnalyticButton final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnClick();
    Button* Btn();

private:
    std::string _eventName;
    std::string _paramName;
    std::string _paramValue;
    Button* _btn = nullptr;
};

}  // namespace islands
