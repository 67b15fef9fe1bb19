#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>

namespace islands {

class Firearm;
class FpsCharacter;

/// The player's hands on the selected firearm, on the character: the "Fire" binding pulls and
/// releases the trigger (of firearms that take it from input), "Aim" aims while held (or
/// toggles, when authored so), "Reload" reloads. Only while the character is alive and has the
/// input focus; losing either, or switching weapons, lets go of the trigger and stops aiming.
class FirearmInput final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// The firearm in the character's hands, or none.
    Firearm* Held() const;
    /// A touch fire button's tap: one pull of the selected firearm's trigger, as a key tap
    /// of the "Fire" binding would be (not for tools that pull their own trigger).
    void TapTrigger();

private:
    Firearm* Selected() const;
    void LetGo();

    bool _aimToggle = false;
    FpsCharacter* _character = nullptr;
    Ref<Firearm> _held;
    ScopedSubscription _focusSubscription;
    ScopedSubscription _bindingsSubscription;
};

}  // namespace islands
