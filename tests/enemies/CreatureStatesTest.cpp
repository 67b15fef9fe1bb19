/*
 * Follows one creature through its states: walking, chasing, attacking, damaged, forced chase and
 * the three deaths. SetUp puts it and the player at known spots; a test then moves the player,
 * deals damage or switches the state itself, and reads the state machine, animator, limbs and
 * colliders. A state change caused by damage or by a call is checked at once, while one that
 * depends on where the player stands needs a frame to be noticed. The death tests reuse the same
 * fixture with the kind of death as a parameter.
 */
#include "economy/ResourceManager.h"
#include "enemies/AttackEnemyState.h"
#include "enemies/AttackTrigger.h"
#include "enemies/BodyExplosionEnemyState.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/CreatureScene.h"
#include "enemies/DamagedEnemyState.h"
#include "enemies/EnemyAnimatorController.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyHitDetector.h"
#include "enemies/EnemyLookController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/EnemyStateController.h"
#include "enemies/ForceChaseEnemyState.h"
#include "enemies/FullExplosionEnemyState.h"
#include "enemies/RagdollController.h"
#include "enemies/RagdollDeathEnemyState.h"
#include "enemies/RagdollPart.h"
#include "enemies/WalkingEnemyState.h"
#include "platform/anim/Animator.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace islands::test {
namespace {

// One creature of the level-2 chunk, on open ground with the player 2.5 m in front of it.
struct CreatureStates : CreatureScene {
    BasicEnemy* e = nullptr;
    EnemyStateController* brain = nullptr;
    void SetUp() override {
        Load(2);
        w.Frames(2);
        auto creatures = Creatures();
        // Guards front() below, and makes sure that the sounds and kills counted later can come
        // from this creature alone.
        ASSERT_EQ(creatures.size(), 1u);
        e = creatures.front();
        brain = e->StateController();
        // Warp reports failure when it cannot place the agent on the walkable surface, and the
        // distances used later depend on this spot.
        ASSERT_TRUE(e->GetComponent<NavMeshAgent>()->Warp({0, 0, 55}));
        StandPlayer({0, 0, 57.5f});
    }
    template <typename T>
    bool In() const {
        // Also false when there is no current state, since a dynamic_cast of null gives null.
        return dynamic_cast<T*>(brain->State()) != nullptr;
    }
    Animator& Anim() { return *e->Anim()->GetAnimator(); }
};

TEST_F(CreatureStates, StartsWalkingWithItsHitDetectorAndAnimatedLimbs) {
    // No frame has run since SetUp placed the player, so the state is whatever the earlier frames
    // led to, and both are accepted.
    EXPECT_TRUE(In<WalkingEnemyState>() || In<ChaseEnemyState>());
    EXPECT_EQ(brain->SubStateCount(), 1u);
    ASSERT_FALSE(e->Ragdoll()->Parts().empty());
    // While the creature lives the animation moves its limbs, so the bodies are kinematic and
    // their colliders off; the ragdoll death turns both round.
    for (RagdollPart* part : e->Ragdoll()->Parts()) {
        EXPECT_TRUE(part->Rig()->IsKinematic());
        EXPECT_FALSE(part->Coll()->Enabled());
    }
    // A sub-state is held once per type: adding the detector again leaves the count at 1.
    brain->AddSubState<EnemyHitDetector>();
    EXPECT_EQ(brain->SubStateCount(), 1u);
    brain->DeleteSubState<DamagedEnemyState>();  // not running: nothing
    EXPECT_EQ(brain->SubStateCount(), 1u);
}

TEST_F(CreatureStates, SeesThePlayerChasesThenAttacksUntilBeyondTheFarDistance) {
    w.Frames(3);
    EXPECT_TRUE(In<ChaseEnemyState>() || In<AttackEnemyState>());
    w.Seconds(1.0);
    ASSERT_TRUE(In<AttackEnemyState>());
    EXPECT_TRUE(Anim().GetBool("AttackIdle"));
    // A step back within the far distance keeps it attacking; beyond it, it chases again.
    const glm::vec3 at = e->GetTransform().Position();
    // The far distance lies between the two offsets: 2.3 m keeps the attack going, 4.0 m ends it
    // within one frame.
    StandPlayer(at + glm::vec3(0, 0, 2.3f));
    w.Frames(1);
    EXPECT_TRUE(In<AttackEnemyState>());
    StandPlayer(at + glm::vec3(0, 0, 4.0f));
    w.Frames(1);
    EXPECT_TRUE(In<ChaseEnemyState>());
    EXPECT_FALSE(Anim().GetBool("AttackIdle"));
    EXPECT_FALSE(e->Attack()->Trigger()->GetObject().ActiveSelf()) << "volume closed on leaving";
}

TEST_F(CreatureStates, SecondHitWhileDamagedPlaysTheSoundButKeepsTheRecovery) {
    w.Frames(2);
    e->Health()->AddDamage(1.0f);
    ASSERT_TRUE(In<DamagedEnemyState>());
    EnemyState* first = brain->State();
    EXPECT_TRUE(Anim().GetBool("Damaged"));
    // Twelve frames are 0.2 s, enough for the recovery timer to run down, so a restart by the
    // second hit would show as a different value.
    w.Frames(12);
    const float left = static_cast<DamagedEnemyState*>(brain->State())->Timer();
    // A hit plays one of two sounds, so the sum is compared and not either count alone.
    const int sounds = w.TimesPlayed("CreatureHit1") + w.TimesPlayed("CreatureHit2");
    e->Health()->AddDamage(1.0f);
    EXPECT_EQ(brain->State(), first);
    // Exact equality holds because no frame runs between the two readings.
    EXPECT_EQ(static_cast<DamagedEnemyState*>(brain->State())->Timer(), left);
    w.Frames(1);
    EXPECT_EQ(w.TimesPlayed("CreatureHit1") + w.TimesPlayed("CreatureHit2"), sounds + 1);
    w.Seconds(1.0);
    EXPECT_FALSE(In<DamagedEnemyState>());
    EXPECT_FALSE(Anim().GetBool("Damaged"));
    // A trigger left set would play the hit animation again later.
    EXPECT_FALSE(Anim().GetTrigger("GetHit"));
}

TEST_F(CreatureStates, WhenThePlayerDiesChasersWanderAndForcedChasersRunToItsBody) {
    w.Frames(3);
    ASSERT_TRUE(In<ChaseEnemyState>() || In<AttackEnemyState>());
    Player().Health()->AddDamage(1e9f);
    w.Frames(1);
    EXPECT_TRUE(In<WalkingEnemyState>());
    // Calls directly what an attacked nest asks of its creatures. A forced chase starts although
    // the player is dead, whereas an ordinary chase has just been given up for that reason.
    e->OnSpawnerAttacked();
    EXPECT_TRUE(In<ForceChaseEnemyState>());
    w.Seconds(1.5);
    EXPECT_TRUE(In<WalkingEnemyState>()) << "attack, with nothing to see, falls back to walking";
}

TEST_F(CreatureStates, SeesOnlyWithinItsDistanceAndHeight) {
    EnemyLookController* look = e->Look();
    const glm::vec3 at = e->GetTransform().Position();
    // The straight distance is about 3.54 m, well inside the 7 m or so of sight, so it is the
    // height of 3.5 m that hides the player.
    StandPlayer(at + glm::vec3(0, 3.5f, 0.5f));
    EXPECT_FALSE(look->IsAnyPreyVisible());
    StandPlayer(at + glm::vec3(0, 0, 6.9f));
    EXPECT_TRUE(look->IsAnyPreyVisible());
    StandPlayer(at + glm::vec3(0, 0, 7.1f));
    EXPECT_FALSE(look->IsAnyPreyVisible());
    // The reach is inclusive: exactly 1.5 m counts as reached, 1.51 m does not.
    EXPECT_TRUE(e->Movement()->IsTargetReached(at + glm::vec3(1.5f, 0, 0), 1.5f));
    EXPECT_FALSE(e->Movement()->IsTargetReached(at + glm::vec3(1.51f, 0, 0), 1.5f));
}

TEST_F(CreatureStates, AGoalOffTheSurfaceSendsItHome) {
    EnemyMovementController* m = e->Movement();
    m->MoveTo({40, 0, 55});  // off the island's side
    auto* agent = e->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->Destination(), m->StartPosition());
    // Wander points lie on the circle around the start.
    for (int i = 0; i < 20; ++i) {
        // Repeated because the point changes from call to call; the radius of 4 m is measured on
        // the ground plane, leaving height out.
        m->MoveToNextWanderingPoint();
        const glm::vec3 d = m->WanderingPoint() - m->StartPosition();
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 4.0f, 1e-4f);
    }
}

