/*
 * Carries a gun from trigger to damage. A press, or Update() while the trigger is held, enters
 * FireDue(), which works out the shots owed by the game clock; each takes a round, then FireOne()
 * aims it and FirePellet() casts the ray, deals the damage and raises the event. Reload() sets a
 * flag that blocks firing until its routine has refilled the magazine. Listeners run in the middle
 * of all this and may release the trigger or disable the gun, so that state is read again after
 * them.
 */
#include "platform/fps/Firearm.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/fps/AimRay.h"
#include "platform/fps/DamageHandler.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/HeadHitbox.h"
#include "platform/fps/SharedAmmoPool.h"
#include "platform/physics/Collider.h"
#include "platform/render/AimState.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace islands {
namespace {

// A very fast gun at a low frame rate still keeps its rate, up to this many shots a frame.
constexpr int MaxShotsPerFrame = 8;
// Frame times add up in floats; a shot due within this much of now is due.
constexpr double DueSlack = 1e-6;

}  // namespace

void Firearm::Describe(Fields& f) {
    f.Field("_damage", _damage);
    f.Field("_fireInterval", _fireInterval);
    f.Field("_automatic", _automatic);
    f.Field("_range", _range);
    f.Field("_pellets", _pellets);
    f.Field("_spread", _spread);
    f.Field("_endlessReserve", _endlessReserve);
    f.Field("_hitLayers", _hitLayers);
    f.Field("_hitTriggers", _hitTriggers);
    f.Field("_magazineSize", _magazineSize, Fields::Range::NonNegative());
    f.Field("_magazine", _magazine, Fields::Range::NonNegative());
    f.Field("_reloadTime", _reloadTime);
    f.Field("_autoReload", _autoReload);
    f.Field("_triggerFromInput", _triggerFromInput);
    f.Field("_ammoPool", _ammoPool);
    f.Operation("TriggerPress", [this] { TriggerPress(); });
    f.Operation("TriggerRelease", [this] { TriggerRelease(); });
    f.Operation("Reload", [this] { Reload(); });
    f.OperationFloat("SetDamage", [this](float damage) { SetDamage(damage); });
}

// Replaces unusable authored values once, so the firing code can calculate without checking them.
// The comparisons are negated because every comparison with NaN is false, which sends NaN to the
// fallback too.
void Firearm::Awake() {
    const std::string where = "Firearm on '" + GetObject().Path() + "'";
    if (!(_fireInterval >= 0.0f) || !std::isfinite(_fireInterval)) {
        Log::Error("{}: the fire interval must be 0 or more, using 0.25", where);
        _fireInterval = 0.25f;
    }
    if (!(_range > 0.0f)) {
        Log::Error("{}: the range must be positive, using 100", where);
        _range = 100.0f;
    }
    if (!(_reloadTime >= 0.0f) || !std::isfinite(_reloadTime)) {
        Log::Error("{}: the reload time must be 0 or more, using 0", where);
        _reloadTime = 0.0f;
    }
    if (!(_damage >= 0.0f) || !std::isfinite(_damage)) {
        Log::Error("{}: the damage must be 0 or more, using 0", where);
        _damage = 0.0f;
    }
    if (_pellets < 1) {
        Log::Error("{}: a shot needs at least one pellet, using 1", where);
        _pellets = 1;
    }
    if (!(_spread >= 0.0f && _spread < 90.0f)) {
        Log::Error("{}: the spread must be 0 to 90 degrees, using 0", where);
        _spread = 0.0f;
    }
    if (_magazineSize < 0) {
        Log::Error("{}: the magazine size must not be negative", where);
        _magazineSize = 0;
    }
    // Must follow the size check, since std::clamp needs a lower bound no greater than the upper.
    // A magazine authored with 12 rounds and a size of 8 starts with 8.
    _magazine = std::clamp(_magazine, 0, _magazineSize);
    // An authored pool takes precedence over one on the same object.
    if (!_ammoPool) _ammoPool = GetComponent<SharedAmmoPool>();
    if (!_hitLayers.empty()) _mask = AimRay::MaskOf(GetEngine(), _hitLayers, where);
}

void Firearm::OnDisable() {
    _triggerHeld = false;
    // Works although the component is going inactive, because SetAiming() checks that only when
    // aiming is switched on.
    SetAiming(false);
    if (_reloading) {
        // Routines only stop by themselves when the object goes inactive, not the component.
        StopRoutine(_reloadRoutine);
        _reloading = false;
    }
}

FpsCharacter* Firearm::Wielder() const {
    return GetObject().GetComponentInParent<FpsCharacter>();
}

