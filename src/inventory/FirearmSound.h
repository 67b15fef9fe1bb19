#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>

namespace islands {

class Firearm;
class SoundPlayer;

// A gun's report: its sound once per shot (a shotgun's pellets make one bang), and the reload
// sound when a reload starts.
class FirearmSound final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;

private:
    SoundPlayer* _shotSound = nullptr;
    SoundPlayer* _reloadSound = nullptr;
    std::int64_t _lastShotFrame = -1;
    ScopedSubscription _shot;
    ScopedSubscription _reload;
};

}  // namespace islands
