#include "Combat.h"

#include "Geometry.h"
#include "Hands.h"
#include "Knowledge.h"
#include "Survey.h"
#include "boss/Fantom.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InputBindings.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace islands {

namespace {

// Creatures: closer than this and an unarmed autopilot runs; it stops running once this far
// away (beyond what they notice).
constexpr float FleeDistance = 2.2f;
constexpr float SafeDistance = 7.5f;
// The flight's goal keeps this far inside the island's edges: across (the sides are open) and
// along it.
constexpr float FleeInsetAcross = 4.0f;
constexpr float FleeInsetAlong = 3.0f;
// An armed autopilot shoots creatures this near, nests this near, and backs off from one
// closer than the last.
constexpr float FightDistance = 10.0f;
constexpr float NestDistance = 14.0f;
constexpr float NestShootingDistance = 6.0f;
constexpr double ApproachUnhurtAfter = 2.0;  // game seconds of shots that do not tell
constexpr double LeaveUnhurtAfter = 6.0;
constexpr double IgnoreFor = 10.0;
constexpr float TooClose = 1.8f;
constexpr float ShotgunDistance = 5.0f;
constexpr float AimTolerance = 2.5f;  // degrees off the aim at which a shot still hits
constexpr float HealBelow = 0.8f;     // of the maximum health
constexpr int PistolSlot = 1;
constexpr int ShotgunSlot = 2;

}  // namespace

void Combat::Heal(FpsCharacter& player) {
    // A kit when hurt, with the key the HUD's prompt names (the touch button is a phone's).
    const CharacterHealth* health = player.Health();
    const std::optional<Key> aidKey = InputBindings::Current().KeyFor(InputBindings::Aid);
    if (!health || !aidKey) return;
    const double now = _engine->GetTime().GameTime();
    if (health->CurrentHealth() < HealBelow * health->MaxHealth() &&
        Knowledge::Amount(InventoryItem::AidKit) > 0 && now >= _nextHealAt) {
        _hands->Tap(*aidKey);
        _nextHealAt = now + 2.0;
        ++_heals;
    }
}

void Combat::Shoot(FpsCharacter& player, int slot, const glm::vec3& aimPoint) {
    FpsInventory* hands = player.Inventory();
    if (!hands) return;
    const float off = _hands->AimAt(aimPoint);
    if (hands->SelectedSlot() != slot) {
        if (_hands->TriggerDown()) _hands->ReleaseTrigger();
        _hands->Select(slot);
        return;
    }
    FpsItem* item = hands->SelectedItem();
    Firearm* gun = item ? item->GetComponent<Firearm>() : nullptr;
    if (!gun) return;
    if (_hands->TriggerDown()) {
        // A pistol fires once a press: let go between shots.
        _hands->ReleaseTrigger();
        return;
    }
    if (gun->IsReloading()) return;
    if (gun->Magazine() <= 0) {
        _hands->Tap(Key::R);
        ++_reloads;
        return;
    }
    if (off < AimTolerance) _hands->PullTrigger();
}

bool Combat::Ignored(const Object& o) const {
    const double now = _engine->GetTime().GameTime();
    for (const auto& [object, until] : _ignored) {
        if (object.Get() == &o && now < until) return true;
    }
    return false;
}

