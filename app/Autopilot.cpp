#include "Autopilot.h"

#include "boss/Fantom.h"
#include "boss/FantomPit.h"
#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemySpawner.h"
#include "factory/FactoryManager.h"
#include "factory/FactoryObjectController.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupBeamButton.h"
#include "harvesting/PowerupBeamCollectable.h"
#include "harvesting/PowerupController.h"
#include "harvesting/ResourceImpactHandler.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "inventory/WeaponPickupHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InputSettings.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/fps/Interactor.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/AdPanel.h"
#include "shop/LootBox.h"
#include "shop/Merchant.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"
#include "ui/EpiloguePanel.h"
#include "ui/ManagerUI.h"
#include "ui/MenuController.h"
#include "ui/PreludePanel.h"
#include "ui/Storyteller.h"

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

constexpr float MaxTurnPerFrame = 9.0f;  // degrees: a steady hand, not a snap
constexpr float HarvestDistance = 2.6f;
// Creatures: closer than this and an unarmed autopilot runs; it stops running once this far
// away (beyond what they notice); sources this near a creature are left for later when
// others do.
constexpr float FleeDistance = 2.2f;
constexpr float SafeDistance = 7.5f;
constexpr float CrowdedSource = 6.0f;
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
constexpr float UseDistance = 2.3f;
constexpr float HealBelow = 0.8f;  // of the maximum health
constexpr int VacuumSlot = 0;
constexpr int PistolSlot = 1;
constexpr int ShotgunSlot = 2;
// Shop wishes, in the order they are bought.
enum Wish { None = -1, VacuumRank, PistolRank, AidKit, ShotgunShells };
constexpr int KitsWanted = 2;
constexpr int BeamWorthIt = 15;  // units still to harvest of one material
constexpr int ShellsWanted = 10;

float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// The compass heading of a direction, and how far below the horizon it points (degrees).
float YawOf(const glm::vec3& d) {
    return glm::degrees(std::atan2(d.x, d.z));
}
float PitchOf(const glm::vec3& d) {
    return glm::degrees(std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));
}

glm::vec3 CentreOf(Object& o) {
    if (auto* collider = o.GetComponent<Collider>()) return collider->WorldCenter();
    return o.GetTransform().Position() + glm::vec3(0, 1, 0);
}

// Where the vacuum should point on a source: the middle of its hit collider.
glm::vec3 AimPointOf(MaterialSource& source) {
    if (auto* handler = source.GetObject().GetComponentInChildren<ResourceImpactHandler>()) {
        if (auto* collider = handler->GetComponent<Collider>()) return collider->WorldCenter();
    }
    return source.GetTransform().Position() + glm::vec3(0, 1, 0);
}

const LevelChunk* ChunkOf(const Object& o) {
    for (const Object* p = &o; p; p = p->Parent()) {
        if (const auto* chunk = p->GetComponent<LevelChunk>()) return chunk;
    }
    return nullptr;
}

// On a chunk that has risen into place (or on no chunk at all), where a player can reach it.
bool Standing(const Object& o) {
    if (!o.ActiveInHierarchy()) return false;
    const LevelChunk* chunk = ChunkOf(o);
    if (chunk && chunk->LevelIndex() > PlayerData::Level()) return false;
    return std::abs(o.GetTransform().Position().y) < 0.5f;
}

int Held(ResourceType m) {
    const ResourceManager* ledger = ResourceManager::Instance();
    return ledger ? ledger->GetResourceCount(m) : 0;
}

int Amount(InventoryItem item) {
    const InventoryItemData* data = InventoryManager::GetItemData(item);
    return data ? data->Amount() : 0;
}

bool Owns(ShopUpgradeItem item) {
    return UpgradeManager::GetUpgradeRank(item) >= 0;
}

// What the current receiver still wants of a refined material beyond what is held or being
// made, and the raw material that makes it.
struct FactoryNeed {
    ResourceType source = ResourceType::Wood;
    ResourceType target = ResourceType::Planks;
    int feed = 0;     // raw units still to put in
    int waiting = 0;  // refined units still to come out
};

std::vector<FactoryNeed> FactoryNeeds(const Receiver& receiver) {
    std::vector<FactoryNeed> needs;
    FactoryManager* factory = FactoryManager::Instance();
    if (!factory) return needs;
    for (const ResourcePair& pair : receiver.Resources()) {
        const int left = pair.Left() - Held(pair.Material());
        if (left <= 0) continue;
        for (const ResourceConversion& c : factory->Conversions()) {
            if (c.Data().TargetMaterial() != pair.Material()) continue;
            needs.push_back({c.Data().SourceMaterial(), pair.Material(),
                             std::max(0, left - c.LeftToConvert()),
                             std::min(left, c.LeftToConvert())});
        }
    }
    return needs;
}

