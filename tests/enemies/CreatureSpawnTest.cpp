/*
 * Drives the nest of the level-3 chunk and a crate of the level-2 chunk through damage and direct
 * hits, then reads back the creatures, the ledger and the store. SetUp loads the island, finds the
 * nest and moves the player away, so later changes of state come from what a test does to the
 * nest. Many checks follow the damage call with no frame between, so the reaction must happen
 * inside that call. Time is moved on just where a spawn timer or a removal delay is being
 * measured.
 */
#include "economy/ResourceManager.h"
#include "enemies/CreatureScene.h"
#include "enemies/Destructable.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyStateController.h"
#include "enemies/ForceChaseEnemyState.h"
#include "enemies/PhysicParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"

namespace islands::test {
namespace {

// The nest of the level-3 chunk: capacity 2, 15 s between spawns, 2.5 m around it.
struct CreatureNest : CreatureScene {
    EnemySpawner* nest = nullptr;
    void SetUp() override {
        Load(3);
        nest = w.Find<EnemySpawner>("Island/Chunk3/Enemies/Nest");
        ASSERT_NE(nest, nullptr);
        StandPlayer({8, 0, 80});  // well away: nothing notices the player
    }
    // Death comes through ordinary damage, so the reward, the kill count and the nest's own list
    // are handled as in a fight.
    void Kill(BasicEnemy* e) { e->Health()->AddDamage(1e9f); }
};

TEST_F(CreatureNest, FillsToCapacityAroundItselfAndReplacesTheDeadAfterItsTimer) {
    // Just the few frames run by Load have passed, so the first fill does not wait for the 15 s
    // timer.
    ASSERT_EQ(nest->Enemies().size(), 2u);
    // Each was made exactly on the circle: its start position (it has walked since).
    const glm::vec3 centre = nest->GetTransform().Position();
    for (BasicEnemy* e : nest->Enemies()) {
        const glm::vec3 d = e->Movement()->StartPosition() - centre;
        EXPECT_NEAR(glm::length(glm::vec2(d.x, d.z)), 2.5f, 1e-4f);
        EXPECT_NEAR(d.y, 0.0f, 1e-4f);
    }
    // A copy, because the nest drops a creature from its own list as soon as it dies. The 20 s
    // that follow exceed the longest timer checked below, 15 * 1.2 = 18 s, so a spawn would be due
    // if capacity did not hold it back.
    std::vector<BasicEnemy*> made = nest->Enemies();
    w.Seconds(20.0);
    EXPECT_EQ(nest->Enemies().size(), 2u) << "full: no more";
    Kill(made[0]);
    EXPECT_EQ(nest->Enemies().size(), 1u);
    EXPECT_EQ(nest->KilledCount(), 1);
    // Time spent full did not count: the timer set by the last spawn still runs.
    EXPECT_LE(nest->Timer(), 15.0f * 1.2f);
    // Waits for the time actually left, since the length of the timer is not fixed.
    w.Seconds(nest->Timer() + 0.1);
    EXPECT_EQ(nest->Enemies().size(), 2u);
}

TEST_F(CreatureNest, AKillCountAtTheMostAnIntHoldsStaysThere) {
    SettingsStore& store = w.GetEngine().GetSettings();
    // This is the largest 32-bit int; one more kill has to leave it as it is, because adding 1
    // would overflow.
    store.SetInt("EnemyKilled", 2147483647);
    ASSERT_FALSE(nest->Enemies().empty());
    Kill(nest->Enemies()[0]);
    EXPECT_EQ(store.GetInt("EnemyKilled"), 2147483647) << "not wrapped to a negative count";
}

TEST_F(CreatureNest, AHitShowsTheBarAndSendsItsCreaturesAfterThePlayer) {
    Object* canvas = nest->GetObject().Find("Canvas");
    EXPECT_FALSE(canvas->ActiveSelf());
    nest->Health()->AddDamage(15.0f);
    EXPECT_TRUE(canvas->ActiveSelf());
    // The nest has 60 health: 15 taken leaves 45, and 45 / 60 = 0.75.
    EXPECT_FLOAT_EQ(nest->GetObject().Find("Canvas/Bar/Fill")->GetComponent<Image>()->FillAmount(),
                    0.75f);
    for (BasicEnemy* e : nest->Enemies())
        EXPECT_NE(dynamic_cast<ForceChaseEnemyState*>(e->StateController()->State()), nullptr);
}

TEST_F(CreatureNest, DestroyedItPaysOnceBurstsAndReleasesItsCreatures) {
    std::vector<BasicEnemy*> made = nest->Enemies();
    ASSERT_EQ(made.size(), 2u);
    ResourceManager* ledger = ResourceManager::Instance();
    const int money = ledger->GetResourceCount(ResourceType::Money);
    const std::uint64_t saves = store.SaveCount();
    nest->Health()->AddDamage(1e9f);
    EXPECT_EQ(ledger->GetResourceCount(ResourceType::Money), money + 40);
    EXPECT_EQ(store.SaveCount(), saves + 1);
    for (Rigidbody* piece : nest->GetComponent<EnemySpawner>()
                                ->GetObject()
                                .Find("Parts")
                                ->GetComponent<PhysicParts>()
                                ->Rigs())
        EXPECT_FALSE(piece->IsKinematic());
    for (BasicEnemy* e : made) {
        // Having no parent is what keeps a creature alive when the nest object is destroyed with
        // its children.
        EXPECT_EQ(e->GetObject().Parent(), nullptr) << "lives on without the nest";
        EXPECT_TRUE(e->Health()->IsAlive());
    }
    const std::weak_ptr<const void> life = nest->LifeToken();
    w.Seconds(10.5);
    EXPECT_TRUE(life.expired());
    std::vector<BasicEnemy*> all = Creatures();
    // Compares addresses with the creatures still in the scene before made[0] is used again; a
    // destroyed one would leave a dangling pointer.
    for (BasicEnemy* e : made) EXPECT_NE(std::find(all.begin(), all.end(), e), all.end());
    // Their later deaths pay their own reward and nothing else.
    const int before = ledger->GetResourceCount(ResourceType::Money);
    Kill(made[0]);
    EXPECT_EQ(ledger->GetResourceCount(ResourceType::Money), before + 15);
}

// The crates of the level-2 chunk: smashed once however often they are struck.
TEST_F(CreatureNest, ACrateStruckManyTimesBurstsOnceAndGoesAfterItsTime) {
    auto* crate = w.Find<Destructable>("Island/Chunk2/View/Crate0");
    ASSERT_NE(crate, nullptr);
    crate->OnHit();
    // Taken before any frame runs, so it is where the piece lay when the crate broke.
    const glm::vec3 piece0 = crate->GetObject().Find("Pieces/P0")->GetTransform().Position();
    w.Seconds(1.0);
    crate->OnHit();
    EXPECT_TRUE(crate->IsDestroyed());
    EXPECT_FALSE(crate->GetObject().Find("Model")->ActiveSelf());
    EXPECT_FALSE(crate->MainCollider()->Enabled());
    for (Rigidbody* rig : crate->Parts()->Rigs()) EXPECT_FALSE(rig->IsKinematic());
    EXPECT_GT(
        glm::distance(crate->GetObject().Find("Pieces/P0")->GetTransform().Position(), piece0),
        0.2f)
        << "the pieces flew";
    const std::weak_ptr<const void> life = crate->LifeToken();
    // 1.0 + 4.8 = 5.8 s leaves the crate in place and 0.4 s more makes 6.2 s, past its six. Had
    // the second blow restarted the delay, it would last until 7.0 s.
    w.Seconds(4.8);  // six seconds from the first blow, not the second
    EXPECT_FALSE(life.expired());
    w.Seconds(0.4);
    EXPECT_TRUE(life.expired());
}

}  // namespace
}  // namespace islands::test
