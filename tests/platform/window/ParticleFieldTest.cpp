/*
 * Checks the motes that emitters put out over time: how many are born, where they lie and when
 * they die. The fixture places emitters in a test world and passes that world to the field by
 * hand, step by step, without running the world's own frames. Each test sets up an emitter, steps
 * the field and then reads its list of live particles. The field carries state from step to step,
 * such as fractions of a mote and where an emitter last stood, so the order of the steps matters.
 */
#include "platform/window/ParticleField.h"

#include "platform/core/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

struct ParticleFieldTest : ::testing::Test {
    test::TestWorld w;
    ParticleField field;
    ParticleEmitter* Emitter(const char* name, glm::vec3 at) {
        Object* o = w.Create(name);
        o->GetTransform().SetPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        // The first test steps 2.2 seconds in all, so a life of ten seconds keeps deaths from
        // disturbing its counts. Tests that need short lives set their own lifetime afterwards.
        e->SetLifetime(10.0f);
        return e;
    }
    void Step(int frames, float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i) field.Update(w.GetEngine(), seconds);
    }
};

TEST_F(ParticleFieldTest, ARateEmitsSteadilyABurstOnceEachTimeItShowsAndAHiddenOneNothing) {
    ParticleEmitter* steady = Emitter("Steady", {0, 0, 0});
    steady->SetRate(25.0f);
    Step(10);
    // Ten steps of 0.1 s at 25 a second make 25 motes, or 2.5 a step. The half has to carry over:
    // dropping it each step would leave 20.
    EXPECT_NEAR(static_cast<int>(field.Particles().size()), 25, 1);

    ParticleEmitter* burst = Emitter("Burst", {5, 0, 0});
    burst->SetBurst(12);
    // Hidden before the field's next update, so the burst is not spent before the test shows it.
    burst->GetObject().SetActive(false);
    steady->GetObject().SetActive(false);
    const std::size_t before = field.Particles().size();
    Step(5);
    EXPECT_EQ(field.Particles().size(), before) << "hidden emitters put out nothing";
    burst->GetObject().SetActive(true);
    Step(5);
    EXPECT_EQ(field.Particles().size(), before + 12) << "one burst, not one a frame";
    burst->GetObject().SetActive(false);
    // One update has to run while the emitter is off, so that the field sees it hidden before it
    // is shown again.
    Step(1);
    burst->GetObject().SetActive(true);
    Step(1);
    EXPECT_EQ(field.Particles().size(), before + 24) << "shown again, bursts again";
}

TEST_F(ParticleFieldTest, AMovingEmitterLaysATrailAlongItsWayAndNoneAcrossAJump) {
    ParticleEmitter* piece = Emitter("Piece", {0, 0, 0});
    piece->SetRatePerMetre(10.0f);
    piece->SetSpeed(0.0f);
    // A step at rest gives the field a position to measure the first move from.
    Step(1);
    for (int i = 1; i <= 4; ++i) {
        piece->GetTransform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Step(1);
    }
    // Four moves of 0.5 at 10 motes a metre lay 5 each, 20 in all.
    ASSERT_NEAR(static_cast<int>(field.Particles().size()), 20, 1);
    for (const ParticleField::Particle& p : field.Particles()) {
        EXPECT_GE(p.position.x, -1e-4f);
        EXPECT_LE(p.position.x, 2.0f + 1e-4f) << "motes lie along the path it took";
    }
    const std::size_t laid = field.Particles().size();
    // The move from x = 2 to x = 50 is 48 metres, which at this rate would lay 480 motes if it
    // counted as travel.
    piece->GetTransform().SetPosition({50, 0, 0});  // put there, not carried
    Step(1);
    EXPECT_EQ(field.Particles().size(), laid);
}

TEST_F(ParticleFieldTest, ABeamsMotesStreamFromItsFarEndToItsFirstPoint) {
    Object* beam = w.Create("Beam");
    auto* line = beam->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 4}});
    ParticleEmitter* flow = Emitter("Flow", {0, 0, 0});
    flow->SetLine(line);
    flow->SetRate(50.0f);
    flow->SetLifetime(0.5f);
    Step(1);
    ASSERT_FALSE(field.Particles().empty());
    for (const ParticleField::Particle& p : field.Particles()) {
        EXPECT_GT(p.position.z, 3.0f) << "born at the far end";
        EXPECT_LT(p.velocity.z, 0.0f) << "heading for the first point";
        // Where the mote will be when its remaining life has run out. One just born at z = 4 with
        // 0.5 s to live needs a velocity of -8 along z to end at 0.
        const glm::vec3 end = p.position + p.velocity * (p.lifetime - p.age);
        EXPECT_NEAR(glm::length(end), 0.0f, 1e-3f) << "and there as it dies";
    }
}

TEST_F(ParticleFieldTest, ParticlesFadeAndDieAndTheGameDrawsNoRandomNumbersForThem) {
    ParticleEmitter* e = Emitter("Puff", {0, 0, 0});
    e->SetBurst(30);
    e->SetLifetime(1.0f);
    const auto next = [this] { return w.GetEngine().GetRandom().Value(); };
    // A fresh world that has drawn nothing. Its first random number must equal the first one drawn
    // from the world that had the particles, so a single draw made by the field would show.
    test::TestWorld twin;
    // A step of no length brings the burst out without ageing it, so the colour checked below has
    // not begun to fade.
    Step(1, 0.0f);
    ASSERT_EQ(field.Particles().size(), 30u);
    const ParticleField::Particle& p = field.Particles().front();
    EXPECT_EQ(p.CurrentColor(), p.color);
    // Two seconds, well past the longest life of 1.25 s. The reference taken above must not be
    // used after this, since the list has changed.
    Step(20);
    EXPECT_TRUE(field.Particles().empty()) << "each lives at most 1.25 of its lifetime";
    EXPECT_EQ(next(), twin.GetEngine().GetRandom().Value());
}

}  // namespace
}  // namespace islands
