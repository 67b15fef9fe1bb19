#pragma once

#include "platform/core/Component.h"

namespace islands {

class Text;

/// The countdown notice before a timed ad: "Ad in 3...", 2, 1, then 0 on the frame the
/// countdown ends; it hides itself `_hideDelay` seconds later. Game time: it stands still
/// while the game is paused.
class AdNotificationBlock final : public Component {
public:
    void Describe(Fields& f) override;
    void Update() override;

    void Show(int showTime);
    void UpdateText(float time);

    bool IsCounting() const { return _isActive; }
    float TimeLeft() const { return _timer; }

private:
    Routine Hide(float delay);

    Text* _notificationText = nullptr;
    float _hideDelay = 1.0f;
    float _timer = 0.0f;
    bool _isActive = false;
};

}  // namespace islands
