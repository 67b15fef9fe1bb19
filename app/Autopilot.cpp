#include "Autopilot.h"

#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "enemies/BasicEnemy.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/ResourceImpactHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputSettings.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "services/AdPanel.h"
#include "ui/PreludePanel.h"

#include <cmath>

namespace islands {

namespace {

constexpr float MaxTurnPerFrame = 9.0f;  // degrees: a steady hand, not a snap
constexpr float HarvestDistance = 2.6f;
// Creatures: closer than this and the autopilot runs; it stops running once this far away
// (beyond what they notice); sources this near a creature are left for later when others do.
constexpr float FleeDistance = 2.2f;
constexpr float SafeDistance = 7.5f;
constexpr float CrowdedSource = 6.0f;

float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// Where the vacuum should point on a source: the middle of its hit collider.
glm::vec3 AimPointOf(MaterialSource& source) {
    if (auto* handler = source.GetObject().GetComponentInChildren<ResourceImpactHandler>()) {
        if (auto* collider = handler->GetComponent<Collider>()) return collider->WorldCenter();
    }
    return source.GetTransform().Position() + glm::vec3(0, 1, 0);
}

// Before the scene's first frame no chunk has opened its receiver yet, so no receiver alone
// does not mean the island is complete: that needs no chunk left for this level or later.
bool ChunkStillToCome(Engine& engine, int level) {
    std::vector<LevelChunk*> chunks;
    engine.ActiveScene().FindComponents(chunks, true);
    for (const LevelChunk* chunk : chunks) {
        if (chunk->LevelIndex() >= level) return true;
    }
    return false;
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : _engine(&engine) {}

// The creatures are gathered once a frame (spawners add more as the game goes), and every
// distance of that frame is measured against that one list.
void Autopilot::GatherCreatures() {
    _creatures.clear();
    _engine->ActiveScene().FindComponents(_creatures);
}

float Autopilot::NearestCreature(const glm::vec3& from, glm::vec3* where) const {
    float best = 1e9f;
    for (BasicEnemy* e : _creatures) {
        const CharacterHealth* health = e->Health();
        if (!health || !health->IsAlive()) continue;
        const float d = glm::distance(from, e->GetTransform().Position());
        if (d < best) {
            best = d;
            if (where) *where = e->GetTransform().Position();
        }
    }
    return best;
}

MaterialSource* Autopilot::PickSource(int material, const glm::vec3& from) {
    std::vector<MaterialSource*> sources;
    _engine->ActiveScene().FindComponents(sources);
    MaterialSource* best = nullptr;
    float bestDistance = 1e9f;
    for (MaterialSource* s : sources) {
        if (static_cast<int>(s->Material()) != material) continue;
        Health* health = s->HealthComponent();
        if (!health || health->IsDead()) continue;
        // One guarded by a creature counts as much farther away.
        const float guarded =
            NearestCreature(s->GetTransform().Position(), nullptr) < CrowdedSource ? 15.0f : 0.0f;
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

void Autopilot::Steer(const glm::vec3& target, float stopDistance, bool aim,
                      const glm::vec3& aimPoint) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    Input& input = _engine->GetInput();
    const glm::vec3 position = player->Position();
    glm::vec3 to = target - position;
    to.y = 0.0f;
    const float distance = glm::length(to);
    const glm::vec3 forward = player->GetTransform().Forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    const float wantedYaw = distance > 1e-3f ? glm::degrees(std::atan2(to.x, to.z)) : yaw;
    const float turn = WrapDegrees(wantedYaw - yaw);

    float pitchTurn = 0.0f;
    if (FirstPersonCamera* camera = player->Camera()) {
        const glm::vec3 eye = camera->GetTransform().Position();
        const glm::vec3 d = (aim ? aimPoint : eye + glm::vec3(to.x, 0.0f, to.z)) - eye;
        const float wantedPitch = glm::degrees(
            std::atan2(-d.y, glm::length(glm::vec2(d.x, d.z))));  // positive looks down
        pitchTurn = wantedPitch - camera->Pitch();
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

void Autopilot::NoteLevel(int level, double gameTime) {
    if (_levelReachedAt.empty()) _firstLevel = level;
    if (static_cast<int>(_levelReachedAt.size()) <= level - _firstLevel)
        _levelReachedAt.resize(level - _firstLevel + 1, gameTime);
}

// An ad on screen is closed as a player closes it: a click on its close button once that
// shows. Returns true while an ad is up, so nothing else is done meanwhile.
// The panels that can hold the player are found once a scene, not searched every frame.
void Autopilot::FindPanels() {
    if (_panelsScene == &_engine->ActiveScene()) return;
    _panelsScene = &_engine->ActiveScene();
    std::vector<AdPanel*> ads;
    _engine->ActiveScene().FindComponents(ads, true);
    _engine->PersistentScene().FindComponents(ads, true);
    _adPanels.assign(ads.begin(), ads.end());
    std::vector<PreludePanel*> preludes;
    _engine->ActiveScene().FindComponents(preludes, true);
    _prelude = preludes.empty() ? nullptr : preludes.front();
}

bool Autopilot::DealWithAd() {
    bool showing = false;
    for (const Ref<AdPanel>& ref : _adPanels) {
        AdPanel* panel = ref.Get();
        if (!panel || !panel->IsShowing()) continue;
        showing = true;
        Button* close = panel->CloseButton();
        if (close && close->CanBeClicked()) {
            _engine->GetInput().Click(close->GetObject().Path());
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
        const Key key = dialogue.CurrentLine().choices.empty() ? Key::Space : Key::Alpha1;
        input.SetKey(key, !input.GetKey(key));
        if (input.MoveAxis() != glm::vec2(0.0f)) input.SetMove({0, 0});
        return true;
    }
    if (input.GetKey(Key::Space)) input.SetKey(Key::Space, false);
    if (input.GetKey(Key::Alpha1)) input.SetKey(Key::Alpha1, false);
    // The prelude's texts hold the controls; its button, once shown, lets the player go.
    PreludePanel* prelude = _prelude.Get();
    if (!prelude || !prelude->IsActiveAndEnabled()) return false;
    _activity = "reading the prelude";
    if (Button* next = prelude->ShownContinueButton()) input.Click(next->GetObject().Path());
    return true;
}

void Autopilot::Apply() {
    FindPanels();
    // An ad pauses play too, but only its own close button ends it.
    if (DealWithAd()) return;
    Input& input = _engine->GetInput();
    // A panel that paused the game (a shop a merchant opened) is closed as a player would,
    // before anything else: a paused prelude would never let go.
    if (_engine->GetTime().TimeScale() <= 0.0f) {
        _activity = "closing a panel";
        input.SetKey(Key::Escape, true);
        input.SetKey(Key::Escape, false);
        return;
    }
    if (ReadTheScreen()) return;
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    ResourceManager* ledger = ResourceManager::Instance();
    const int level = PlayerData::Level();
    if (!player || !ledger || !player->IsAlive()) {
        _activity = "waiting to respawn";
        if (input.MoveAxis() != glm::vec2(0.0f)) input.SetMove({0, 0});
        return;
    }
    Receiver* receiver = LevelChunk::CurrentReceiver();
    GatherCreatures();
    // Out of a creature's reach first: run away from the nearest until it is left behind,
    // staying on the chunks that stand.
    glm::vec3 creature;
    const float near = NearestCreature(player->Position(), &creature);
    if (near < FleeDistance || (_fleeing && near < SafeDistance)) {
        _fleeing = true;
        _activity = "running from a creature";
        glm::vec3 away = player->Position() - creature;
        away.y = 0.0f;
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec3(0, 0, -1);
        glm::vec3 goal = player->Position() + away * 10.0f;
        const float farthest = 30.0f * static_cast<float>(level) + 12.0f;
        goal.x = std::clamp(goal.x, -11.0f, 11.0f);
        goal.z = std::clamp(goal.z, -12.0f, farthest);
        // Cornered against an edge: slip past along it instead.
        if (glm::distance(goal, player->Position()) < 3.0f)
            goal = player->Position() + glm::vec3(-away.z, 0, away.x) * 6.0f;
        Steer(goal, 0.5f, false, {});
        return;
    }
    _fleeing = false;
    if (!receiver || receiver->IsCompleted() || !receiver->IsInitialised() ||
        PlayerData::Level() != level) {
        _activity = receiver                            ? "waiting for the next chunk"
                    : ChunkStillToCome(*_engine, level) ? "starting"
                                                        : "island complete";
        Steer(player->Position(), 1e9f, false, {});
        return;
    }

    // What the receiver's panel still asks for, against what the HUD says is held.
    int missingMaterial = -1;
    for (const ResourcePair& pair : receiver->Resources()) {
        if (pair.Left() > ledger->GetResourceCount(pair.Material())) {
            missingMaterial = static_cast<int>(pair.Material());
            break;
        }
    }
    if (missingMaterial < 0) {
        _activity = "delivering";
        _target = nullptr;
        Steer(receiver->GetTransform().Position(), 0.5f, false, {});
        return;
    }
    if (!_target || _targetLife.expired() ||
        static_cast<int>(_target->Material()) != missingMaterial || !_target->HealthComponent() ||
        _target->HealthComponent()->IsDead()) {
        _target = PickSource(missingMaterial, player->Position());
        _targetLife = _target ? _target->LifeToken() : std::weak_ptr<const void>();
        _stuckCount = 0;
    }
    if (!_target) {
        _activity = "waiting for sources to grow back";
        Steer(player->Position(), 1e9f, false, {});
        return;
    }
    _activity = std::string("harvesting ") + std::string(EnumName(_target->Material()));
    Steer(_target->GetTransform().Position(), HarvestDistance, true, AimPointOf(*_target));
}

}  // namespace islands
