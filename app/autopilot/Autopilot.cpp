#include "Autopilot.h"

#include "economy/LevelChunk.h"
#include "economy/ResourceManager.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "ui/ManagerUI.h"

namespace islands {

namespace {

constexpr int VacuumSlot = 0;

}  // namespace

Autopilot::Autopilot(Engine& engine)
    : _engine(&engine),
      _hands(engine),
      _survey(engine),
      _screen(engine, _hands, _survey, _activity),
      _shop(_hands, _activity),
      _factory(_hands, _activity),
      _combat(engine, _hands, _survey, _activity),
      _errands(_hands, _survey, _screen, _shop, _activity),
      _harvest(engine, _hands, _survey, _factory, _activity) {}

void Autopilot::NoteLevel(int level, double gameTime) {
    if (_levelReachedAt.empty()) _firstLevel = level;
    const ResourceManager* resources = ResourceManager::Instance();
    // A level passed within one frame still gets its own (empty) entry.
    while (static_cast<int>(_levelReachedAt.size()) <= level - _firstLevel) {
        _arrivals.push_back({_firstLevel + static_cast<int>(_levelReachedAt.size()), gameTime,
                             resources ? resources->GetResourceCount(ResourceType::Money) : 0,
                             _engine->GetSettings().GetInt("EnemyKilled", 0), _deaths, Heals(),
                             Purchases().size()});
        _levelReachedAt.push_back(gameTime);
    }
    _lastSeenAt = gameTime;
}

void Autopilot::UsePausingPanel() {
    ManagerUI* ui = ManagerUI::Instance();
    if (ui && ui->IsPanelShown(UiPanel::Shop)) {
        if (Object* shop = ui->Panel(UiPanel::Shop); shop && _shop.Use(*shop)) return;
    }
    if (ui && ui->IsPanelShown(UiPanel::Factory)) {
        if (Object* factory = ui->Panel(UiPanel::Factory); factory && _factory.Use(*factory))
            return;
    }
    // Anything else that paused the game (the pause menu) is closed as a player would.
    _activity = "closing a panel";
    _hands.PressEscape();
}

bool Autopilot::AwaitRespawn() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (player && ResourceManager::Instance() && player->IsAlive()) {
        _wasAlive = true;
        return false;
    }
    if (player && _wasAlive) ++_deaths;
    _wasAlive = !player;
    _activity = "waiting to respawn";
    _hands.Stand();
    return true;
}

void Autopilot::Apply() {
    _hands.ReleaseTaps();
    _survey.Update();
    // An ad pauses play too, but only its own close button ends it.
    if (_screen.Ad() || _screen.Menu() || _screen.Epilogue()) return;
    // A panel that paused the game (a shop a merchant opened) is used and closed before
    // anything else: a paused prelude would never let go.
    if (_engine->GetTime().TimeScale() <= 0.0f) {
        UsePausingPanel();
        return;
    }
    if (_screen.Read() || AwaitRespawn()) return;
    FpsCharacter& player = *FpsCharacter::LocalPlayer();
    _survey.Glance();
    // Until the first chunk opens its receiver the island is still being set up.
    if (!LevelChunk::CurrentReceiver() && !_survey.IslandDone()) {
        _activity = "starting";
        _hands.Stand();
        return;
    }
    _survey.GatherCreatures();
    _combat.Heal(player);
    if (_combat.Fight(player)) return;
    if (_hands.TriggerDown()) _hands.ReleaseTrigger();
    if (_combat.Flee(player) || _errands.Run(player)) return;
    // Harvesting wants the vacuum in hand.
    if (FpsInventory* hands = player.Inventory(); hands && hands->SelectedSlot() != VacuumSlot) {
        _hands.Select(VacuumSlot);
        return;
    }
    _harvest.Run(player, LevelChunk::CurrentReceiver());
}

}  // namespace islands
