/*
 * Drives small object trees through frames and compares the exact sequence of component hooks with
 * what the engine must keep to. Recorder components append each hook to one shared log, which
 * tests clear after their set-up so that only the calls under test remain. Handlers hung on a
 * Recorder change the world in the middle of a pass, which is where ordering is hardest to keep.
 * Further tests cover component storage, searches by type, scene loading and input hooks. The last
 * ones use a second log to follow when an engine's services are made and destroyed.
 */
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

// Shared by all Recorders, so the order of entries is the order of calls across objects. The
// fixture empties it before each test.
std::vector<std::string> g_calls;

// Writes every hook it receives as "name:Hook".
class Recorder : public Component {
public:
    // The two handlers run after their hook has been logged, so whatever they set off appears
    // behind the hook that caused it. An empty handler is skipped.
    std::function<void(Recorder&)> onFixed;
    std::function<void(Recorder&)> onUpdate;
    std::string Tag() const { return GetObject().Name(); }
    void Awake() override { g_calls.push_back(Tag() + ":Awake"); }
    void OnEnable() override { g_calls.push_back(Tag() + ":OnEnable"); }
    void Start() override { g_calls.push_back(Tag() + ":Start"); }
    void FixedUpdate() override {
        g_calls.push_back(Tag() + ":Fixed");
        if (onFixed) onFixed(*this);
    }
    void Update() override {
        g_calls.push_back(Tag() + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_calls.push_back(Tag() + ":Late"); }
    void OnDisable() override { g_calls.push_back(Tag() + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(Tag() + ":OnDestroy"); }
};

// Has no frame work at all: the engine must never list it for a pass.
class Idle : public Component {};

// Kinds of their own with the same hooks: a pass calls kind by kind.
class SecondKind final : public Recorder {};
class ThirdKind final : public Recorder {};

// Keeps the entries of one hook in their original order. The colon belongs to the match, so the
// hook must be the whole word after the object's name.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        if (call.ends_with(":" + hook)) out.push_back(call);
    }
    return out;
}

class EngineLifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    TestWorld w;
};

// Awake and OnEnable run inside AddComponent itself, while Start waits for the first frame and
// comes once, ahead of that frame's fixed step.
TEST_F(EngineLifecycle, RunsHooksInTheDocumentedOrder) {
    Object* a = w.Create("A");
    a->AddComponent<Recorder>();
    EXPECT_THAT(g_calls, ElementsAre("A:Awake", "A:OnEnable"));
    g_calls.clear();
    w.Frames(2);
    EXPECT_THAT(g_calls, ElementsAre("A:Start", "A:Fixed", "A:Update", "A:Late", "A:Fixed",
                                     "A:Update", "A:Late"));
    g_calls.clear();
    // Destroy only marks the object. The frame that follows makes no Fixed, Update or Late call on
    // it and ends with the two closing hooks.
    w.GetEngine().Destroy(a);
    w.Frames(1);
    EXPECT_THAT(g_calls, ElementsAre("A:OnDisable", "A:OnDestroy"));
}

TEST_F(EngineLifecycle, ObjectCreatedDuringAFrameStartsOnTheNextOne) {
    Object* a = w.Create("A");
    auto* r = a->AddComponent<Recorder>();
    w.Frames(1);
    // B is made inside A's Update, so it wakes on the spot but gets no Late in that frame. Its
    // Start opens the next frame, before the fixed step of either object.
    r->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        w.Create("B")->AddComponent<Recorder>();
    };
    g_calls.clear();
    w.Frames(2);
    EXPECT_THAT(
        g_calls,
        ElementsAre("A:Fixed", "A:Update", "B:Awake", "B:OnEnable", "A:Late",  // frame 1
                    "B:Start", "A:Fixed", "B:Fixed", "A:Update", "B:Update", "A:Late", "B:Late"));
}

