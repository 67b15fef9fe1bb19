/*
 * Runs a nest that fills itself with creatures, replaces the ones that die and breaks apart when
 * its own health is gone. Start spawns the first group and subscribes to the nest's health, and
 * Update adds one creature at a time while there is room. Each entry of _enemyList pairs a
 * creature with its death subscription, and OnEnemyDeath makes room by removing the entry. Harm to
 * the nest sends its creatures at the player, while its death sets them free, pays the reward and
 * schedules its removal.
 */
#include "enemies/EnemySpawner.h"

#include "audio/SoundPlayer.h"
#include "core/MyUtility.h"
#include "economy/MoneySpawnAnimator.h"
#include "economy/ResourceManager.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyDeathController.h"
#include "enemies/PhysicParts.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Content.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/physics/Collider.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace islands {

void EnemySpawner::Describe(Fields& f) {
    f.Field("_moneyReward", _moneyReward);
    f.Field("_moneyAnim", _moneyAnim);
    f.Field("_parts", _parts);
    f.Field("_particlesView", _particlesView);
    f.Field("_enemyPrefab", _enemyPrefab);
    f.Field("_spawnTime", _spawnTime);
    // Creatures alive at once from one nest.
    f.Field("_capacity", _capacity, Fields::Range::NonNegative(100.0));
    f.Field("_spawnAreaRadius", _spawnAreaRadius);
    f.Field("_canvas", _canvas);
    f.Field("_hpFill", _hpFill);
    f.Field("_destroySound", _destroySound);
    f.Operation("ForceAttackPlayer", [this] { ForceAttackPlayer(); });
}

Collider* EnemySpawner::MainCollider() {
    if (!_coll) _coll = GetComponent<Collider>();
    return _coll;
}

CharacterHealth* EnemySpawner::Health() {
    if (!_health) _health = GetComponent<CharacterHealth>();
    return _health;
}

void EnemySpawner::Prune() {
    // A creature removed some other way (its chunk unloaded) no longer counts.
    std::erase_if(_enemyList, [](const Spawned& s) { return !s.enemy; });
}

bool EnemySpawner::IsFull() const {
    // Live references are counted instead of taking the list's size, because entries of creatures
    // that vanished without dying stay in the list until the next Prune.
    std::size_t alive = 0;
    for (const Spawned& s : _enemyList) alive += s.enemy ? 1 : 0;
    return static_cast<int>(alive) >= _capacity;
}

std::vector<BasicEnemy*> EnemySpawner::Enemies() const {
    // A list of its own, so a caller can go through it even if a creature's reaction changes
    // _enemyList meanwhile.
    std::vector<BasicEnemy*> out;
    for (const Spawned& s : _enemyList)
        if (s.enemy) out.push_back(s.enemy.Get());
    return out;
}

void EnemySpawner::Start() {
    // Spawn does not check the capacity itself. This loop's bound and the IsFull test in Update
    // keep to it.
    for (int i = 0; i < _capacity; ++i) Spawn();
    if (CharacterHealth* health = Health()) {
        _healthChanged = health->HealthChangedEvent.SubscribeScoped(
            LifeToken(), [this](float from, float to, bool critical, Object* source) {
                OnHealthChanged(from, to, critical, source);
            });
        _aliveChanged = health->AliveChangedEvent.SubscribeScoped(
            LifeToken(), [this](bool alive) { OnIsAliveChanged(alive); });
    }
    // The health bar stays hidden until the nest's health first changes.
    if (_canvas) _canvas->SetActive(false);
}

void EnemySpawner::Update() {
    CharacterHealth* health = Health();
    // The timer stands still while the nest is full, so when a place falls free the wait goes on
    // from where it stopped.
    if ((health && !health->IsAlive()) || IsFull()) return;
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) Spawn();
}

