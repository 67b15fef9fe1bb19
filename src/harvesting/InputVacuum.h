#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

#include <array>
#include <string>
#include <vector>

namespace islands {

class CharacterHealth;
class Firearm;
class FpsCharacter;
class MaterialSource;
class ResourceImpactHandler;
class VacuumLaserView;
class Wieldable;

/// The vacuum tool: each frame its ray looks for a material source; while it rests on one the
/// source is sucked at the vacuum's power, with the beam drawn and the tool's trigger held.
/// With the power-up running it sweeps a wide beam that holds every source inside it.
class InputVacuum final : public Component {
public:
    static constexpr std::size_t PowerCastBufferSize = 30;

    void SetVacuumPower(float power) { _vacuumPower = power; }
    float VacuumPower() const;
    float DetectionDistance() const;
    bool IsPowerup() const;
    Wieldable* InventoryItem();
    bool IsOnResource() const { return _isOnResource; }
    ResourceImpactHandler* LastResource() const { return _lastResource.Get(); }
    std::size_t HeldByPowerRay() const { return _resourcesList.size(); }

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NormalRay();
    void PowerRay();
    void TakeHold(ResourceImpactHandler& handler);
    void LetGo();
    /// The crosshair shows the player that the beam reaches a source.
    void ReportAim();
    void OnFocusLost();
    void ReleaseAll();

    float _vacuumPower = 10.0f;
    Object* _muzzleTip = nullptr;
    float _detectionDistance = 4.0f;
    std::string _resourceTag = "Resource";
    std::vector<std::string> _layerMask;
    std::vector<std::string> _powerupLayerMask;
    std::vector<std::string> _resourcesLayerMask;
    float _powerRayRadius = 1.0f;
    Object* _powerRayView = nullptr;
    VacuumLaserView* _laserView = nullptr;

    bool _isOnResource = false;
    Ref<ResourceImpactHandler> _lastResource;
    std::array<RaycastHit, PowerCastBufferSize> _powerCastBuffer{};
    std::vector<MaterialSource*> _resourceCastBuffer;
    std::vector<Ref<MaterialSource>> _resourcesList;
    Wieldable* _invItem = nullptr;
    ScopedSubscription _selectedSubscription;
    ScopedSubscription _deselectedSubscription;
    Firearm* _firearm = nullptr;
    bool _hadFocus = true;
    bool _isPlayer = false;
    bool _isAlive = false;
    // Held while enabled: the wielder's alive changes and the input focus.
    ScopedSubscription _aliveSubscription;
    ScopedSubscription _focusSubscription;
};

}  // namespace islands
