#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class Button;
class Object;
class Text;

/// The house ad on screen: a full-screen panel shown while the ads service has an ad up,
/// with its countdown and, once that is over, the close button.
class AdPanel final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void Update() override;

    /// The close button, shown once the ad may be closed.
    Button* CloseButton() const { return _closeButton; }
    /// Whether its panel is up (an ad is on screen).
    bool IsShowing() const;

private:
    void OnClose();

    Ref<Object> _panel;
    Text* _countdownText = nullptr;
    Button* _closeButton = nullptr;
};

}  // namespace islands
