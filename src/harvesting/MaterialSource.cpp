/*
 * Turns beam contact into lost health, and death into resources and a timed regrowth. Start links
 * the child impact handlers and the health pool to this object; OnHit and OnRelease set the beam
 * state and tell the view, and Update does the draining while the pool lasts and the countdown
 * once it is empty. Health calls back into OnDeath from inside Damage, so the yield is paid in the
 * frame of the last hit.
 */
#include "harvesting/MaterialSource.h"

#include "audio/SoundPlayer.h"
#include "economy/ResourceManager.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSourceView.h"
#include "harvesting/ResourceImpactHandler.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

void MaterialSource::Describe(Fields& f) {
    f.Field("_material", _material);
    f.Field("_materialAmount", _materialAmount, Fields::Range::NonNegative());
    f.Field("_respawnDelay", _respawnDelay);
    f.Field("_partsCollectDelay", _partsCollectDelay);
    f.Field("_partsCollectAnimTime", _partsCollectAnimTime);
    f.Field("_breakSound", _breakSound);
    f.Field("_respawnSound", _respawnSound);
    f.Operation("Randomize", [this] { Randomize(); });
}

MaterialSourceView* MaterialSource::View() {
    if (!_view) _view = GetComponent<MaterialSourceView>();
    return _view;
}

Health* MaterialSource::HealthComponent() {
    if (!_health) _health = GetComponent<Health>();
    return _health;
}

void MaterialSource::Start() {
    // Cleared first so that a second run would not pile up duplicate handlers and subscriptions.
    _impactHandlers.clear();
    _subscriptions.clear();
    GetObject().GetComponentsInChildren<ResourceImpactHandler>(_impactHandlers);
    for (ResourceImpactHandler* handler : _impactHandlers) {
        _subscriptions.push_back(
            handler->HitEvent.SubscribeScoped(LifeToken(), [this](float power) { OnHit(power); }));
        _subscriptions.push_back(
            handler->ReleaseEvent.SubscribeScoped(LifeToken(), [this] { OnRelease(); }));
    }
    if (Health* health = HealthComponent())
        _subscriptions.push_back(
            health->DeathEvent.SubscribeScoped(LifeToken(), [this] { OnDeath(); }));
}

void MaterialSource::OnHit(float power) {
    // Death does not clear this flag, so a source still held when it grows back starts losing
    // health again without a new hit.
    _isOnLaser = true;
    _laserPower = power;
    if (MaterialSourceView* view = View()) view->OnHit();
}

void MaterialSource::OnRelease() {
    _isOnLaser = false;
    if (MaterialSourceView* view = View()) view->OnReleased();
}

void MaterialSource::Update() {
    Health* health = HealthComponent();
    if (!health) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    if (health->IsDead()) {
        _respawnTimer -= dt;
        if (_respawnTimer <= 0.0f) Respawn();
        return;
    }
    // Power is health per second: the default pool of 10 at a power of 10 lasts about one second
    // whatever the frame rate.
    if (_isOnLaser) health->Damage(_laserPower * dt);
}

void MaterialSource::OnDeath() {
    SettingsStore::Batch harvest(GetEngine().GetSettings(), "harvest");
    if (ResourceManager* resources = ResourceManager::Instance())
        resources->AddResource(_material, _materialAmount);
    if (MaterialSourceView* view = View()) view->OnDeath(_partsCollectDelay, _partsCollectAnimTime);
    _respawnTimer = _respawnDelay;
    if (_breakSound) _breakSound->Play();
}

void MaterialSource::Respawn() {
    // Clears the dead state too, which moves Update back to the draining branch.
    if (Health* health = HealthComponent()) health->RestoreHealth();
    if (MaterialSourceView* view = View()) view->OnRespawn();
    if (_respawnSound) _respawnSound->Play();
}

void MaterialSource::Randomize() {
    Random& random = GetEngine().GetRandom();
    Transform& t = GetTransform();
    // Scales from the current size, so repeated calls compound: two draws of 1.3 give 1.69. The
    // yaw below replaces the rotation instead.
    t.SetLocalScale(t.LocalScale() * random.Range(0.7f, 1.3f));
    const int yaw = random.Range(0, 360);
    t.SetRotation(glm::angleAxis(glm::radians(static_cast<float>(yaw)), glm::vec3(0, 1, 0)));
}

ISLANDS_REGISTER_COMPONENT(MaterialSource)

}  // namespace islands