int Firearm::ReserveAmmo() const {
    if (_ammoPool) return _ammoPool->CurrentAmmo();
    // An endless reserve reports a full magazine's worth, enough to pass the reserve check in
    // Reload(); this number is never counted down.
    return _endlessReserve ? _magazineSize : 0;
}

void Firearm::SetDamage(float damage) {
    if (!(damage >= 0.0f) || !std::isfinite(damage)) {
        Log::Error("Firearm on '{}': the damage must be 0 or more, got {}", GetObject().Path(),
                   damage);
        return;
    }
    _damage = damage;
}

void Firearm::TriggerPress() {
    // A repeated press without a release is dropped; otherwise it would clear _firedThisPress and
    // let a semi-automatic gun fire again.
    if (_triggerHeld || !IsActiveAndEnabled()) return;
    _triggerHeld = true;
    _firedThisPress = false;
    // The trigger stays held and _firedThisPress stays false, so Update() fires the shot once the
    // reload ends, even for a semi-automatic gun.
    if (_magazineSize > 0 && _magazine == 0 && _autoReload) {
        Reload();
        return;
    }
    FireDue();
}

void Firearm::TriggerRelease() {
    _triggerHeld = false;
}

void Firearm::SetAiming(bool aiming) {
    if (aiming && !IsActiveAndEnabled()) return;
    if (aiming == _aiming) return;
    _aiming = aiming;
    AimingChangedEvent.Raise(aiming);
}

void Firearm::Update() {
    // A semi-automatic press made before the interval is over stays pending here until its one
    // shot has gone.
    if (_triggerHeld && (_automatic || !_firedThisPress)) FireDue();
    ReportAim();
}

void Firearm::ReportAim() {
    // A tool that pulls its own trigger knows better what it can work on, and says so itself.
    if (!_triggerFromInput) return;
    FpsCharacter* wielder = Wielder();
    if (!wielder || wielder != FpsCharacter::LocalPlayer() || !wielder->IsAlive()) return;
    const FirstPersonCamera* camera = wielder->Camera();
    if (!camera) return;
    const Transform& eye = camera->GetTransform();
    // Uses the range, mask and trigger setting of FirePellet(), so the report agrees with what a
    // shot without spread would strike.
    const QueryTriggers triggers = _hitTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    RaycastHit hit;
    if (AimRay::Cast(GetEngine(), eye.Position(), eye.Forward(), _range, _mask, triggers,
                     &wielder->GetObject(), hit) &&
        hit.collider->GetObject().GetComponentInParent<DamageHandler>()) {
        GetEngine().Service<AimState>().ReportOnTarget();
    }
}

bool Firearm::ReadyToFire() const {
    if (_reloading || !IsActiveAndEnabled()) return false;
    const FpsCharacter* wielder = Wielder();
    // A gun without a wielder can fire; a dead wielder cannot.
    return !wielder || wielder->IsAlive();
}

void Firearm::FireDue() {
    const Time& time = GetEngine().GetTime();
    const double now = time.GameTime();
    // Held fire keeps its cadence across frames; a shot that waited longer than a frame (a
    // fresh press after a pause) starts the count again from now.
    if (_nextShotTime < now - time.DeltaTime() - DueSlack) _nextShotTime = now;
    // At an interval of 0.05 s, with the next shot due at 1.05 and a 0.125 s frame ending at
    // 1.125, the shots due at 1.05 and 1.10 go now and 1.15 waits.
    for (int shots = 0; shots < MaxShotsPerFrame && _nextShotTime <= now + DueSlack; ++shots) {
        // Asked again for each shot, since a listener to the previous one may have started a
        // reload or disabled the gun. It comes before TakeRound() so that a refused shot costs no
        // round.
        if (!ReadyToFire()) return;
        if (!TakeRound()) {
            if (_magazineSize > 0 && _autoReload) Reload();
            return;
        }
        _firedThisPress = true;
        // Counts from the time the shot was due, not from now, so that frame timing does not slow
        // the rate. It is set before FireOne(), whose listeners may call back into the trigger.
        _nextShotTime += _fireInterval;
        FireOne();
        // With an interval of 0 the due time never moves on, so without this return a held trigger
        // would fire the full cap each frame instead of one shot.
        if (!_automatic || !_triggerHeld || _fireInterval <= 0.0f) return;
    }
}

bool Firearm::TakeRound() {
    if (_magazineSize > 0) {
        if (_magazine <= 0) return false;
        SetMagazine(_magazine - 1);
        return true;
    }
    if (!_ammoPool) return true;
    // One round pays for the whole shot, however many pellets it has.
    return _ammoPool->Remove(1) == 1;
}