TEST_F(EngineLifecycle, ObjectDestroyedDuringAFrameGetsNoMoreCallsAndGoesAtItsEnd) {
    Object* a = w.Create("A");
    auto* ra = a->AddComponent<Recorder>();
    Object* b = w.Create("B");
    b->AddComponent<Recorder>();
    // C sits under B and is not destroyed by name: it has to go along with its parent.
    Object* child = w.Create("C", b);
    child->AddComponent<Recorder>();
    w.Frames(1);
    // Taken while B is alive, because b dangles once the frame is over. An expired token shows
    // that the object was really released, not merely marked.
    std::weak_ptr<const void> bLife = b->LifeToken();
    ra->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        w.GetEngine().Destroy(b);
    };
    g_calls.clear();
    w.Frames(1);
    // Destroy falls in A's Update, before B and C have had theirs, so both miss Update and Late.
    // At the end of the frame both are disabled before either is destroyed, child first each time.
    EXPECT_THAT(g_calls, ElementsAre("A:Fixed", "B:Fixed", "C:Fixed", "A:Update", "A:Late",  //
                                     "C:OnDisable", "B:OnDisable", "C:OnDestroy", "B:OnDestroy"));
    EXPECT_TRUE(bLife.expired());
    EXPECT_EQ(w.Find("B"), nullptr);
}

TEST_F(EngineLifecycle, DelayedDestroyWaitsForGameTime) {
    Object* a = w.Create("A");
    a->AddComponent<Recorder>();
    w.GetEngine().Destroy(a, 0.5f);
    // 0.4 of the 0.5 seconds pass here. The 100 frames at scale zero add nothing, and the last
    // 0.15 bring the total to 0.55, past the delay. From then on the object is looked up by name,
    // since its pointer may no longer be used.
    w.Seconds(0.4);
    EXPECT_FALSE(a->IsDestroyed());
    w.GetEngine().SetTimeScale(0.0f);
    w.Frames(100);
    EXPECT_NE(w.Find("A"), nullptr) << "a paused game does not count down";
    w.GetEngine().SetTimeScale(1.0f);
    w.Seconds(0.15);
    EXPECT_EQ(w.Find("A"), nullptr);
}

TEST_F(EngineLifecycle, DeactivationDisablesChildrenFirstAndActivationWakesParentsFirst) {
    Object* p = w.Create("P");
    Object* c = w.Create("C", p);
    // Switched off before it gets its component, so adding the Recorder must not wake it. Awake
    // comes only with the activation further down.
    c->SetActive(false);
    p->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    EXPECT_THAT(g_calls, ElementsAre("P:Awake", "P:OnEnable"))
        << "an inactive object does not wake";
    c->SetActive(true);
    w.Frames(1);
    g_calls.clear();
    p->SetActive(false);
    EXPECT_THAT(g_calls, ElementsAre("C:OnDisable", "P:OnDisable"));
    // C keeps its own active flag while its parent is off. That flag is what brings it back when P
    // is switched on, without anyone touching C.
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
    g_calls.clear();
    w.Frames(1);
    EXPECT_TRUE(g_calls.empty());
    p->SetActive(true);
    // Only OnEnable comes back. Both components woke and started earlier, and those hooks do not
    // repeat.
    EXPECT_THAT(g_calls, ElementsAre("P:OnEnable", "C:OnEnable"));
}

