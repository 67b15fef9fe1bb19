#include "Harvest.h"

#include "FactoryVisit.h"
#include "Geometry.h"
#include "Hands.h"
#include "Knowledge.h"
#include "Planner.h"
#include "ScenePaths.h"
#include "Survey.h"
#include "boss/FantomPit.h"
#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "factory/FactoryObjectController.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupBeamButton.h"
#include "harvesting/PowerupController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

namespace islands {

namespace {

constexpr float HarvestDistance = 2.6f;
// Sources this near a creature are left for later when others are free.
constexpr float CrowdedSource = 6.0f;
constexpr int BeamWorthIt = 15;  // units still to harvest of one material

}  // namespace

MaterialSource* Harvest::PickSource(ResourceType material, const glm::vec3& from) const {
    MaterialSource* best = nullptr;
    float bestDistance = 1e9f;
    for (const Ref<MaterialSource>& ref : _survey->Sources()) {
        MaterialSource* s = ref.Get();
        if (!s || s->Material() != material) continue;
        Health* health = s->HealthComponent();
        if (!health || health->IsDead() || !Survey::Standing(s->GetObject())) continue;
        const float guarded =
            _survey->NearestCreature(s->GetTransform().Position(), nullptr, nullptr) < CrowdedSource
                ? 15.0f
                : 0.0f;
        const float d = glm::distance(from, s->GetTransform().Position()) + guarded;
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best;
}

bool Harvest::WaitForReceiver(Receiver* receiver) {
    // A receiver whose pipe takes nothing (its volume is off, as its dark lamp and missing
    // board show) waits for something else first: the last chunk's waits for its pit's boss.
    const Collider* intake = receiver ? receiver->Trigger() : nullptr;
    const bool closed = intake && !intake->Enabled();
    if (receiver && !receiver->IsCompleted() && receiver->IsInitialised() && !closed) return false;
    const int level = Knowledge::Level();
    // The last chunk's receiver waits for its pit's boss: go in and start the fight.
    for (const Ref<FantomPit>& ref : _survey->Pits()) {
        FantomPit* pit = ref.Get();
        if (!pit) continue;
        const LevelChunk* chunk = Survey::ChunkOf(pit->GetObject());
        if (Knowledge::Beaten(*pit) || !chunk || chunk->LevelIndex() != level ||
            !Survey::Standing(pit->GetObject()))
            continue;
        if (pit->IsActive()) {
            *_activity = "waiting for the boss";
            _hands->Stand();
            return true;
        }
        Object* enter = pit->GetObject().Find(AutopilotPaths::PitEnter);
        *_activity = "entering the boss pit";
        _hands->Steer(enter ? CentreOf(*enter) : pit->GetTransform().Position(), 0.4f, false, {});
        return true;
    }
    // A closed receiver whose pit is out of sight (far chunks are hidden) is walked to as if
    // to deliver: its pit comes into view on the way.
    if (closed && !receiver->IsCompleted() && receiver->IsInitialised()) return false;
    *_activity = receiver                ? "waiting for the next chunk"
                 : _survey->IslandDone() ? "island complete"
                                         : "starting";
    _hands->Stand();
    return true;
}

void Harvest::UseBeam(int unitsToHarvest) {
    // Tapped on the HUD, one at a time.
    MyCharacter* character = MyCharacter::Instance();
    const PowerupController* powerups = character ? character->Powerups() : nullptr;
    PowerupBeamButton* beam = _survey->BeamButton();
    const double now = _engine->GetTime().GameTime();
    if (!beam || !powerups || powerups->IsRay() || Knowledge::BeamCharges() <= 0 ||
        unitsToHarvest < BeamWorthIt || now < _nextBeamAt)
        return;
    if (Button* button = beam->Btn(); button && button->CanBeClicked()) {
        _hands->Click(button->GetObject());
        _nextBeamAt = now + 1.0;
        ++_beams;
    }
}

void Harvest::Run(FpsCharacter& player, Receiver* receiver) {
    if (WaitForReceiver(receiver)) return;
    // What the receiver's panel still asks for, against what the HUD says is held; what it
    // asks of the factory's products comes from raw material fed in first.
    const Planner::Plan plan = Planner::MakePlan(Knowledge::TakeStock(*receiver));
    FactoryObjectController* factory = FactoryObjectController::Instance();
    if (plan.feedFactory && factory && factory->GetObject().ActiveInHierarchy()) {
        _factory->Expect();
        *_activity = "going to the factory";
        _hands->GoUse(factory->GetObject(), CentreOf(factory->GetObject()));
        return;
    }
    if (!plan.harvest) {
        const glm::vec3 at = receiver->GetTransform().Position();
        if (plan.waitForFactory && glm::distance(player.Position(), at) < 4.0f) {
            // Delivered what there is: step out of its reach until the factory is done.
            *_activity = "waiting for the factory";
            _hands->Steer(at + glm::vec3(0, 0, -6), 0.5f, false, {});
            return;
        }
        if (plan.waitForFactory) {
            *_activity = "waiting for the factory";
            if (glm::distance(player.Position(), at) < 7.0f) {
                _hands->Stand();
                return;
            }
        } else {
            *_activity = "delivering";
        }
        _target = nullptr;
        _hands->Steer(at, 0.5f, false, {});
        return;
    }
    MaterialSource* target = _target.Get();
    if (!target || target->Material() != *plan.harvest || !target->HealthComponent() ||
        target->HealthComponent()->IsDead()) {
        _target = target = PickSource(*plan.harvest, player.Position());
        _hands->NewGoal();
    }
    if (!target) {
        *_activity = "waiting for sources to grow back";
        _hands->Stand();
        return;
    }
    UseBeam(plan.harvestUnits);
    *_activity = "harvesting " + Knowledge::NameOf(target->Material());
    _hands->Steer(target->GetTransform().Position(), HarvestDistance, true, AimPointOf(*target));
}

}  // namespace islands
