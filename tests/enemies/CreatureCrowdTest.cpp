#include "enemies/CreatureScene.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

namespace islands::test {
namespace {

using CreatureCrowd = CreatureScene;

struct Solid {
    glm::vec3 centre;
    glm::quat rotation;
    glm::vec3 half;
    float reach;  // no point farther than this from the centre is inside
};

// The solids creatures must go round: walls, trees, rocks, crates (their footprints).
std::vector<Solid> Obstacles(TestWorld& w) {
    std::vector<Collider*> colliders;
    w.GetScene().FindComponents(colliders);
    const Layers& layers = w.GetEngine().GetLayers();
    const LayerMask mask = layers.GetMask({"Default", "Sources"});
    std::vector<Solid> out;
    for (const Collider* c : colliders) {
        if (c->IsTrigger() ||
            !(mask & LayerBit(static_cast<std::uint32_t>(c->GetObject().Layer()))))
            continue;
        for (const CompoundChild& piece : c->WorldShapes()) {
            glm::vec3 half = piece.shape.halfExtents;
            if (piece.shape.type != ShapeType::Box) half = glm::vec3(piece.shape.radius * 0.7f);
            out.push_back({piece.position, piece.rotation, half, glm::length(half)});
        }
    }
    return out;
}

bool Inside(const Solid& s, const glm::vec3& p) {
    const glm::vec3 d = p - s.centre;
    if (glm::dot(d, d) > s.reach * s.reach + 1.0f) return false;
    const glm::vec3 local = glm::inverse(s.rotation) * (p + glm::vec3(0, 0.1f, 0) - s.centre);
    return std::abs(local.x) < s.half.x && std::abs(local.y) < s.half.y &&
           std::abs(local.z) < s.half.z;
}

// A hundred creatures chase the player around the three standing chunks for ten game minutes;
// every frame each of them stands on the walkable surface, and no step of theirs passes
// through a wall, a tree, a rock or a crate.
TEST_F(CreatureCrowd, HundredChasersStayOnTheMeshAndOutOfWallsForTenMinutes) {
    Load(2);
    // No timed interstitial pauses the ten minutes.
    if (Object* ads = w.Find("AdsTimer")) ads->SetActive(false);
    const Template* creatureTemplate = Content::Current()->Assets().Get<Template>("Creature");
    ASSERT_NE(creatureTemplate, nullptr);
    Random random(11);
    NavMesh& mesh = Surface().Mesh();
    std::vector<BasicEnemy*> crowd;
    while (crowd.size() < 100) {
        glm::vec3 at;
        const glm::vec3 around(0, 0, random.Range(0.0f, 70.0f));
        if (!mesh.RandomPointAround(around, 12.0f, random, at)) continue;
        Object* o = Content::Current()->Instantiate(*creatureTemplate, at, glm::quat(1, 0, 0, 0));
        crowd.push_back(o->GetComponent<BasicEnemy>());
    }
    const std::vector<Solid> solids = Obstacles(w);
    ASSERT_GT(solids.size(), 20u);
    const glm::vec3 loop[] = {{0, 0, -8},  {8, 0, 10}, {-6, 0, 30}, {6, 0, 48},
                              {-8, 0, 66}, {0, 0, 60}, {7, 0, 35},  {-7, 0, 12}};
    std::vector<glm::vec3> last;
    for (BasicEnemy* e : crowd) last.push_back(e->GetTransform().Position());
    CharacterHealth* health = Player().Health();
    // Frames and physics steps of 100 ms keep ten minutes to seconds (and under sanitizers).
    const float frame = 0.1f;
    w.GetEngine().SetFixedDeltaTime(frame);
    int offMesh = 0, throughWalls = 0;
    int caughtUp = 0;  // creatures within reach of the player just before it moves on
    for (int i = 0; i < static_cast<int>(600.0f / frame); ++i) {
        if (i % 30 == 29) {
            for (BasicEnemy* e : crowd)
                caughtUp += glm::distance(e->GetTransform().Position(), Player().Position()) < 8.0f;
        }
        if (i % 30 == 0) {
            StandPlayer(loop[(i / 30) % 8]);
            for (BasicEnemy* e : crowd) e->OnSpawnerAttacked();
        }
        health->AddHealth(1000.0f);
        w.Frames(1, frame);
        for (std::size_t k = 0; k < crowd.size(); ++k) {
            const glm::vec3 p = crowd[k]->GetTransform().Position();
            glm::vec3 onMesh;
            if (!mesh.SamplePosition(p, 0.5f, onMesh)) ++offMesh;
            for (const Solid& solid : solids) {
                for (int s = 1; s <= 4; ++s)
                    throughWalls += Inside(solid, glm::mix(last[k], p, s / 4.0f)) ? 1 : 0;
            }
            last[k] = p;
        }
        ASSERT_EQ(offMesh, 0) << "frame " << i;
        ASSERT_EQ(throughWalls, 0) << "frame " << i;
    }
    // They did chase: on average a good part of the crowd had caught up each time.
    EXPECT_GT(caughtUp / 200, 15);  // 200 moves
}

// A chunk that lands brings its walkable surface with it over the frames that follow, not in
// one: a frame after it is ready its tiles are queued, the old ones stay whole meanwhile, and a
// second later the way from the chunk before onto it is open.
TEST_F(CreatureCrowd, ALandedChunksTilesSwapInOverFramesAndOpenTheWayOntoIt) {
    Load(2);
    NavMesh& mesh = Surface().Mesh();
    Object* chunk = w.Find("Island/Chunk3");
    ASSERT_NE(chunk, nullptr);
    int queuedAt = -1, doneAt = -1;
    PlayerData::SetLevel(3);
    for (int frame = 0; frame < static_cast<int>((LevelChunk::ChunkAppearTime + 3.0f) * 60.0f);
         ++frame) {
        w.Frames(1);
        if (queuedAt < 0 && mesh.QueuedTileCount() > 0) queuedAt = frame;
        if (queuedAt >= 0 && doneAt < 0 && mesh.QueuedTileCount() == 0) doneAt = frame;
    }
    ASSERT_GE(queuedAt, 0) << "the landed chunk queued no tiles";
    ASSERT_GE(doneAt, 0);
    EXPECT_GT(doneAt - queuedAt, 1) << "the chunk's tiles were built in one frame";
    EXPECT_LT(doneAt - queuedAt, 60) << "the chunk stayed without its surface for a second";
    const glm::vec3 onChunk = chunk->GetTransform().Position();
    glm::vec3 sampled;
    ASSERT_TRUE(mesh.SamplePosition(onChunk, 2.0f, sampled));
    EXPECT_TRUE(mesh.PathExists(Player().Position(), sampled));
}

}  // namespace
}  // namespace islands::test