// Adding components one by one gives Awake and OnEnable in pairs. A loaded scene runs in two
// sweeps instead, both parent before child and sibling by sibling, so any OnEnable can count on
// the whole tree being awake.
TEST_F(EngineLifecycle, ATreeBuiltWholeAwakensEverythingBeforeAnyEnable) {
    Scene& scene = w.GetScene();
    w.File("scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "TestRecorder"}], "children": [
            {"name": "B", "components": [{"type": "TestRecorder"}]}]},
        {"name": "C", "components": [{"type": "TestRecorder"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    EXPECT_TRUE(g_calls.empty()) << "checking content runs no component code";
    ASSERT_TRUE(w.LoadScene("S"));
    EXPECT_THAT(g_calls, ElementsAre("A:Awake", "B:Awake", "C:Awake", "A:OnEnable", "B:OnEnable",
                                     "C:OnEnable"));
    EXPECT_EQ(scene.Find("A/B")->Parent(), scene.Find("A"));
}

TEST_F(EngineLifecycle, ComponentDisabledMidPassIsNotCalledAgain) {
    Object* a = w.Create("A");
    auto* ra = a->AddComponent<Recorder>();
    Object* b = w.Create("B");
    auto* rb = b->AddComponent<Recorder>();
    w.Frames(1);
    // A comes before B in the pass, so B is disabled while its own Update is still ahead. It loses
    // that call and the Late after it.
    ra->onUpdate = [&](Recorder&) { rb->SetEnabled(false); };
    g_calls.clear();
    w.Frames(1);
    EXPECT_THAT(g_calls, ElementsAre("A:Fixed", "B:Fixed", "A:Update", "B:OnDisable", "A:Late"));
    ra->onUpdate = nullptr;
    // OnEnable runs inside this call and is then cleared from the log. The check at the end
    // therefore shows that the frame does not enable B a second time.
    rb->SetEnabled(true);
    g_calls.clear();
    w.Frames(1);
    EXPECT_THAT(g_calls,
                ElementsAre("A:Fixed", "B:Fixed", "A:Update", "B:Update", "A:Late", "B:Late"))
        << "a started component re-enabled does not start again";
    EXPECT_THAT(g_calls, ::testing::Not(::testing::Contains("B:OnEnable")));
}

// C is created after B but called before it, because C's kind joined the pass with A. Creation
// order counts only within a kind.
TEST_F(EngineLifecycle, APassCallsKindByKindInTheOrderTheKindsFirstJoinedIt) {
    w.Create("A")->AddComponent<Recorder>();
    w.Create("B")->AddComponent<SecondKind>();
    w.Create("C")->AddComponent<Recorder>();
    w.Frames(1);
    EXPECT_THAT(Only(g_calls, "Update"), ElementsAre("A:Update", "C:Update", "B:Update"));
    EXPECT_THAT(Only(g_calls, "Late"), ElementsAre("A:Late", "C:Late", "B:Late"));
}

TEST_F(EngineLifecycle, ComponentsChangedDuringTheirOwnKindsPassWaitForTheNextOne) {
    std::vector<Recorder*> r;
    for (const char* name : {"A", "B", "C", "D"})
        r.push_back(w.Create(name)->AddComponent<Recorder>());
    w.Frames(1);
    r[0]->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        // Each round trip leaves one more entry in the kind's list: it grows, and moves, while
        // its own loop runs.
        for (int i = 0; i < 100; ++i) {
            // B leaves and rejoins 100 times during the loop that would have reached it. It must
            // be called neither 100 times nor once in this pass, but wait for the next.
            r[1]->SetEnabled(false);
            r[1]->SetEnabled(true);
        }
        // C is still ahead in the same loop, so its entry must be passed over without a call.
        w.GetEngine().Destroy(&r[2]->GetObject());
    };
    g_calls.clear();
    w.Frames(2);
    // In the first frame only A and D are called. In the second B is back, but behind D, because
    // rejoining put it at the end of the list.
    EXPECT_THAT(Only(g_calls, "Update"), ElementsAre("A:Update", "D:Update",  //
                                                     "A:Update", "D:Update", "B:Update"));
    // A, B and D are left. B counts once in spite of its many round trips, and the destroyed C not
    // at all.
    EXPECT_EQ(w.GetEngine().LiveComponentCount(1), 3u);
}

TEST_F(EngineLifecycle, AKindNewToTheEngineMidFrameIsCalledFromItsStart) {
    auto* a = w.Create("A")->AddComponent<Recorder>();
    w.Frames(1);
    // N is made during the fixed pass, so it misses that pass but starts before the same frame's
    // Update and takes part from there. From the second frame on it gets all three calls, after A.
    a->onFixed = [&](Recorder& self) {
        self.onFixed = nullptr;
        w.Create("N")->AddComponent<ThirdKind>();
    };
    g_calls.clear();
    w.Frames(2);
    EXPECT_THAT(g_calls,
                ElementsAre("A:Fixed", "N:Awake", "N:OnEnable", "N:Start", "A:Update", "N:Update",
                            "A:Late", "N:Late",  //
                            "A:Fixed", "N:Fixed", "A:Update", "N:Update", "A:Late", "N:Late"));
}

// Components live in pools; over-aligned and oversized types must get what they ask for, and
// slots must come back, however the component was made.
struct alignas(64) AlignedComponent final : Component {
    float lanes[16] = {};
};
struct HugeComponent final : Component {
    std::array<unsigned char, 100000> bytes{};
};

TEST_F(EngineLifecycle, ComponentsOfAnySizeAndAlignmentLiveAndGoInTheirPools) {
    // Each round ends by destroying the object, so later rounds can be given slots that earlier
    // ones used.
    for (int round = 0; round < 3; ++round) {
        Object* o = w.Create("O");
        std::vector<Component*> made;
        for (int i = 0; i < 3; ++i) {
            // Each type is made both ways, in place by type and handed over as a unique_ptr. One
            // turn of the loop adds four entries, two aligned and then two huge, and the alignment
            // check below relies on that order.
            made.push_back(o->AddComponent<AlignedComponent>());
            made.push_back(o->AddComponent(std::make_unique<AlignedComponent>()));
            made.push_back(o->AddComponent<HugeComponent>());
            made.push_back(o->AddComponent(std::make_unique<HugeComponent>()));
        }
        for (Component* c : made) {
            if (auto* huge = dynamic_cast<HugeComponent*>(c)) {
                // The last byte is dirtied after the check, so a reused slot that was not
                // initialised afresh would show a 1 here in the next round.
                EXPECT_EQ(huge->bytes.back(), 0);
                huge->bytes.back() = 1;
            }
        }
        // Steps over whole groups of four: i and i + 1 are the aligned ones, and the huge pair
        // behind them is skipped.
        for (std::size_t i = 0; i < made.size(); i += 4) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % 64, 0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i + 1]) % 64, 0u);
        }
        w.GetEngine().DestroyImmediate(o);
    }
}

