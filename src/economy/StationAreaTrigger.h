#pragma once

#include "platform/core/Component.h"

namespace islands {

class SoundPlayer;

/// Swaps the ambience 2 seconds after the player enters or leaves a station area, crossing
/// the two over `_fadeSeconds` of real time (0 cuts).
class StationAreaTrigger final : public Component {
public:
    static constexpr float Delay = 2.0f;

    void Describe(Fields& f) override;
    void OnTriggerEnter(Object& other) override;
    void OnTriggerExit(Object& other) override;

private:
    Routine Swap(bool toStation);

    SoundPlayer* _defaultSound = nullptr;
    SoundPlayer* _stationSound = nullptr;
    float _fadeSeconds = 0.0f;
};

}  // namespace islands