bool Combat::Fight(FpsCharacter& player) {
    FpsInventory* hands = player.Inventory();
    const bool pistol = hands && hands->SlotItem(PistolSlot);
    const bool shotgun = hands && hands->SlotItem(ShotgunSlot);
    if (!pistol && !shotgun) return false;
    const glm::vec3 me = player.Position();
    Fantom* boss = nullptr;
    for (const Ref<Fantom>& ref : _survey->Bosses()) {
        Fantom* b = ref.Get();
        if (b && b->GetObject().ActiveInHierarchy() && b->Health() && b->Health()->IsAlive() &&
            !Ignored(b->GetObject())) {
            boss = b;
            break;
        }
    }
    BasicEnemy* creature = nullptr;
    const float near = _survey->NearestCreature(me, nullptr, &creature,
                                                [this](const Object& o) { return Ignored(o); });
    Object* target = nullptr;
    float distance = 1e9f;
    // Inside the sealed pit the boss comes first: a creature matters only once it is at hand
    // (those outside the wall cannot come in, and shots at them hit the wall).
    if (creature && near < (boss ? ShotgunDistance : FightDistance)) {
        target = &creature->GetObject();
        distance = near;
        *_activity = "fighting a creature";
    }
    if (!target && boss) {
        target = &boss->GetObject();
        distance = glm::distance(me, boss->GetTransform().Position());
        *_activity = "fighting the boss";
    }
    if (!target) {
        for (const Ref<EnemySpawner>& ref : _survey->Nests()) {
            EnemySpawner* nest = ref.Get();
            CharacterHealth* health = nest ? nest->Health() : nullptr;
            if (!health || !health->IsAlive() || !Survey::Standing(nest->GetObject()) ||
                Ignored(nest->GetObject()))
                continue;
            const float d = glm::distance(me, nest->GetTransform().Position());
            if (d < NestDistance && d < distance) {
                target = &nest->GetObject();
                distance = d;
                *_activity = "breaking a nest";
            }
        }
    }
    if (!target) return false;
    // Whether the shots tell: health dropping since the last look.
    const double now = _engine->GetTime().GameTime();
    const CharacterHealth* targetHealth = target->GetComponent<CharacterHealth>();
    const float health = targetHealth ? targetHealth->CurrentHealth() : 0.0f;
    if (_engaged.Get() != target || health < _engagedHealth) {
        _engaged = target;
        _engagedProgressAt = now;
    }
    _engagedHealth = health;
    const double unhurtFor = now - _engagedProgressAt;
    if (unhurtFor > LeaveUnhurtAfter) {
        std::erase_if(_ignored, [&](const auto& e) { return e.second <= now || !e.first; });
        _ignored.emplace_back(target, now + IgnoreFor);
        _engaged = nullptr;
        return false;
    }
    const bool atCreature = creature && target == &creature->GetObject();
    glm::vec3 aim = CentreOf(*target);
    if (atCreature) {
        if (Collider* body = creature->MainCollider()) aim = body->WorldCenter();
    }
    // The shotgun for a creature at arm's length while shells last; the pistol otherwise.
    const Firearm* shotgunGun =
        shotgun ? hands->SlotItem(ShotgunSlot)->GetComponent<Firearm>() : nullptr;
    const bool shells = shotgunGun && (shotgunGun->Magazine() > 0 || shotgunGun->ReserveAmmo() > 0);
    if (!pistol && !shells) return false;
    const int slot = shells && (!pistol || (atCreature && distance < ShotgunDistance)) ? ShotgunSlot
                                                                                       : PistolSlot;
    // A nest is walked up to first: from afar something may stand in the way.
    const bool nest = target->GetComponent<EnemySpawner>() != nullptr;
    if ((nest && distance > NestShootingDistance) ||
        (unhurtFor > ApproachUnhurtAfter && distance > TooClose + 1.0f)) {
        _hands->Steer(target->GetTransform().Position(), NestShootingDistance - 1.0f, true, aim);
        return true;
    }
    // Back off from one at arm's length while shooting; stand otherwise.
    _hands->Hold(distance < TooClose ? glm::vec2(0.0f, -1.0f) : glm::vec2(0.0f));
    Shoot(player, slot, aim);
    return true;
}

bool Combat::Flee(FpsCharacter& player) {
    glm::vec3 creature;
    const float near = _survey->NearestCreature(player.Position(), &creature, nullptr);
    if (!(near < FleeDistance || (_fleeing && near < SafeDistance))) {
        _fleeing = false;
        return false;
    }
    _fleeing = true;
    *_activity = "running from a creature";
    glm::vec3 away = player.Position() - creature;
    away.y = 0.0f;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, -1);
    glm::vec3 goal = player.Position() + away * 10.0f;
    if (const auto area = _survey->StandingArea(FleeInsetAcross, FleeInsetAlong)) {
        goal.x = std::clamp(goal.x, area->min.x, area->max.x);
        goal.z = std::clamp(goal.z, area->min.y, area->max.y);
    }
    // Cornered against an edge: slip past along it instead.
    if (glm::distance(goal, player.Position()) < 3.0f)
        goal = player.Position() + glm::vec3(-away.z, 0, away.x) * 6.0f;
    _hands->Steer(goal, 0.5f, false, {});
    return true;
}

}  // namespace islands