// An interface that lies after Component in its implementers, so a cast to it moves the pointer.
class Wanted {
public:
    virtual ~Wanted() = default;
    // Read back through each pointer a search returns. A pointer that was not moved to the Wanted
    // part would read other memory instead of 7.
    int mark = 7;
};
class PlainWanted final : public Component, public Wanted {};
class PaddedWanted final : public Component, public Wanted {
public:
    std::array<char, 40> padding{};
};
// Here Wanted lies behind Recorder's members, at a different distance from the start than in
// PlainWanted, so one fixed offset cannot serve all implementers.
class WantedChild final : public Recorder, public Wanted {};

// The expected lists come from dynamic_cast over the components in the order they were added, so
// the search must match in content, order and pointer value. Wanted has four matches and Recorder
// two, WantedChild being in both.
TEST_F(EngineLifecycle, SearchesByTypeFindWhatACastFindsEveryTime) {
    Object* o = w.Create("O");
    std::vector<Component*> made = {
        o->AddComponent<Idle>(),
        o->AddComponent<PlainWanted>(),
        o->AddComponent<PaddedWanted>(),
        o->AddComponent<WantedChild>(),
        o->AddComponent(std::make_unique<PaddedWanted>()),  // a kind of its dynamic type
        o->AddComponent<SecondKind>(),
    };
    // Asked twice: the first answer is worked out, the second read back.
    for (int round = 0; round < 2; ++round) {
        std::vector<Wanted*> wanted;
        o->GetComponents(wanted);
        std::vector<Recorder*> recorders;
        o->GetComponents(recorders);
        std::vector<Wanted*> castWanted;
        std::vector<Recorder*> castRecorders;
        for (Component* c : made) {
            if (auto* t = dynamic_cast<Wanted*>(c)) castWanted.push_back(t);
            if (auto* t = dynamic_cast<Recorder*>(c)) castRecorders.push_back(t);
        }
        EXPECT_EQ(wanted, castWanted);
        EXPECT_EQ(recorders, castRecorders);
        for (Wanted* t : wanted) EXPECT_EQ(t->mark, 7);
        EXPECT_EQ(o->GetComponent<Wanted>(), castWanted.front());
        EXPECT_EQ(o->GetComponent<SecondKind>(), made.back());
        EXPECT_EQ(o->GetComponent<HugeComponent>(), nullptr);
    }
}

