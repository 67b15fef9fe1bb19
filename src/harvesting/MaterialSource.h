#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace islands {

class Health;
class MaterialSourceView;
class ResourceImpactHandler;
class SoundPlayer;

/// A harvestable source: under the vacuum's beam it loses health; at zero it pays its whole
/// yield, breaks apart and later grows back.
class MaterialSource final : public Component {
public:
    void OnHit(float power);
    void OnRelease();
    /// An authoring aid: random scale (0.7–1.3) and a random yaw.
    void Randomize();

    MaterialSourceView* View();
    Health* HealthComponent();
    ResourceType Material() const { return _material; }
    int MaterialAmount() const { return _materialAmount; }
    bool IsOnLaser() const { return _isOnLaser; }
    float LaserPower() const { return _laserPower; }
    float RespawnTimer() const { return _respawnTimer; }

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void OnDeath();
    void Respawn();

    ResourceType _material = ResourceType::Wood;
    int _materialAmount = 10;
    float _respawnDelay = 10.0f;
    float _partsCollectDelay = 1.0f;
    float _partsCollectAnimTime = 1.0f;
    SoundPlayer* _breakSound = nullptr;
    SoundPlayer* _respawnSound = nullptr;

    MaterialSourceView* _view = nullptr;
    Health* _health = nullptr;
    std::vector<ResourceImpactHandler*> _impactHandlers;
    std::vector<ScopedSubscription> _subscriptions;
    bool _isOnLaser = false;
    float _laserPower = 0.0f;
    float _respawnTimer = 0.0f;
};

}  // namespace islands