void Firearm::FireOne() {
    FpsCharacter* wielder = Wielder();
    const FirstPersonCamera* camera = wielder ? wielder->Camera() : nullptr;
    // A wielder without a camera falls back to the gun's own transform, just as no wielder does.
    const Transform& eye = camera ? camera->GetTransform() : GetTransform();
    const glm::vec3 aim = eye.Forward();
    // Draws no random numbers when there is no spread, so such a gun leaves the engine's shared
    // sequence untouched.
    if (_pellets == 1 || _spread <= 0.0f) {
        for (int i = 0; i < _pellets; ++i) FirePellet(eye.Position(), aim);
        return;
    }
    Random& random = GetEngine().GetRandom();
    const glm::vec3 up = eye.Up();
    for (int i = 0; i < _pellets; ++i) {
        // A pellet leaves within a cone around the aim: tilt by up to the spread, then turn
        // the tilt about the aim.
        const float tilt = glm::radians(random.Range(0.0f, _spread));
        const float roll = random.Range(0.0f, glm::two_pi<float>());
        // The up axis is at right angles to the aim, so the tilt is the full angle off the aim,
        // and the roll keeps it. A tilt of 5 degrees rolled by 90 stays 5 degrees off, but moves
        // from beside the aim to above or below it.
        const glm::vec3 tilted = glm::angleAxis(tilt, up) * aim;
        FirePellet(eye.Position(), glm::normalize(glm::angleAxis(roll, aim) * tilted));
    }
}

void Firearm::FirePellet(const glm::vec3& origin, const glm::vec3& direction) {
    Shot shot;
    FpsCharacter* wielder = Wielder();
    shot.origin = origin;
    shot.direction = direction;
    // Ignoring the whole character also skips the gun, which sits below it in the hierarchy.
    const Object* shooter = wielder ? &wielder->GetObject() : &GetObject();
    const QueryTriggers triggers = _hitTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    shot.hit = AimRay::Cast(GetEngine(), shot.origin, shot.direction, _range, _mask, triggers,
                            shooter, shot.hitInfo);
    if (shot.hit) {
        Object& struck = shot.hitInfo.collider->GetObject();
        const HeadHitbox* head =
            HeadHitbox::Struck(struck, shot.origin, shot.direction, shot.hitInfo.point);
        shot.critical = head != nullptr;
        shot.target = struck.GetComponentInParent<DamageHandler>();
        if (shot.target) {
            // Damage 10 with a head multiplier of 2 deals 20. Without a handler the damage stays
            // 0, though hit and critical are still filled in.
            shot.damage = _damage * (head ? head->DamageMultiplier() : 1.0f);
            Object* source = wielder ? &wielder->GetObject() : &GetObject();
            shot.target->AddDamage(shot.damage, shot.critical, source);
            // Only the local player's hits reach the crosshair, and a hit for 0 damage is not
            // reported.
            if (wielder && wielder == FpsCharacter::LocalPlayer() && shot.damage > 0.0f)
                GetEngine().Service<AimState>().ReportHit(shot.critical);
        }
    }
    // Raised for misses too, and after the damage is dealt, so listeners find the target already
    // hurt.
    ShotFiredEvent.Raise(shot);
}

void Firearm::SetMagazine(int rounds) {
    if (rounds == _magazine) return;
    _magazine = rounds;
    MagazineChangedEvent.Raise(rounds);
}

bool Firearm::Reload() {
    if (_reloading || _magazineSize <= 0 || _magazine >= _magazineSize || ReserveAmmo() <= 0 ||
        !IsActiveAndEnabled()) {
        return false;
    }
    // Set before the event, so a listener that calls Reload() again is refused.
    _reloading = true;
    ReloadEvent.Raise();
    // A listener may have put the gun away, which cancels the reload.
    if (_reloading) _reloadRoutine = StartRoutine(ReloadAfterDelay());
    return true;
}

Routine Firearm::ReloadAfterDelay() {
    co_await Wait::Seconds(_reloadTime);
    // Cleared before the magazine changes, so a listener to that change finds the gun ready. A
    // trigger still held is picked up by the next Update().
    _reloading = false;
    _reloadRoutine = {};
    // The pool is read at the end: rounds spent elsewhere meanwhile are not in the magazine.
    const int wanted = _magazineSize - _magazine;
    // With 3 of 8 rounds left it wants 5; a pool that can give only 2 leaves the magazine at 5.
    const int taken = _ammoPool ? _ammoPool->Remove(wanted) : (_endlessReserve ? wanted : 0);
    SetMagazine(_magazine + taken);
}

ISLANDS_REGISTER_COMPONENT(Firearm)

}  // namespace islands
