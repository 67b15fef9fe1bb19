#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class Button;

/// Opens an authored web address when the button on its object is clicked.
class OpenUrlButton final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;

    void OnClick();
    Button* Btn();

private:
    std::string _url;
    Button* _btn = nullptr;
};

}  // namespace islands
