#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

TEST(Event, HandlerMayRemoveItselfOrAnotherWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription second = 0;
    Subscription first = 0;
    first = e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(first);
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 7"}));
    calls.clear();
    e.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 8"}));
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNext) {
    Event<> e;
    int late = 0;
    e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, DestroyedComponentIsNeverCalledBack) {
    test::TestWorld w;
    struct Listener : Component {
        int heard = 0;
    };
    Event<> e;
    Object* o = w.Create("L");
    auto* l = o->AddComponent<Listener>();
    int* heard = &l->heard;
    e.Subscribe(l->LifeToken(), [l] { ++l->heard; });
    e.Raise();
    EXPECT_EQ(*heard, 1);
    w.GetEngine().DestroyImmediate(o);
    e.Raise();  // would touch freed memory under the sanitizer if called
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace islands
