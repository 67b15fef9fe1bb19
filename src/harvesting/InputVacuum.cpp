/*
 * Drives the vacuum tool, which holds material sources with a beam. Update picks one of two modes
 * each frame: NormalRay holds a single ResourceImpactHandler, while PowerRay holds a list of
 * MaterialSource objects caught in a wide sweep. In both, a source gets OnHit once when it is
 * caught and OnRelease when the beam leaves it, and does its own draining in between. Death and
 * loss of focus arrive as events and end the normal beam's hold, because Update casts no rays in
 * those states.
 */
#include "harvesting/InputVacuum.h"

#include "harvesting/MaterialSource.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupBeamDamageHandler.h"
#include "harvesting/PowerupController.h"
#include "harvesting/ResourceImpactHandler.h"
#include "harvesting/VacuumLaserView.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/AimRay.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/Wieldable.h"
#include "platform/physics/Collider.h"
#include "platform/render/AimState.h"
#include "ui/ManagerUI.h"

#include <algorithm>

namespace islands {

void InputVacuum::Describe(Fields& f) {
    f.Field("_vacuumPower", _vacuumPower);
    f.Field("_muzzleTip", _muzzleTip);
    f.Field("_detectionDistance", _detectionDistance);
    f.Field("_resourceTag", _resourceTag);
    f.Field("_layerMask", _layerMask);
    f.Field("_powerupLayerMask", _powerupLayerMask);
    f.Field("_resourcesLayerMask", _resourcesLayerMask);
    f.Field("_powerRayRadius", _powerRayRadius);
    f.Field("_powerRayView", _powerRayView);
    f.Field("_laserView", _laserView);
    f.OperationFloat("SetVacuumPower", [this](float p) { SetVacuumPower(p); });
}

namespace {
// Looked up on each call, so the getters below follow the current character; null means no
// power-up bonus applies.
PowerupController* Powerups() {
    MyCharacter* character = MyCharacter::Instance();
    return character ? character->Powerups() : nullptr;
}
}  // namespace

float InputVacuum::VacuumPower() const {
    PowerupController* p = Powerups();
    // With the default 10 and a ratio of 2 this gives 20; without a controller the ratio is 1.
    return _vacuumPower * (p ? p->RayPowerRatio() : 1.0f);
}

float InputVacuum::DetectionDistance() const {
    PowerupController* p = Powerups();
    return _detectionDistance * (p ? p->RayDistanceRatio() : 1.0f);
}

bool InputVacuum::IsPowerup() const {
    PowerupController* p = Powerups();
    return p && p->IsRay();
}

Wieldable* InputVacuum::InventoryItem() {
    if (!_invItem) _invItem = GetComponent<Wieldable>();
    return _invItem;
}

void InputVacuum::Awake() {
    _firearm = GetComponent<Firearm>();
    if (_laserView && _muzzleTip) _laserView->Init(_muzzleTip->GetTransform());
    // The vacuum needs no fire button: the touch one hides while it is in hand.
    if (Wieldable* wieldable = InventoryItem()) {
        _selectedSubscription = wieldable->SelectedEvent.SubscribeScoped(LifeToken(), [] {
            if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowFireButton(false);
        });
        _deselectedSubscription = wieldable->DeselectedEvent.SubscribeScoped(LifeToken(), [] {
            if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowFireButton(true);
        });
    }
}

void InputVacuum::OnEnable() {
    FpsCharacter* wielder = _firearm ? _firearm->Wielder() : nullptr;
    _isPlayer = wielder && wielder == FpsCharacter::LocalPlayer();
    // The handler below runs only on a change, so the starting state has to be read here.
    _isAlive = wielder && wielder->IsAlive();
    if (wielder && wielder->Health()) {
        _aliveSubscription =
            wielder->Health()->AliveChangedEvent.SubscribeScoped(LifeToken(), [this](bool alive) {
                _isAlive = alive;
                if (!alive) ReleaseAll();
            });
    }
    _focusSubscription = GetEngine().Service<InputFocus>().FocusChangedEvent.SubscribeScoped(
        LifeToken(), [this](int) {
            if (!GetEngine().Service<InputFocus>().CharacterHasFocus()) OnFocusLost();
        });
}

void InputVacuum::OnDisable() {
    // Put away or switched off, the vacuum keeps whatever it holds, as it does while its
    // firearm is off: the next ray that misses lets go.
    _aliveSubscription.Reset();
    _focusSubscription.Reset();
    _isPlayer = false;
    _isAlive = false;
}

void InputVacuum::ReleaseAll() {
    // LetGo releases the trigger only when a source is held, so it is released here in any case.
    if (_firearm) _firearm->TriggerRelease();
    LetGo();
    if (_firearm) _firearm->SetAiming(false);
}

void InputVacuum::OnFocusLost() {
    if (_firearm) {
        _firearm->TriggerRelease();
        _firearm->SetAiming(false);
    }
    LetGo();
}

void InputVacuum::Update() {
    if (!_firearm || !_firearm->Enabled()) return;
    // Returning here lets go of nothing; the alive and focus handlers do that when the change
    // happens.
    if (!_isAlive || !GetEngine().Service<InputFocus>().CharacterHasFocus()) return;
    if (IsPowerup()) {
        PowerRay();
        if (_powerRayView) _powerRayView->SetActive(true);
    } else {
        NormalRay();
        if (_powerRayView) _powerRayView->SetActive(false);
    }
}

void InputVacuum::NormalRay() {
    const Transform& muzzle = _muzzleTip ? _muzzleTip->GetTransform() : GetTransform();
    RaycastHit hit;
    const LayerMask mask = AimRay::MaskOf(GetEngine(), _layerMask, "InputVacuum");
    ResourceImpactHandler* handler = nullptr;
    // The tag is tested on the first thing the ray meets, so an object in the mask without that
    // tag shields a source behind it. A tagged object without a handler counts as a miss too.
    if (Physics::Raycast(GetEngine(), muzzle.Position(), muzzle.Forward(), DetectionDistance(), hit,
                         mask, QueryTriggers::Ignore) &&
        hit.collider->GetObject().CompareTag(_resourceTag)) {
        handler = hit.collider->GetComponent<ResourceImpactHandler>();
    }
    if (!handler) {
        LetGo();
        return;
    }
    if (!_isOnResource) {
        TakeHold(*handler);
    } else if (_lastResource.Get() != handler) {
        // The old source has to be released before TakeHold overwrites _lastResource, or it would
        // miss its OnRelease and go on draining.
        LetGo();
        TakeHold(*handler);
    }
    if (_laserView) _laserView->SetTargetPosition(hit.point);
    ReportAim();
}

void InputVacuum::ReportAim() {
    if (_firearm && _firearm->Wielder() == FpsCharacter::LocalPlayer())
        GetEngine().Service<AimState>().ReportOnTarget();
}

void InputVacuum::TakeHold(ResourceImpactHandler& handler) {
    _lastResource = &handler;
    // Called once per hold. MaterialSource listens to the handler's HitEvent and applies the power
    // over time by itself.
    handler.OnHit(VacuumPower());
    if (_laserView) {
        // The hum is tuned to the power the source is sucked at, which it keeps while held.
        _laserView->SetPower(VacuumPower());
        _laserView->EnableLaser();
    }
    if (_firearm) _firearm->TriggerPress();
    _isOnResource = true;
}

void InputVacuum::LetGo() {
    // NormalRay calls this on every miss, so with nothing held the trigger is left alone and only
    // the laser is switched off.
    if (_isOnResource) {
        if (ResourceImpactHandler* held = _lastResource.Get()) held->OnRelease();
        _lastResource = nullptr;
        if (_firearm) _firearm->TriggerRelease();
    }
    if (_laserView) _laserView->DisableLaser();
    _isOnResource = false;
}

void InputVacuum::PowerRay() {
    Engine& engine = GetEngine();
    const Transform& muzzle = _muzzleTip ? _muzzleTip->GetTransform() : GetTransform();
    const glm::vec3 origin = muzzle.Position();
    const glm::vec3 forward = muzzle.Forward();
    float length = DetectionDistance();
    glm::vec3 end = origin + forward * length;
    RaycastHit aim;
    // The beam stops at the first obstacle: with a reach of 4 and a hit at 2.5, the end point and
    // the length both come down to 2.5.
    if (Physics::Raycast(engine, origin, forward, length, aim,
                         AimRay::MaskOf(engine, _powerupLayerMask, "InputVacuum"),
                         QueryTriggers::Ignore)) {
        end = aim.point;
        length = aim.distance;
    }
    // Sweeps from the far end back toward the muzzle, covering the same stretch as the aim ray but
    // as wide as the sphere. The loop below reads just the first n buffer entries, since later
    // ones may be left from an earlier frame.
    const std::size_t n =
        Physics::SphereCastAll(engine, end, _powerRayRadius, -forward, length, _powerCastBuffer,
                               AimRay::MaskOf(engine, _resourcesLayerMask, "InputVacuum"));
    if (n == 0) {
        for (const Ref<MaterialSource>& s : _resourcesList) {
            if (s) s->OnRelease();
        }
        _resourcesList.clear();
        return;
    }
    _resourceCastBuffer.clear();
    for (std::size_t i = 0; i < n; ++i) {
        Object& object = _powerCastBuffer[i].collider->GetObject();
        if (MaterialSource* source = object.GetComponent<MaterialSource>()) {
            // An object with several colliders can turn up more than once in the hits, so a source
            // is added only if not yet listed.
            if (std::find(_resourceCastBuffer.begin(), _resourceCastBuffer.end(), source) ==
                _resourceCastBuffer.end())
                _resourceCastBuffer.push_back(source);
            // OnHit goes only to newcomers, so a source already held keeps the power it was caught
            // at.
            if (std::find(_resourcesList.begin(), _resourcesList.end(), source) ==
                _resourcesList.end()) {
                source->OnHit(VacuumPower());
                _resourcesList.push_back(source);
            }
        } else if (auto* damage = object.GetComponent<PowerupBeamDamageHandler>()) {
            // Unlike a source, this handler is called again on every sweep that finds it.
            damage->OnHit();
        }
    }
    if (!_resourceCastBuffer.empty()) ReportAim();
    // Compares the held list with this frame's hits. Holding A and B while the sweep finds B and
    // C, the loop above has added C, and this step releases A and leaves B and C.
    std::erase_if(_resourcesList, [this](const Ref<MaterialSource>& s) {
        if (!s) return true;  // destroyed while held
        if (std::find(_resourceCastBuffer.begin(), _resourceCastBuffer.end(), s.Get()) !=
            _resourceCastBuffer.end())
            return false;
        s->OnRelease();
        return true;
    });
}

ISLANDS_REGISTER_COMPONENT(InputVacuum)

}  // namespace islands