// The scene keeps its last answer; every change to its trees must show in the next one.
TEST_F(EngineLifecycle, SearchesOfTheSceneSeeEveryChangeToItsTrees) {
    Scene& scene = w.GetScene();
    Object* a = w.Create("A");
    Object* b = w.Create("B");
    Object* child = w.Create("Child", a);
    Idle* first = child->AddComponent<Idle>();
    // Searches with a fresh vector each time and compares the order too: depth first, siblings in
    // their current order.
    auto expect = [&](std::vector<Idle*> want, bool includeInactive = false) {
        std::vector<Idle*> found;
        scene.FindComponents(found, includeInactive);
        EXPECT_EQ(found, want);
    };
    expect({first});
    Idle* onB = b->AddComponent<Idle>();
    expect({first, onB});
    Idle* sibling = w.Create("Sibling", a)->AddComponent<Idle>();
    expect({first, sibling, onB});
    // Child moves behind Sibling within A, so first and sibling change places, while onB stays
    // last because its root does.
    child->SetAsLastSibling();
    expect({sibling, first, onB});
    // Sibling goes under B, then A moves behind B among the roots. B's own component now leads,
    // followed by its child's, and A's subtree comes last.
    sibling->GetObject().SetParent(b);
    a->SetAsLastSibling();
    expect({onB, sibling, first});
    // Child lands behind Sibling under B, so the tree has changed but the right answer has not.
    child->SetParent(b);
    expect({onB, sibling, first});
    b->SetActive(false);
    expect({});
    expect({onB, sibling, first}, true);
    b->SetActive(true);
    // Switching on or off changes no answer that includes inactive objects, but every other.
    expect({onB, sibling, first}, true);
    expect({onB, sibling, first});
    sibling->GetObject().SetActive(false);
    expect({onB, sibling, first}, true);
    expect({onB, first});
    sibling->GetObject().SetActive(true);
    Object* late = w.Create("Late", child);
    Idle* third = late->AddComponent<Idle>();
    expect({onB, sibling, first, third});
    // Late hangs under Child, so this one call takes away both first and third.
    w.GetEngine().DestroyImmediate(child);
    expect({onB, sibling});
}

TEST_F(EngineLifecycle, TypesWithoutFrameWorkAreNeverListed) {
    w.Create("I")->AddComponent<Idle>();
    w.Create("A")->AddComponent<Recorder>();
    w.Frames(1);
    // Two components are alive, but only A's Recorder has work in the pass.
    EXPECT_EQ(w.GetEngine().LiveComponentCount(1), 1u);
}

TEST_F(EngineLifecycle, PhysicsStepsFollowScaledTimeAtTheFixedRate) {
    w.Create("A")->AddComponent<Recorder>();
    w.Frames(1);
    g_calls.clear();
    // One frame of 1/30 second holds two fixed steps but still a single Update.
    w.Frames(1, 1.0f / 30.0f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:Fixed"), 2);
    g_calls.clear();
    // With time stopped no fixed step falls due, yet Update goes on once a frame: three frames,
    // three calls.
    w.GetEngine().SetTimeScale(0.0f);
    w.Frames(3);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:Fixed"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A:Update"), 3);
}

