#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Physics.h"

#include <memory>
#include <string>
#include <vector>

namespace islands {

class DamageHandler;
class FpsCharacter;
class SharedAmmoPool;

/// A gun on a wieldable item: a trigger, an aim switch, and hitscan shots along the wielder's
/// camera (or, without a wielder, this object's forward axis) that damage the DamageHandler on
/// the struck object or up its parents. A hit on a HeadHitbox is critical.
///
/// Ammunition: with a magazine (size above 0) each shot takes a round from it and a reload
/// (game time) refills it from the SharedAmmoPool, which is the reserve; with a magazine size
/// of 0 each shot takes its round straight from the pool. A firearm without a pool and without
/// a magazine fires without ammunition (a tool such as the vacuum). Shots come at most once per
/// fire interval; an automatic firearm repeats while the trigger is held, a semi-automatic one
/// fires once per press. A magazine with an endless reserve reloads without a pool (a sidearm
/// that never runs dry, only pauses to reload).
///
/// One shot may be several pellets (a shotgun): each its own ray, turned off the aim by up to
/// the spread angle, each dealing the damage; they come from the engine's Random, so a seeded
/// run replays its spread.
class Firearm final : public Component {
public:
    /// What one shot (one pellet of it) did.
    struct Shot {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        bool hit = false;
        RaycastHit hitInfo;
        bool critical = false;
        /// The handler that took the damage (valid while the event is raised), or none.
        DamageHandler* target = nullptr;
        /// The damage dealt; 0 on a miss or on something that cannot be hurt.
        float damage = 0.0f;
    };

    void Describe(Fields& f) override;

    /// Pulls the trigger: fires at once when it may, and keeps firing (automatic) or fires
    /// once (semi-automatic) as the interval allows while held; a trigger still held when a
    /// reload ends fires then. On an empty magazine it starts a reload instead when the firearm
    /// reloads by itself. Ignored while disabled or inactive.
    void TriggerPress();
    void TriggerRelease();
    bool IsTriggerHeld() const { return _triggerHeld; }

    /// Raises AimingChangedEvent when it changed; aiming needs an active, enabled firearm.
    void SetAiming(bool aiming);
    bool IsAiming() const { return _aiming; }

    /// Starts a reload: after the reload time (game seconds) the magazine takes what it lacks
    /// from the pool. Returns false (and does nothing) while reloading, with a full magazine, an
    /// empty pool, no magazine, or when inactive. Raises ReloadEvent when it starts.
    bool Reload();
    bool IsReloading() const { return _reloading; }

    int Magazine() const { return _magazine; }
    int MagazineSize() const { return _magazineSize; }
    /// Rounds in the pool; 0 without one.
    int ReserveAmmo() const;
    SharedAmmoPool* AmmoPool() const { return _ammoPool; }

    float Damage() const { return _damage; }
    int Pellets() const { return _pellets; }
    float SpreadDegrees() const { return _spread; }
    bool HasEndlessReserve() const { return _endlessReserve; }
    /// Damage per shot (an upgrade sets it); a negative or non-finite value is logged and skipped.
    void SetDamage(float damage);
    float FireInterval() const { return _fireInterval; }
    bool IsAutomatic() const { return _automatic; }
    float Range() const { return _range; }
    LayerMask HitMask() const { return _mask; }
    void SetHitMask(LayerMask mask) { _mask = mask; }
    /// Whether the player's fire button pulls this trigger; a tool that pulls its own turns it off.
    bool TriggerFromInput() const { return _triggerFromInput; }

    /// The character holding it: the first one up its parents, or none.
    FpsCharacter* Wielder() const;

    /// Raised for each pellet of a shot.
    Event<const Shot&> ShotFiredEvent;
    /// Raised when a reload starts.
    Event<> ReloadEvent;
    /// The rounds in the magazine, whenever they change.
    Event<int> MagazineChangedEvent;
    Event<bool> AimingChangedEvent;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool ReadyToFire() const;
    void FireDue();
    bool TakeRound();
    void FireOne();
    void FirePellet(const glm::vec3& origin, const glm::vec3& direction);
    /// Tells the crosshair whether the player's weapon reaches something it can hurt.
    void ReportAim();
    void SetMagazine(int rounds);
    Routine ReloadAfterDelay();

    float _damage = 10.0f;
    float _fireInterval = 0.25f;
    bool _automatic = false;
    float _range = 100.0f;
    int _pellets = 1;
    float _spread = 0.0f;
    bool _endlessReserve = false;
    std::vector<std::string> _hitLayers;
    bool _hitTriggers = false;
    int _magazineSize = 0;
    int _magazine = 0;
    float _reloadTime = 1.5f;
    bool _autoReload = true;
    bool _triggerFromInput = true;
    SharedAmmoPool* _ammoPool = nullptr;

    LayerMask _mask = AllLayers;
    bool _triggerHeld = false;
    bool _firedThisPress = false;
    bool _aiming = false;
    bool _reloading = false;
    RoutineHandle _reloadRoutine;
    double _nextShotTime = 0.0;
};

}  // namespace islands
