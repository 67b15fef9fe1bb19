#include "enemies/AttackTrigger.h"
#include "enemies/CreatureScene.h"
#include "enemies/EnemyAttackController.h"
#include "enemies/EnemyStateController.h"
#include "platform/physics/BoxCollider.h"

#include <map>

namespace islands::test {
namespace {

// Keeps the objects its object overlaps in trigger contacts: entered and not yet left.
class ContactCounter final : public Component {
public:
    std::map<const Object*, int> inside;
    int Stale() const {
        int n = 0;
        for (const auto& [o, count] : inside) n += count;
        return n;
    }
    // The player standing in a zone of its own is not what is counted there.
    void OnTriggerEnter(Object& other) override {
        if (!other.CompareTag("Player")) ++inside[&other];
    }
    void OnTriggerExit(Object& other) override {
        if (!other.CompareTag("Player")) --inside[&other];
    }
};

struct CreatureContacts : CreatureScene {
    BasicEnemy* creature = nullptr;
    void SetUp() override {
        Load(2);
        w.Seconds(0.5);
        auto creatures = Creatures();
        ASSERT_FALSE(creatures.empty());
        creature = creatures.front();
        // Face to face on open ground in the middle of the chunk.
        ASSERT_TRUE(creature->GetComponent<NavMeshAgent>()->Warp({0, 0, 55}));
        StandPlayer({0, 0, 57});
    }
};

// A zone around the player: the creature that dies in it (its limbs falling in it too) and is
// then removed leaves the zone with nothing inside.
TEST_F(CreatureContacts, CreatureKilledInsideAZoneLeavesNoContactBehind) {
    Object* zone = w.Create("Zone");
    zone->SetLayer(w.GetEngine().GetLayers().NameToLayer("Triggers"));
    zone->GetTransform().SetPosition({0, 1, 56});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({8, 3, 8});
    box->SetIsTrigger(true);
    auto* counter = zone->AddComponent<ContactCounter>();
    w.Seconds(1.0);
    ASSERT_GT(counter->inside[&creature->GetObject()], 0) << "the creature stands in the zone";
    const std::weak_ptr<const void> body = creature->LifeToken();
    for (int shot = 0; shot < 10 && creature->Health()->IsAlive(); ++shot) {
        ShootAt(creature->GetTransform().Position() + glm::vec3(0, 0.6f, 0));
        w.Frames(20);
    }
    ASSERT_FALSE(body.expired());
    w.Seconds(6.0);
    ASSERT_TRUE(body.expired());
    w.Frames(2);
    EXPECT_EQ(counter->Stale(), 0);
}

// The player dies with the creature's attack volume open on it, and the creature is then
// removed while striking again at the respawned player: neither side keeps a contact.
TEST_F(CreatureContacts, PlayerKilledInsideTheAttackVolumeLeavesNoContactBehind) {
    auto* counter = Player().GetObject().AddComponent<ContactCounter>();
    AttackTrigger* volume = creature->Attack()->Trigger();
    auto* volumeCounter = volume->GetObject().AddComponent<ContactCounter>();
    CharacterHealth* health = Player().Health();
    health->AddDamage(health->CurrentHealth() - 1.0f);
    bool diedInside = false;  // the blow that killed came through the open volume
    ScopedSubscription hit = volume->HitEvent.SubscribeScoped(
        creature->LifeToken(), [&](CharacterHealth* h) { diedInside |= !h->IsAlive(); });
    for (int frame = 0; frame < 60 * 10 && !diedInside; ++frame) w.Frames(1);
    ASSERT_TRUE(diedInside);
    w.Seconds(4.0);  // the game mode respawns the player at the checkpoint
    ASSERT_TRUE(health->IsAlive());
    EXPECT_EQ(counter->Stale(), 0);
    EXPECT_EQ(volumeCounter->Stale(), 0);

    // Back in front of it: destroyed mid-blow, the open volume leaves the player too.
    StandPlayer(creature->GetTransform().Position() + creature->GetTransform().Forward() * 1.2f);
    bool open = false;
    for (int frame = 0; frame < 60 * 10 && !open; ++frame) {
        w.Frames(1);
        open = volume->GetObject().ActiveSelf() && counter->Stale() > 0;
    }
    ASSERT_TRUE(open);
    w.GetEngine().Destroy(&creature->GetObject());
    w.Frames(2);
    EXPECT_EQ(counter->Stale(), 0);
}

}  // namespace
}  // namespace islands::test
