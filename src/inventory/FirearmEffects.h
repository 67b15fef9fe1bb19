#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace islands {

class Firearm;
class SoundPlayer;

// What a shot looks and sounds like: the report once per shot (a shotgun's pellets make one
// bang) with a muzzle flash for a moment, sparks where its first bullet struck, the model
// kicking back, and the reload sound when a reload starts.
class FirearmEffects final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

private:
    Routine HideFlash();
    SoundPlayer* _shotSound = nullptr;
    SoundPlayer* _reloadSound = nullptr;
    Object* _muzzleFlash = nullptr;
    Object* _impact = nullptr;
    Object* _model = nullptr;
    float _recoil = 0.04f;
    float _flashTime = 0.06f;
    RoutineHandle _flashRoutine;
    std::int64_t _lastShotFrame = -1;
    std::int64_t _lastImpactFrame = -1;
    glm::vec3 _modelRest{0.0f};
    ScopedSubscription _shot;
    ScopedSubscription _reload;
};

}  // namespace islands