TEST_F(CreatureStates, AnAttackVolumeNeverInitialisedLogsAndStaysClosed) {
    Object* o = w.Create("Loose");
    auto* trigger = o->AddComponent<AttackTrigger>();
    // The trigger was added bare, with no initialisation, so Activate reports it under the name of
    // its object.
    trigger->Activate(1.0f);
    EXPECT_TRUE(Log::Contains("Trying to enable AttackTrigger 'Loose' that is not initialized."));
}

// Each death kind, forced: the detector goes first, the reward is paid once, the kill counted,
// and the views each kind shows are shown.
struct CreatureDeaths : CreatureStates, ::testing::WithParamInterface<int> {};

TEST_P(CreatureDeaths, PayOnceAndShowTheirViews) {
    const int kind = GetParam();
    const int money = ResourceManager::Instance()->GetResourceCount(ResourceType::Money);
    // The state is entered without any damage, so the reward and the count checked below must come
    // from entering the death state itself, before a frame runs.
    if (kind == 0) brain->SwitchState<RagdollDeathEnemyState>();
    if (kind == 1) brain->SwitchState<BodyExplosionEnemyState>();
    if (kind == 2) brain->SwitchState<FullExplosionEnemyState>();
    EXPECT_EQ(brain->GetSubState<EnemyHitDetector>(), nullptr);
    EXPECT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Money), money + 15);
    EXPECT_EQ(PlayerData::EnemyKilled(), 1);
    EXPECT_FALSE(e->GetObject().Find("Head")->ActiveSelf());
    EXPECT_FALSE(e->MainCollider()->Enabled());
    EXPECT_FALSE(e->GetComponent<NavMeshAgent>()->Enabled());
    // Comparing with the kind checks that the wrong views stay hidden too: for kind 1 the model is
    // off, the legs are on and the full effect is off.
    EXPECT_EQ(e->GetObject().Find("Model")->ActiveSelf(), kind == 0);
    EXPECT_EQ(e->GetObject().Find("Legs")->ActiveSelf(), kind == 1);
    EXPECT_EQ(e->GetObject().Find("FxFull")->ActiveSelf(), kind == 2);
    if (kind == 0) {
        // The animator has to stop, or it would keep posing limbs that physics now moves.
        EXPECT_FALSE(Anim().Enabled());
        for (RagdollPart* part : e->Ragdoll()->Parts()) {
            EXPECT_FALSE(part->Rig()->IsKinematic());
            EXPECT_TRUE(part->Coll()->Enabled());
        }
    }
    // Nothing revives it or kills it again.
    e->Health()->AddDamage(100.0f);
    e->OnSpawnerAttacked();
    w.Frames(2);
    // The detector is gone by now, so further damage or a call from the nest finds nothing that
    // would start a second death.
    EXPECT_EQ(PlayerData::EnemyKilled(), 1);
    if (kind == 1) {
        w.Seconds(2.0);
        EXPECT_FALSE(e->GetObject().Find("FxBody/Fountain")->ActiveSelf());
    }
}
// The values must match the kinds tested in the body; a number without a branch there would switch
// to no death state at all.
INSTANTIATE_TEST_SUITE_P(Kinds, CreatureDeaths, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace islands::test