template <typename T>
void Gather(const Scene& scene, std::vector<Ref<T>>& out) {
    std::vector<T*> found;
    scene.FindComponents(found, true);
    out.assign(found.begin(), found.end());
}

// The raw material the receiver itself still asks for.
int RawLeft(const Receiver& receiver, ResourceType m) {
    for (const ResourcePair& pair : receiver.Resources()) {
        if (pair.Material() == m) return pair.Left();
    }
    return 0;
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : _engine(&engine) {}

void Autopilot::Tap(Key key) {
    _engine->GetInput().SetKey(key, true);
    _tapped.push_back(key);
}

void Autopilot::Click(const Object& button) {
    _engine->GetInput().Click(button.Path());
}

void Autopilot::Stand() {
    Input& input = _engine->GetInput();
    if (input.MoveAxis() != glm::vec2(0.0f)) input.SetMove({0, 0});
    if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
}

void Autopilot::Survey() {
    const Scene& scene = _engine->ActiveScene();
    if (_surveyedLoad != _engine->SceneLoads()) {
        _surveyedLoad = _engine->SceneLoads();
        _nextGlanceAt = -1.0;
        // Ads may live in the scene that survives scene loads.
        std::vector<AdPanel*> ads;
        scene.FindComponents(ads, true);
        _engine->PersistentScene().FindComponents(ads, true);
        _adPanels.assign(ads.begin(), ads.end());
        std::vector<Ref<PreludePanel>> preludes;
        Gather(scene, preludes);
        _prelude = preludes.empty() ? Ref<PreludePanel>() : preludes.front();
        Gather(scene, _sources);
        Gather(scene, _merchants);
        Gather(scene, _chests);
        Gather(scene, _pickups);
        Gather(scene, _storytellers);
        Gather(scene, _pits);
        Gather(scene, _nests);
        Gather(scene, _chunks);
        Gather(scene, _charges);
        std::vector<Ref<PowerupBeamButton>> buttons;
        Gather(scene, buttons);
        _beamButton = buttons.empty() ? Ref<PowerupBeamButton>() : buttons.front();
    }
}

void Autopilot::Glance() {
    const double now = _engine->GetTime().GameTime();
    if (now < _nextGlanceAt) return;
    _nextGlanceAt = now + 0.5;
    Gather(_engine->ActiveScene(), _seenCreatures);
    Gather(_engine->ActiveScene(), _bosses);
}

// Every chunk stands and its receiver is complete (before the first frame nothing is known).
bool Autopilot::IslandDone() const {
    if (_chunks.empty()) return false;
    const int level = PlayerData::Level();
    for (const Ref<LevelChunk>& chunk : _chunks) {
        if (chunk && chunk->LevelIndex() >= level) return false;
    }
    return true;
}

// Every distance of a frame is measured against one list of the creatures then living.
void Autopilot::GatherCreatures() {
    _creatures.clear();
    for (const Ref<BasicEnemy>& ref : _seenCreatures) {
        BasicEnemy* e = ref.Get();
        if (e && e->GetObject().ActiveInHierarchy()) _creatures.push_back(e);
    }
}

float Autopilot::NearestCreature(const glm::vec3& from, glm::vec3* where,
                                 BasicEnemy** which) const {
    float best = 1e9f;
    for (BasicEnemy* e : _creatures) {
        const CharacterHealth* health = e->Health();
        if (!health || !health->IsAlive() || (which && Ignored(&e->GetObject()))) continue;
        const glm::vec3 p = e->GetTransform().Position();
        if (std::abs(p.y - from.y) > 2.5f) continue;  // below the island, or on one rising
        const float d = glm::distance(from, p);
        if (d < best) {
            best = d;
            if (where) *where = p;
            if (which) *which = e;
        }
    }
    return best;
}

MaterialSource* Autopilot::PickSource(int material, const glm::vec3& from) {
    MaterialSource* best = nullptr;
    float bestDistance = 1e9f;
    for (const Ref<MaterialSource>& ref : _sources) {
        MaterialSource* s = ref.Get();
        if (!s || static_cast<int>(s->Material()) != material) continue;
        Health* health = s->HealthComponent();
        if (!health || health->IsDead() || !Standing(s->GetObject())) continue;
        // One guarded by a creature counts as much farther away.
        const float guarded =
            NearestCreature(s->GetTransform().Position(), nullptr, nullptr) < CrowdedSource ? 15.0f
                                                                                            : 0.0f;
        const float d = glm::distance(from, s->GetTransform().Position()) + guarded;
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

void Autopilot::Look(float yawDegrees, float pitchDegrees) {
    const InputSettings& settings = _engine->Service<InputSettings>();
    yawDegrees = std::clamp(yawDegrees, -MaxTurnPerFrame, MaxTurnPerFrame);
    pitchDegrees = std::clamp(pitchDegrees, -MaxTurnPerFrame, MaxTurnPerFrame);
    const glm::vec2 pixels(yawDegrees / settings.HorizontalSensitivity(),
                           pitchDegrees / settings.VerticalSensitivity());
    if (std::abs(pixels.x) > 0.01f || std::abs(pixels.y) > 0.01f)
        _engine->GetInput().AddLook(pixels);
}

float Autopilot::AimAt(const glm::vec3& point) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    FirstPersonCamera* camera = player->Camera();
    if (!camera) return 180.0f;
    const glm::vec3 d = point - camera->GetTransform().Position();
    const float turn = WrapDegrees(YawOf(d) - YawOf(player->GetTransform().Forward()));
    const float pitch = PitchOf(d) - camera->Pitch();
    Look(turn, pitch);
    return std::max(std::abs(turn), std::abs(pitch));
}

void Autopilot::Steer(const glm::vec3& target, float stopDistance, bool aim,
                      const glm::vec3& aimPoint) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    Input& input = _engine->GetInput();
    const glm::vec3 position = player->Position();
    glm::vec3 to = target - position;
    to.y = 0.0f;
    const float distance = glm::length(to);
    const float yaw = YawOf(player->GetTransform().Forward());
    const float turn = WrapDegrees((distance > 1e-3f ? YawOf(to) : yaw) - yaw);

    float pitchTurn = 0.0f;
    if (FirstPersonCamera* camera = player->Camera()) {
        // Level while walking; at the point it is to work on when told to aim.
        const glm::vec3 d = aim ? aimPoint - camera->GetTransform().Position() : to;
        pitchTurn = PitchOf(d) - camera->Pitch();
    }
    Look(turn, pitchTurn);

    const double now = _engine->GetTime().GameTime();
    glm::vec2 stick(0.0f);
    if (distance > stopDistance) {
        // Walk once roughly facing the goal; run when it is far.
        if (std::abs(turn) < 35.0f) stick.y = 1.0f;
        const bool run = distance > 6.0f;
        if (run != input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, run);
        // Not getting closer: step aside for a moment.
        if (now >= _progressCheckAt) {
            if (distance > _bestDistance - 0.3f && stick.y > 0.0f) {
                _sidestepUntil = now + 0.7;
                _sidestepDirection = (++_stuckCount % 2) ? 1.0f : -1.0f;
            }
            _bestDistance = distance;
            _progressCheckAt = now + 1.0;
        }
        if (now < _sidestepUntil) stick = glm::vec2(_sidestepDirection, 0.3f);
    } else {
        if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
        _bestDistance = 1e9f;
    }
    if (input.MoveAxis() != stick) input.SetMove(stick);
}

void Autopilot::GoUse(Object& target, const glm::vec3& aimPoint, const std::string& activity) {
    _activity = activity;
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    glm::vec3 to = target.GetTransform().Position() - player->Position();
    to.y = 0.0f;
    Steer(target.GetTransform().Position(), UseDistance - 0.6f, true, aimPoint);
    if (glm::length(to) > UseDistance + 0.6f) return;
    const auto* reach = player->GetComponent<Interactor>();
    const InteractiveObject* aimed = reach ? reach->Target() : nullptr;
    const double now = _engine->GetTime().GameTime();
    if (aimed && &aimed->GetObject() == &target && now >= _nextUseAt) {
        Tap(Key::E);
        _nextUseAt = now + 1.0;
        _talkingTo = target.GetComponent<Storyteller>() ? &target : nullptr;
    }
}

void Autopilot::Shoot(FpsCharacter& player, int slot, const glm::vec3& aimPoint) {
    Input& input = _engine->GetInput();
    FpsInventory* hands = player.Inventory();
    if (!hands) return;
    const float off = AimAt(aimPoint);
    if (hands->SelectedSlot() != slot) {
        if (_triggerDown) input.SetKey(Key::Mouse0, _triggerDown = false);
        Tap(static_cast<Key>(static_cast<int>(Key::Alpha1) + slot));
        return;
    }
    FpsItem* item = hands->SelectedItem();
    Firearm* gun = item ? item->GetComponent<Firearm>() : nullptr;
    if (!gun) return;
    if (_triggerDown) {
        // A pistol fires once a press: let go between shots.
        input.SetKey(Key::Mouse0, _triggerDown = false);
        return;
    }
    if (gun->IsReloading()) return;
    if (gun->Magazine() <= 0) {
        Tap(Key::R);
        ++_reloads;
        return;
    }
    if (off < AimTolerance) input.SetKey(Key::Mouse0, _triggerDown = true);
}

void Autopilot::NoteLevel(int level, double gameTime) {
    if (_levelReachedAt.empty()) _firstLevel = level;
    if (static_cast<int>(_levelReachedAt.size()) <= level - _firstLevel)
        _levelReachedAt.resize(level - _firstLevel + 1, gameTime);
}

// An ad on screen is closed as a player closes it: a click on its close button once that
// shows. Returns true while an ad is up, so nothing else is done meanwhile.
bool Autopilot::DealWithAd() {
    bool showing = false;
    for (const Ref<AdPanel>& ref : _adPanels) {
        AdPanel* panel = ref.Get();
        if (!panel || !panel->IsShowing()) continue;
        showing = true;
        Button* close = panel->CloseButton();
        if (close && close->CanBeClicked()) {
            Click(close->GetObject());
            _activity = "closing an ad";
        } else {
            _activity = "watching an ad";
        }
    }
    return showing;
}

bool Autopilot::ReadTheScreen() {
    Input& input = _engine->GetInput();
    // A conversation runs: go on through it (the first choice ends a story or takes the
    // offer), tapping the key a player would.
    auto& dialogue = _engine->Service<DialogueSystem>();
    if (dialogue.IsConversationActive()) {
        _activity = "talking";
        _conversationSeen = true;
        const Key key = dialogue.CurrentLine().choices.empty() ? Key::Space : Key::Alpha1;
        input.SetKey(key, !input.GetKey(key));
        Stand();
        return true;
    }
    if (_conversationSeen) {
        if (_talkingTo) _heard.push_back(_talkingTo);
        _talkingTo = nullptr;
        _conversationSeen = false;
    }
    if (input.GetKey(Key::Space)) input.SetKey(Key::Space, false);
    if (input.GetKey(Key::Alpha1)) input.SetKey(Key::Alpha1, false);
    // The prelude's texts hold the controls; its button, once shown, lets the player go.
    PreludePanel* prelude = _prelude.Get();
    if (!prelude || !prelude->IsActiveAndEnabled()) return false;
    _activity = "reading the prelude";
    if (Button* next = prelude->ShownContinueButton()) Click(next->GetObject());
    return true;
}

// The next thing worth buying with the money held, or None.
int Autopilot::ShopWish() const {
    const int money = Held(ResourceType::Money);
    for (ShopUpgradeItem item : {ShopUpgradeItem::Vacuum, ShopUpgradeItem::Pistol}) {
        const ShopUpgradeData& data = UpgradeManager::GetUpgradeData(item);
        // Weapons come from the island; the shop only raises their ranks.
        if (data.Rank() < 0 && item != ShopUpgradeItem::Vacuum) continue;
        if (data.IsMaxRank() || data.IsLocked() || money < data.NextRankPrice()) continue;
        return item == ShopUpgradeItem::Vacuum ? VacuumRank : PistolRank;
    }
    if (PlayerData::Level() >= 2 && Amount(InventoryItem::AidKit) < KitsWanted && money >= 200)
        return AidKit;
    if (Owns(ShopUpgradeItem::Shotgun) && Amount(InventoryItem::ShotgunAmmo) < ShellsWanted &&
        money >= 300)
        return ShotgunShells;
    return None;
}

// A paused panel is clicked at a player's pace, by real time: its game time stands still.
bool Autopilot::PanelClickDue() {
    const double now = _engine->GetTime().UnscaledTime();
    if (now < _nextClickAt) return false;
    _nextClickAt = now + 0.1;
    return true;
}

bool Autopilot::Shop(Object& panel) {
    if (!PanelClickDue()) return true;
    _activity = "shopping";
    if (!_pendingPurchase.empty()) {
        // Bought once it took its money (a free rank takes none).
        if (Held(ResourceType::Money) < _moneyBeforePurchase || _pendingFree)
            _purchases.push_back(_pendingPurchase);
        _pendingPurchase.clear();
    }
    const int wish = _shopDone ? None : ShopWish();
    static constexpr const char* Entries[] = {"Vacuum", "Pistol", "Aid", "Shotgun"};
    if (wish == None) {
        _shopDone = true;
        _shopStep = 0;
        if (Object* close = panel.Find("Close")) Click(*close);
        return true;
    }
    if (_shopStep == 0) {
        if (Object* entry = panel.Find(std::string("Content/Items/") + Entries[wish]))
            Click(*entry);
        _shopStep = 1;
        return true;
    }
    _shopStep = 0;
    const bool shells = wish == ShotgunShells;
    Object* buy = panel.Find(shells ? "Content/Detail/Ammo/Fill" : "Content/Detail/Buy/Button");
    if (!buy || !buy->ActiveInHierarchy()) {
        _shopDone = true;  // the shop does not offer it after all
        return true;
    }
    _moneyBeforePurchase = Held(ResourceType::Money);
    static constexpr const char* Bought[] = {"Vacuum", "Pistol", "AidKit", "ShotgunAmmo"};
    _pendingPurchase = Bought[wish];
    _pendingFree = false;
    if (wish == VacuumRank || wish == PistolRank) {
        const auto item = wish == VacuumRank ? ShopUpgradeItem::Vacuum : ShopUpgradeItem::Pistol;
        const ShopUpgradeData& data = UpgradeManager::GetUpgradeData(item);
        _pendingPurchase += " " + std::to_string(data.Rank() + 1);
        _pendingFree = data.NextRankPrice() == 0;
    }
    Click(*buy);
    return true;
}

bool Autopilot::Factory(Object& panel) {
    if (!PanelClickDue()) return true;
    _activity = "feeding the factory";
    if (Object* overlay = panel.Find("Content/Activate"); overlay && overlay->ActiveSelf()) {
        if (Object* button = panel.Find("Content/Activate/Button")) Click(*button);
        return true;
    }
    if (Receiver* receiver = LevelChunk::CurrentReceiver(); receiver && !_factoryDone) {
        for (const FactoryNeed& need : FactoryNeeds(*receiver)) {
            const int spare = Held(need.source) - RawLeft(*receiver, need.source);
            const int feed = std::min(need.feed, spare);
            if (feed <= 0) continue;
            const std::string block = std::string("Content/") + std::string(EnumName(need.source));
            if (Object* button = panel.Find(block + (feed >= 10 ? "/AddMany" : "/AddOne"))) {
                Click(*button);
                return true;
            }
        }
    }
    _factoryDone = true;
    if (Object* close = panel.Find("Close")) Click(*close);
    return true;
}

void Autopilot::UsePausingPanel() {
    ManagerUI* ui = ManagerUI::Instance();
    if (ui && ui->IsPanelShown(UiPanel::Shop)) {
        if (Object* shop = ui->Panel(UiPanel::Shop); shop && Shop(*shop)) return;
    }
    if (ui && ui->IsPanelShown(UiPanel::Factory)) {
        if (Object* factory = ui->Panel(UiPanel::Factory); factory && Factory(*factory)) return;
    }
    // Anything else that paused the game (the pause menu) is closed as a player would.
    _activity = "closing a panel";
    Input& input = _engine->GetInput();
    input.SetKey(Key::Escape, true);
    input.SetKey(Key::Escape, false);
}

bool Autopilot::Ignored(const Object* o) const {
    const double now = _engine->GetTime().GameTime();
    for (const auto& [object, until] : _ignored) {
        if (object.Get() == o && now < until) return true;
    }
    return false;
}

bool Autopilot::Fight(FpsCharacter& player) {
    FpsInventory* hands = player.Inventory();
    const bool pistol = hands && hands->SlotItem(PistolSlot);
    const bool shotgun = hands && hands->SlotItem(ShotgunSlot);
    if (!pistol && !shotgun) return false;
    const glm::vec3 me = player.Position();
    Fantom* boss = nullptr;
    for (const Ref<Fantom>& ref : _bosses) {
        Fantom* b = ref.Get();
        if (b && b->GetObject().ActiveInHierarchy() && b->Health() && b->Health()->IsAlive() &&
            !Ignored(&b->GetObject())) {
            boss = b;
            break;
        }
    }
    BasicEnemy* creature = nullptr;
    const float near = NearestCreature(me, nullptr, &creature);
    Object* target = nullptr;
    float distance = 1e9f;
    // Inside the sealed pit the boss comes first: a creature matters only once it is at hand
    // (those outside the wall cannot come in, and shots at them hit the wall).
    if (creature && near < (boss ? ShotgunDistance : FightDistance)) {
        target = &creature->GetObject();
        distance = near;
        _activity = "fighting a creature";
    }
    if (!target && boss) {
        target = &boss->GetObject();
        distance = glm::distance(me, boss->GetTransform().Position());
        _activity = "fighting the boss";
    }
    if (!target) {
        for (const Ref<EnemySpawner>& ref : _nests) {
            EnemySpawner* nest = ref.Get();
            CharacterHealth* health = nest ? nest->Health() : nullptr;
            if (!health || !health->IsAlive() || !Standing(nest->GetObject()) ||
                Ignored(&nest->GetObject()))
                continue;
            const float d = glm::distance(me, nest->GetTransform().Position());
            if (d < NestDistance && d < distance) {
                target = &nest->GetObject();
                distance = d;
                _activity = "breaking a nest";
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
        Steer(target->GetTransform().Position(), NestShootingDistance - 1.0f, true, aim);
        return true;
    }
    // Back off from one at arm's length while shooting; stand otherwise.
    Input& input = _engine->GetInput();
    const glm::vec2 stick = distance < TooClose ? glm::vec2(0.0f, -1.0f) : glm::vec2(0.0f);
    if (input.MoveAxis() != stick) input.SetMove(stick);
    if (input.GetKey(Key::LeftShift)) input.SetKey(Key::LeftShift, false);
    Shoot(player, slot, aim);
    return true;
}

bool Autopilot::Flee(FpsCharacter& player) {
    glm::vec3 creature;
    const float near = NearestCreature(player.Position(), &creature, nullptr);
    if (!(near < FleeDistance || (_fleeing && near < SafeDistance))) {
        _fleeing = false;
        return false;
    }
    _fleeing = true;
    _activity = "running from a creature";
    glm::vec3 away = player.Position() - creature;
    away.y = 0.0f;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, -1);
    glm::vec3 goal = player.Position() + away * 10.0f;
    const float farthest = 30.0f * static_cast<float>(PlayerData::Level()) + 12.0f;
    goal.x = std::clamp(goal.x, -11.0f, 11.0f);
    goal.z = std::clamp(goal.z, -12.0f, farthest);
    // Cornered against an edge: slip past along it instead.
    if (glm::distance(goal, player.Position()) < 3.0f)
        goal = player.Position() + glm::vec3(-away.z, 0, away.x) * 6.0f;
    Steer(goal, 0.5f, false, {});
    return true;
}

// What a player does besides the island's loop, nearest first in the story's order: the
// merchant's first talk, chests, weapons lying about, storytellers, a trip to the shop once
// something there is worth the money.
bool Autopilot::Errand(FpsCharacter& player) {
    Merchant* merchant = _merchants.empty() ? nullptr : _merchants.front().Get();
    if (merchant && !Merchant::IsUsed(merchant->Index()) && Standing(merchant->GetObject())) {
        _shopDone = false;
        GoUse(merchant->GetObject(), CentreOf(merchant->GetObject()), "talking to the merchant");
        return true;
    }
    Object* best = nullptr;
    float bestDistance = 1e9f;
    std::string activity;
    auto consider = [&](Object& o, const char* what) {
        if (!Standing(o)) return;
        const float d = glm::distance(player.Position(), o.GetTransform().Position());
        if (d < bestDistance) {
            best = &o;
            bestDistance = d;
            activity = what;
        }
    };
    for (const Ref<LootBox>& ref : _chests) {
        LootBox* chest = ref.Get();
        if (chest && !chest->Opened() && !LootBox::IsOpen(chest->Guid()))
            consider(chest->GetObject(), "opening a chest");
    }
    for (const Ref<WeaponPickupHandler>& pickup : _pickups) {
        if (pickup) consider(pickup->GetObject(), "taking a weapon");
    }
    // The last storyteller ends the story: it waits until the island is complete.
    int last = -1;
    for (const Ref<Storyteller>& s : _storytellers) {
        if (s) last = std::max(last, s->Index());
    }
    const bool islandDone = IslandDone();
    for (const Ref<Storyteller>& ref : _storytellers) {
        Storyteller* s = ref.Get();
        if (!s ||
            std::ranges::any_of(_heard, [&](const Ref<Object>& h) { return h == &s->GetObject(); }))
            continue;
        if (s->Index() == last && !islandDone) continue;
        consider(s->GetObject(), "listening to a storyteller");
    }
    if (best) {
        GoUse(*best, CentreOf(*best), activity);
        return true;
    }
    // A beam charge is walked into; once it flies to the player its volume is off.
    for (const Ref<PowerupBeamCollectable>& ref : _charges) {
        PowerupBeamCollectable* charge = ref.Get();
        const Collider* volume = charge ? charge->GetComponent<Collider>() : nullptr;
        if (!volume || !volume->Enabled() || !Standing(charge->GetObject())) continue;
        _activity = "collecting a beam charge";
        Steer(charge->GetTransform().Position(), 0.3f, false, {});
        return true;
    }
    const int wish = merchant ? ShopWish() : None;
    if (wish != None && Standing(merchant->GetObject()) &&
        (wish <= PistolRank || Amount(InventoryItem::AidKit) == 0)) {
        _shopDone = false;
        GoUse(merchant->GetObject(), CentreOf(merchant->GetObject()), "going to the shop");
        return true;
    }
    return false;
}

void Autopilot::IslandLoop(FpsCharacter& player, Receiver* receiver) {
    const int level = PlayerData::Level();
    // A receiver whose pipe takes nothing (its volume is off, as its dark lamp and missing
    // board show) waits for something else first: the last chunk's waits for its pit's boss.
    const Collider* intake = receiver ? receiver->Trigger() : nullptr;
    const bool closed = intake && !intake->Enabled();
    if (!receiver || receiver->IsCompleted() || !receiver->IsInitialised() || closed) {
        // The last chunk's receiver waits for its pit's boss: go in and start the fight.
        for (const Ref<FantomPit>& ref : _pits) {
            FantomPit* pit = ref.Get();
            if (!pit) continue;
            const LevelChunk* chunk = ChunkOf(pit->GetObject());
            if (FantomPit::IsUsed(pit->Guid()) || !chunk || chunk->LevelIndex() != level ||
                !Standing(pit->GetObject()))
                continue;
            if (pit->IsActive()) {
                _activity = "waiting for the boss";
                Stand();
                return;
            }
            Object* enter = pit->GetObject().Find("Triggers/Enter");
            _activity = "entering the boss pit";
            Steer(enter ? CentreOf(*enter) : pit->GetTransform().Position(), 0.4f, false, {});
            return;
        }
        // A closed receiver whose pit is out of sight (far chunks are hidden) is walked to as
        // if to deliver: its pit comes into view on the way.
        if (!closed || receiver->IsCompleted() || !receiver->IsInitialised()) {
            _activity = receiver       ? "waiting for the next chunk"
                        : IslandDone() ? "island complete"
                                       : "starting";
            Stand();
            return;
        }
    }

    // What the receiver's panel still asks for, against what the HUD says is held; what it
    // asks of the factory's products comes from raw material fed in first.
    const std::vector<FactoryNeed> factoryNeeds = FactoryNeeds(*receiver);
    int missingMaterial = -1;
    int missingNeed = 0;  // units of it still to harvest
    bool feed = false;
    bool waitForFactory = false;
    for (const FactoryNeed& need : factoryNeeds) {
        if (need.waiting > 0) waitForFactory = true;
        if (need.feed <= 0) continue;
        if (Held(need.source) - RawLeft(*receiver, need.source) >= need.feed) {
            feed = true;
        } else if (missingMaterial < 0) {
            missingMaterial = static_cast<int>(need.source);
            missingNeed = need.feed + RawLeft(*receiver, need.source) - Held(need.source);
        }
    }
    FactoryObjectController* factory = FactoryObjectController::Instance();
    if (feed && factory && factory->GetObject().ActiveInHierarchy()) {
        _factoryDone = false;
        GoUse(factory->GetObject(), CentreOf(factory->GetObject()), "going to the factory");
        return;
    }
    for (const ResourcePair& pair : receiver->Resources()) {
        if (missingMaterial >= 0) break;
        const bool made =
            std::any_of(factoryNeeds.begin(), factoryNeeds.end(),
                        [&](const FactoryNeed& n) { return n.target == pair.Material(); });
        if (!made && pair.Left() > Held(pair.Material())) {
            missingMaterial = static_cast<int>(pair.Material());
            missingNeed = pair.Left() - Held(pair.Material());
        }
    }
    if (missingMaterial < 0) {
        const glm::vec3 at = receiver->GetTransform().Position();
        if (waitForFactory && glm::distance(player.Position(), at) < 4.0f) {
            // Delivered what there is: step out of its reach until the factory is done.
            _activity = "waiting for the factory";
            Steer(at + glm::vec3(0, 0, -6), 0.5f, false, {});
            return;
        }
        if (waitForFactory) {
            _activity = "waiting for the factory";
            if (glm::distance(player.Position(), at) < 7.0f) {
                Stand();
                return;
            }
        } else {
            _activity = "delivering";
        }
        _target = nullptr;
        Steer(at, 0.5f, false, {});
        return;
    }
    if (!_target || _targetLife.expired() ||
        static_cast<int>(_target->Material()) != missingMaterial || !_target->HealthComponent() ||
        _target->HealthComponent()->IsDead()) {
        _target = PickSource(missingMaterial, player.Position());
        _targetLife = _target ? _target->LifeToken() : std::weak_ptr<const void>();
        _stuckCount = 0;
    }
    if (!_target) {
        _activity = "waiting for sources to grow back";
        Stand();
        return;
    }
    // A long harvest ahead is worth a beam charge (tapped on the HUD), one at a time.
    MyCharacter* character = MyCharacter::Instance();
    const PowerupController* powerups = character ? character->Powerups() : nullptr;
    PowerupBeamButton* beam = _beamButton.Get();
    if (beam && powerups && !powerups->IsRay() && PlayerData::PowerupBeamCount() > 0 &&
        missingNeed >= BeamWorthIt && _engine->GetTime().GameTime() >= _nextBeamAt) {
        if (Button* button = beam->Btn(); button && button->CanBeClicked()) {
            Click(button->GetObject());
            _nextBeamAt = _engine->GetTime().GameTime() + 1.0;
            ++_beams;
        }
    }
    _activity = std::string("harvesting ") + std::string(EnumName(_target->Material()));
    Steer(_target->GetTransform().Position(), HarvestDistance, true, AimPointOf(*_target));
}

void Autopilot::Apply() {
    Input& input = _engine->GetInput();
    for (Key key : _tapped) input.SetKey(key, false);
    _tapped.clear();
    Survey();
    // An ad pauses play too, but only its own close button ends it.
    if (DealWithAd()) return;
    // The menu: on with the stored island when there is one, else a new game, as a player
    // would click.
    if (MenuController::Instance()) {
        _activity = "in the menu";
        UiSystem& screen = _engine->Service<UiSystem>();
        Button* next = screen.FindButton("Menu/Continue");
        if (!next || !next->CanBeClicked()) next = screen.FindButton("Menu/Play");
        if (next && next->CanBeClicked() && PanelClickDue()) Click(next->GetObject());
        return;
    }
    ManagerUI* ui = ManagerUI::Instance();
    if (ui && ui->IsPanelShown(UiPanel::Epilogue)) {
        _activity = "reading the epilogue";
        Stand();
        return;
    }
    // A panel that paused the game (a shop a merchant opened) is used and closed before
    // anything else: a paused prelude would never let go.
    if (_engine->GetTime().TimeScale() <= 0.0f) {
        UsePausingPanel();
        return;
    }
    if (ReadTheScreen()) return;
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (!player || !ResourceManager::Instance() || !player->IsAlive()) {
        if (player && _wasAlive) ++_deaths;
        _wasAlive = !player;
        _activity = "waiting to respawn";
        Stand();
        return;
    }
    _wasAlive = true;
    Glance();
    // Until the first chunk opens its receiver the island is still being set up.
    if (!LevelChunk::CurrentReceiver() && !IslandDone()) {
        _activity = "starting";
        Stand();
        return;
    }
    GatherCreatures();
    // A kit when hurt, tapped on the HUD's button.
    if (const CharacterHealth* health = player->Health()) {
        const double now = _engine->GetTime().GameTime();
        if (health->CurrentHealth() < HealBelow * health->MaxHealth() &&
            Amount(InventoryItem::AidKit) > 0 && now >= _nextHealAt && ui && ui->AidButton()) {
            Click(ui->AidButton()->GetObject());
            _nextHealAt = now + 2.0;
            ++_heals;
        }
    }
    if (Fight(*player)) return;
    if (_triggerDown) input.SetKey(Key::Mouse0, _triggerDown = false);
    if (Flee(*player)) return;
    if (Errand(*player)) return;
    // Harvesting wants the vacuum in hand.
    if (FpsInventory* hands = player->Inventory(); hands && hands->SelectedSlot() != VacuumSlot) {
        Tap(Key::Alpha1);
        return;
    }
    IslandLoop(*player, LevelChunk::CurrentReceiver());
}

}  // namespace islands