void EnemySpawner::Spawn() {
    Content* content = Content::Current();
    if (!_enemyPrefab || !content) return;
    Random& random = GetEngine().GetRandom();
    // A uniform point on the unit sphere, flattened onto the spawner's circle.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 6.2831853f);
    // The clamp keeps a rounding error from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 direction = MyUtility::NeglectY({r * std::cos(angle), z, r * std::sin(angle)});
    if (direction == glm::vec3(0.0f)) direction = {1.0f, 0.0f, 0.0f};  // straight up or down
    const glm::vec3 position = GetTransform().Position() + _spawnAreaRadius * direction;
    Object* copy =
        content->Instantiate(*_enemyPrefab, position, glm::quat(1, 0, 0, 0), &GetObject());
    BasicEnemy* enemy = copy ? copy->GetComponent<BasicEnemy>() : nullptr;
    // A spawn time of 10 gives a wait of 8 to 12 seconds. It is set before the check for a
    // creature, so a failed copy also waits its turn instead of being retried every frame.
    _timer = _spawnTime * random.Range(0.8f, 1.2f);
    if (!enemy) return;
    Prune();
    Spawned entry;
    entry.enemy = enemy;
    // The subscription lives in the entry, so erasing the entry also ends it. A creature without a
    // death controller is still listed and counted while it exists.
    if (EnemyDeathController* death = enemy->Death())
        entry.death = death->DeathEvent.SubscribeScoped(
            LifeToken(), [this](BasicEnemy* dead) { OnEnemyDeath(dead); });
    _enemyList.push_back(std::move(entry));
}

void EnemySpawner::OnEnemyDeath(BasicEnemy* enemy) {
    auto it = std::find_if(_enemyList.begin(), _enemyList.end(),
                           [&](const Spawned& s) { return s.enemy.Get() == enemy; });
    // A creature that is no longer listed is not counted as killed, so a death is counted once at
    // most.
    if (it == _enemyList.end()) return;
    // Unsubscribing here is safe: the event allows it while it is being raised.
    _enemyList.erase(it);
    ++_killed;
}

void EnemySpawner::OnHealthChanged(float, float to, bool, Object*) {
    if (_canvas) _canvas->SetActive(true);
    CharacterHealth* health = Health();
    // The check on the maximum avoids a division by zero. With 25 left of 100, the bar is filled
    // to 0.25.
    if (_hpFill && health && health->MaxHealth() > 0.0f)
        _hpFill->SetFillAmount(to / health->MaxHealth());
    ForceAttackPlayer();
}

void EnemySpawner::ForceAttackPlayer() {
    for (BasicEnemy* enemy : Enemies()) enemy->OnSpawnerAttacked();
}

void EnemySpawner::OnIsAliveChanged(bool alive) {
    if (alive) return;
    // Its creatures live on and fight without it.
    for (Spawned& s : _enemyList) {
        // After this, the later death of a freed creature no longer reaches the nest.
        s.death.Reset();
        // Creatures are spawned as children of the nest, so without a new parent they would be
        // removed along with it.
        if (s.enemy) s.enemy->GetObject().SetParent(nullptr, true);
    }
    _enemyList.clear();
    _healthChanged.Reset();
    // This ends the very subscription whose handler is running, which relies on the event allowing
    // that while it is being raised.
    _aliveChanged.Reset();
    if (_canvas) _canvas->SetActive(false);
    if (Collider* c = MainCollider()) c->SetEnabled(false);
    if (_particlesView) _particlesView->SetActive(false);
    if (_parts) _parts->Explode();
    if (MoneySpawnAnimator* coins = _moneyAnim.Get()) coins->SpawnMoney();
    _moneyAnim.Reset();
    {
        // The batch ends with this block, so the money and the inventory are committed together
        // before the removal is scheduled.
        SettingsStore::Batch batch(GetEngine().GetSettings(), "nest");
        if (ResourceManager* ledger = ResourceManager::Instance())
            ledger->AddResource(ResourceType::Money, _moneyReward);
        InventoryManager::SaveAll();
    }
    // The delay keeps the object around while the pieces, the coins and the sound started here
    // play out.
    GetEngine().Destroy(&GetObject(), 10.0f);
    if (_destroySound) _destroySound->Play();
}

ISLANDS_REGISTER_COMPONENT(EnemySpawner)

}  // namespace islands