TEST_F(EngineLifecycle, PersistentObjectsSurviveSceneLoads) {
    w.File(
        "scenes/One.json",
        R"({"objects": [{"name": "Keep", "components": [{"type": "TestRecorder"}]}, {"name": "Drop"}]})");
    w.File("scenes/Two.json", R"({"objects": [{"name": "New"}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("One"));
    Object* keep = w.Find("Keep");
    w.GetEngine().DontDestroyOnLoad(*keep);
    g_calls.clear();
    ASSERT_TRUE(w.LoadScene("Two"));
    // Silence means that Keep was neither disabled and enabled again nor rebuilt by the load.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(keep->IsDestroyed());
    EXPECT_EQ(w.Find("Drop"), nullptr);
    EXPECT_NE(w.Find("New"), nullptr);
    // The same object, now found in the persistent scene rather than in the one just loaded.
    EXPECT_EQ(w.GetEngine().PersistentScene().Find("Keep"), keep);
}

TEST(Engine, InputReadHooksSeeInputFedByBeginHooksAddedAfterThem) {
    Engine engine;
    std::vector<std::string> seen;
    // Registered before the hook that feeds the click. The click is seen all the same, because
    // begin hooks run ahead of input read hooks whatever the order of adding.
    engine.AddInputReadHook([&] { seen = engine.GetInput().Clicks(); });
    engine.AddFrameBeginHook([&] { engine.GetInput().Click("Shop/Close"); });
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_THAT(seen, ElementsAre("Shop/Close"));
}

}  // namespace
}  // namespace islands

#include "platform/core/ComponentRegistry.h"
namespace islands {
using TestRecorder = Recorder;
// Makes Recorder available to scene files under the alias, the type name used in the JSON above.
ISLANDS_REGISTER_COMPONENT(TestRecorder)
}  // namespace islands

namespace islands {
namespace {

std::vector<std::string> g_serviceLife;

struct EngineTestTally {
    explicit EngineTestTally(Engine&) { g_serviceLife.push_back("tally made"); }
    ~EngineTestTally() { g_serviceLife.push_back("tally gone"); }
    int count = 0;
};
// Asks for the tally as it is made and again as it goes.
struct EngineTestLedger {
    explicit EngineTestLedger(Engine& engine) : engine(engine) {
        // Asking here makes the tally first and leaves its count at 1. The ledger is finished
        // after it, so it has to go before it.
        ++engine.Service<EngineTestTally>().count;
        g_serviceLife.push_back("ledger made");
    }
    // The count tells whether this is still the same tally: one made anew during shutdown would
    // report 0 instead of 1.
    ~EngineTestLedger() {
        g_serviceLife.push_back("ledger gone, tally " +
                                std::to_string(engine.Service<EngineTestTally>().count));
    }
    Engine& engine;
};

// Each engine has its own services however often they are asked for, made on first use and
// destroyed last to first, still there for one another while they go.
TEST(EngineServices, EachEngineHasItsOwnMadeOnFirstUseAndGoneLastToFirst) {
    g_serviceLife.clear();
    {
        TestWorld a;
        TestWorld b;
        Engine& ea = a.GetEngine();
        Engine& eb = b.GetEngine();
        // FindService only looks. It returns null and makes nothing until Service has been called
        // for that type.
        EXPECT_EQ(ea.FindService<EngineTestTally>(), nullptr);
        ea.Service<EngineTestLedger>();
        EXPECT_EQ(ea.FindService<EngineTestTally>(), &ea.Service<EngineTestTally>());
        EXPECT_EQ(eb.FindService<EngineTestTally>(), nullptr) << "made in the other engine";
        for (int i = 0; i < 3; ++i) ++eb.Service<EngineTestTally>().count;
        EXPECT_EQ(eb.Service<EngineTestTally>().count, 3);
        EXPECT_EQ(ea.Service<EngineTestTally>().count, 1);
        EXPECT_NE(&ea.Service<EngineTestTally>(), &eb.Service<EngineTestTally>());
        // b was declared last, so its world goes first and logs a lone tally. Then a's services
        // go, the ledger before the tally it still reads.
        g_serviceLife.push_back("b goes");
    }
    EXPECT_THAT(g_serviceLife, ElementsAre("tally made", "ledger made", "tally made", "b goes",
                                           "tally gone", "ledger gone, tally 1", "tally gone"));
}

}  // namespace
}  // namespace islands
