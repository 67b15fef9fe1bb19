#include "platform/core/StateMachine.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

// The component every state acts through; it keeps the log of what the states did.
class Body final : public Component {
public:
    std::vector<std::string> log;
};

class Brain;
class BrainState : public MachineState<Body, Brain> {};
class Brain final : public StateMachine<Body, BrainState> {};

// Logs its hooks under its name.
template <const char* Name>
class Logged : public BrainState {
public:
    void OnStart(Brain& controller) override {
        BrainState::OnStart(controller);
        Main().log.push_back(std::string(Name) + ":start");
    }
    void OnEnd() override { Main().log.push_back(std::string(Name) + ":end"); }
    void Tick() override { Main().log.push_back(std::string(Name) + ":tick"); }
};

constexpr char IdleName[] = "idle";
constexpr char HitName[] = "hit";
using Idle = Logged<IdleName>;
using HitDetector = Logged<HitName>;

// Leaves itself from its own Tick, then still reads its fields: it must live until the next
// frame.
class Walk final : public BrainState {
public:
    void OnStart(Brain& controller) override {
        BrainState::OnStart(controller);
        Main().log.push_back("walk:start");
    }
    void Tick() override {
        SwitchState<Idle>();
        Main().log.push_back("walk:left after " + std::to_string(_steps) + " steps");
    }

private:
    int _steps = 3;
};

struct StateMachines : ::testing::Test {
    TestWorld w;
    Object* o = w.Create("Creature");
    Body* body = o->AddComponent<Body>();
    Brain* brain = o->AddComponent<Brain>();
};

TEST_F(StateMachines, RunsOneMainStateAndItsSubStatesEachFrame) {
    brain->SwitchState<Idle>();
    brain->SwitchState<Idle>();  // already the main state: nothing
    brain->AddSubState<HitDetector>();
    brain->AddSubState<HitDetector>();  // runs already: nothing
    EXPECT_EQ(brain->SubStateCount(), 1u);
    EXPECT_NE(brain->GetSubState<HitDetector>(), nullptr);
    EXPECT_EQ(brain->GetSubState<Idle>(), nullptr);
    w.Frames(1);
    brain->DeleteSubState<HitDetector>();
    w.Frames(1);
    EXPECT_THAT(body->log, ElementsAre("idle:start", "hit:start", "idle:tick", "hit:tick",
                                       "hit:end", "idle:tick"));
    EXPECT_EQ(brain->SubStateCount(), 0u);
    EXPECT_NE(dynamic_cast<Idle*>(brain->State()), nullptr);
}

TEST_F(StateMachines, AStateThatLeavesFromItsOwnTickLivesOnUntilTheNextFrame) {
    brain->SwitchState<Walk>();
    w.Frames(2);
    EXPECT_THAT(body->log,
                ElementsAre("walk:start", "idle:start", "walk:left after 3 steps", "idle:tick"));
}

}  // namespace
}  // namespace islands
