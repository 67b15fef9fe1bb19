#include "economy/ResourceManager.h"
#include "enemies/AttackTrigger.h"
#include "enemies/ChaseEnemyState.h"
#include "enemies/CreatureScene.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyMovementController.h"
#include "enemies/EnemySpawnPoint.h"
#include "enemies/EnemyStateController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace islands::test {
namespace {

using CreatureFight = CreatureScene;

// The whole fight on the built-in island: the chunk of level 2 rises with its creatures
// asleep, they wake once it stands; one of them notices the player, runs around a crate
// standing between them, strikes through its attack volume, and dies to the pistol. The kill
// and its reward are one commit, and its spawn point knows it died.
TEST_F(CreatureFight, WokenCreatureChasesAroundACrateStrikesAndDiesToThePistol) {
    Load(1);
    EXPECT_FALSE(Enemies(2)->ActiveSelf());
    PlayerData::SetLevel(2);
    w.Seconds(5.0);
    EXPECT_FALSE(Enemies(2)->ActiveInHierarchy()) << "asleep while the chunk rises";
    EXPECT_TRUE(Creatures().empty());
    w.Seconds(LevelChunk::ChunkAppearTime - 5.0 + 0.5);
    ASSERT_TRUE(Enemies(2)->ActiveInHierarchy());
    auto* point = w.Find<EnemySpawnPoint>("Island/Chunk2/Enemies/SpawnPoint0");
    ASSERT_NE(point, nullptr);
    BasicEnemy* creature = point->Current();
    ASSERT_NE(creature, nullptr);

    // The crate at (3, 63) stands on the straight line between the two.
    Object* crate = w.Find("Island/Chunk2/View/Crate0");
    ASSERT_NE(crate, nullptr);
    const glm::vec3 cratePos = crate->GetTransform().Position();
    ASSERT_TRUE(creature->GetComponent<NavMeshAgent>()->Warp(cratePos + glm::vec3(0, 0, -3.0f)));
    StandPlayer(cratePos + glm::vec3(0, 0, 3.5f));
    CharacterHealth* health = Player().Health();
    const float startHealth = health->CurrentHealth();
    int blows = 0;
    ScopedSubscription hits = creature->Attack()->Trigger()->HitEvent.SubscribeScoped(
        creature->LifeToken(), [&](CharacterHealth* hit) { blows += hit == health ? 1 : 0; });

    bool chased = false;
    float widest = 0.0f;
    for (int frame = 0; frame < 60 * 20 && blows == 0; ++frame) {
        w.Frames(1);
        chased |= dynamic_cast<ChaseEnemyState*>(creature->StateController()->State()) != nullptr;
        const glm::vec3 p = creature->GetTransform().Position();
        // The crate is a 1 m box; the creature's centre keeps its radius away from it.
        ASSERT_FALSE(std::abs(p.x - cratePos.x) < 0.7f && std::abs(p.z - cratePos.z) < 0.7f)
            << "inside the crate at frame " << frame;
        widest = std::max(widest, std::abs(p.x - cratePos.x));
    }
    EXPECT_TRUE(chased);
    EXPECT_GT(widest, 0.8f) << "went round the crate";
    ASSERT_GE(blows, 1);
    EXPECT_LT(health->CurrentHealth(), startHealth);

    ResourceManager* ledger = ResourceManager::Instance();
    const int money = ledger->GetResourceCount(ResourceType::Money);
    const int killed = PlayerData::EnemyKilled();
    std::uint64_t savesBefore = 0;
    CharacterHealth* life = creature->Health();
    for (int shot = 0; shot < 10 && life->IsAlive(); ++shot) {
        savesBefore = store.SaveCount();
        ShootAt(creature->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
        if (life->IsAlive()) w.Frames(20);
    }
    ASSERT_FALSE(life->IsAlive());
    EXPECT_EQ(store.SaveCount(), savesBefore + 1) << "reward and kill in one commit";
    EXPECT_EQ(PlayerData::EnemyKilled(), killed + 1);
    EXPECT_EQ(store.GetInt("EnemyKilled"), 1);
    EXPECT_EQ(ledger->GetResourceCount(ResourceType::Money), money + 15);
    EXPECT_TRUE(point->IsRespawning());
    EXPECT_FALSE(creature->MainCollider()->Enabled());
    // The coin burst left the body and flies to the player.
    Object* coins = w.Find("Coins");
    ASSERT_NE(coins, nullptr);
    int flying = 0;
    for (Object* piece : coins->Children()) flying += piece->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flying, 3);
    const std::weak_ptr<const void> burst = coins->LifeToken();

    // Later blows of the pistol change nothing; the body goes after its delay, and the point
    // brings a new creature after its respawn delay.
    ShootAt(creature->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
    EXPECT_EQ(PlayerData::EnemyKilled(), killed + 1);
    const std::weak_ptr<const void> body = creature->LifeToken();
    w.Seconds(5.0);
    EXPECT_TRUE(body.expired());
    EXPECT_TRUE(burst.expired()) << "every coin reached the player";
    w.Seconds(45.0 * 1.2);
    EXPECT_FALSE(point->IsRespawning());
    EXPECT_NE(point->Current(), nullptr);
}

// A player a step up, on a crate, stands off the walkable surface but within reach of it: the
// creature runs to the ground beside the crate and strikes. Only a player with no walkable
// ground near (far out over the void) sends it home.
// A hit lights the creature's body for a moment; its own colour comes back, also after a
// second hit while it was still lit.
TEST_F(CreatureFight, AHitLightsTheBodyForAMoment) {
    Load(2);
    w.Seconds(1.0);
    auto* point = w.Find<EnemySpawnPoint>("Island/Chunk2/Enemies/SpawnPoint0");
    ASSERT_NE(point, nullptr);
    BasicEnemy* creature = point->Current();
    ASSERT_NE(creature, nullptr);
    auto* body = creature->GetObject().Find("Model/Body/Mesh")->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const glm::vec4 own = body->Color();
    auto* health = creature->GetComponent<CharacterHealth>();
    health->AddDamage(3.0f);
    EXPECT_NE(body->Color(), own) << "lit";
    w.Seconds(0.05);
    health->AddDamage(3.0f);
    w.Seconds(0.5);
    EXPECT_EQ(body->Color(), own);
    health->AddDamage(0.0f);
    EXPECT_EQ(body->Color(), own) << "nothing taken, nothing shown";
}

TEST_F(CreatureFight, ACreatureChasesAPlayerStandingOnACrateAndStrikesThem) {
    Load(2);
    w.Frames(5);
    // The same creature and crate as above, the chunk standing from the start.
    BasicEnemy* creature = w.Find<EnemySpawnPoint>("Island/Chunk2/Enemies/SpawnPoint0")->Current();
    ASSERT_NE(creature, nullptr);
    const glm::vec3 cratePos = w.Find("Island/Chunk2/View/Crate0")->GetTransform().Position();
    const glm::vec3 onTop = cratePos + glm::vec3(0, 1.0f, 0);

    glm::vec3 goal;
    ASSERT_TRUE(creature->Movement()->PreyGoal(onTop, goal));
    EXPECT_LT(glm::distance(glm::vec2(goal.x, goal.z), glm::vec2(onTop.x, onTop.z)), 1.5f)
        << "the ground beside the crate";
    EXPECT_LT(std::abs(goal.y - cratePos.y), 0.3f);
    EXPECT_FALSE(creature->Movement()->PreyGoal(cratePos + glm::vec3(30, 0, 0), goal))
        << "nothing walkable near a player over the void";

    ASSERT_TRUE(creature->GetComponent<NavMeshAgent>()->Warp(cratePos + glm::vec3(0, 0, -3.0f)));
    StandPlayer(onTop);
    CharacterHealth* health = Player().Health();
    const float startHealth = health->CurrentHealth();
    int blows = 0;
    ScopedSubscription hits = creature->Attack()->Trigger()->HitEvent.SubscribeScoped(
        creature->LifeToken(), [&](CharacterHealth* hit) { blows += hit == health ? 1 : 0; });
    float nearest = 1e9f;
    for (int frame = 0; frame < 60 * 20 && blows < 2; ++frame) {
        w.Frames(1);
        ASSERT_GT(Player().Position().y, cratePos.y + 0.9f) << "still on the crate";
        const glm::vec3 p = creature->GetTransform().Position();
        nearest =
            std::min(nearest, glm::distance(glm::vec2(p.x, p.z), glm::vec2(onTop.x, onTop.z)));
    }
    EXPECT_LT(nearest, 1.6f) << "it came up to the crate";
    EXPECT_GE(blows, 2);
    EXPECT_LT(health->CurrentHealth(), startHealth);
}

}  // namespace
}  // namespace islands::test
