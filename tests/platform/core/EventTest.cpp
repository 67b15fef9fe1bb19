/*
 * Checks who is called when an Event is raised while its list of handlers is changing, and that
 * nobody is called after their life has ended. A handler can be tied to a life token, and a
 * ScopedSubscription also ends it on Reset or destruction. Most cases let an earlier handler
 * remove, destroy or disable a later one in the middle of a raise, so the order of subscribing
 * matters. A last test covers Ref, which reads null once its target is gone.
 */
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <utility>

namespace islands {
namespace {

TEST(Event, HandlerMayRemoveItselfOrAnotherWhileRaised) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference, because the ids are known
    // only after Subscribe has returned.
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
    // The second handler is removed before its turn and so misses even this raise. The third is
    // still reached, although two entries before it went away.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 7"}));
    calls.clear();
    e.Raise(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"third 8"}));
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNext) {
    Event<> e;
    int late = 0;
    // Each raise adds another counting handler. The second raise runs the one added by the first
    // but not the one it adds itself, hence 1 and not 2.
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
    // The handler holds a bare pointer, so the token is what keeps it from being called once the
    // component is gone.
    e.Subscribe(l->LifeToken(), [l] { ++l->heard; });
    e.Raise();
    EXPECT_EQ(*heard, 1);
    w.GetEngine().DestroyImmediate(o);
    e.Raise();  // would touch freed memory under the sanitizer if called
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(ScopedSubscription, UnsubscribesWhenDestroyedOrReset) {
    Event<int> event;
    // Any shared object can serve as the life token. It outlives both subscriptions here, so only
    // the subscription itself can be what ends the calls.
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    {
        ScopedSubscription sub = event.SubscribeScoped(owner, [&](int) { ++calls; });
        event.Raise(1);
        EXPECT_TRUE(sub.Active());
    }
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);

    ScopedSubscription sub = event.SubscribeScoped(owner, [&](int) { ++calls; });
    sub.Reset();
    event.Raise(3);
    EXPECT_EQ(calls, 1);
}

TEST(ScopedSubscription, OutlivesItsEventAndFollowsAMove) {
    ScopedSubscription sub;
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    {
        Event<> first;
        sub = first.SubscribeScoped(owner, [&] { ++calls; });
        // The handler moves to the new event, and the subscription must follow it: the Reset below
        // has to take effect on moved, not on first.
        Event<> moved = std::move(first);
        moved.Raise();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(sub.Active());
        sub.Reset();
        moved.Raise();
        EXPECT_EQ(calls, 1);
        // Subscribed anew so that the event dies at the closing brace while the subscription lives
        // on.
        sub = moved.SubscribeScoped(owner, [&] { ++calls; });
    }
    EXPECT_FALSE(sub.Active());
    sub.Reset();  // the event is gone: nothing to touch
}

TEST(ScopedSubscription, ASubscriberDestroyedDuringARaiseIsNotCalled) {
    Event<> event;
    auto victimOwner = std::make_shared<int>(0);
    int victimCalls = 0;
    auto victim = std::make_unique<ScopedSubscription>();
    // Subscribed first, so it runs before the victim's handler and ends both the subscription and
    // its owner. In the second raise both resets find nothing left to do.
    event.Subscribe([&] {
        victim.reset();
        victimOwner.reset();
    });
    *victim = event.SubscribeScoped(victimOwner, [&] { ++victimCalls; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(victimCalls, 0);
}

// Components hold their subscriptions as members and drop them in OnDisable: one that another
// handler destroys or disables while the event is being raised is not called in that raise,
// nor after, and nothing is left subscribed once it is gone.
TEST(ScopedSubscription, AComponentDestroyedOrDisabledDuringARaiseIsNotCalled) {
    struct Listener : Component {
        Event<>* event = nullptr;
        int heard = 0;
        ScopedSubscription subscription;
        void OnEnable() override {
            // AddComponent enables the listener before the test can set the event, so the first
            // OnEnable subscribes nothing. The test switches the component off and on again for
            // that reason.
            if (event) subscription = event->SubscribeScoped(LifeToken(), [this] { ++heard; });
        }
        void OnDisable() override { subscription.Reset(); }
    };
    enum class Leave { DestroyImmediate, Destroy, Disable, Deactivate };
    for (Leave how : {Leave::DestroyImmediate, Leave::Destroy, Leave::Disable, Leave::Deactivate}) {
        SCOPED_TRACE(static_cast<int>(how));
        test::TestWorld w;
        Event<> event;
        Object* victim = w.Create("Victim");
        // The one that acts is subscribed first, so it runs before the victim in each raise.
        bool acted = false;
        event.Subscribe([&] {
            // exchange returns the old value: false the first time, so the handler acts, and true
            // after that. The second raise must not act again, as the victim may be gone.
            if (std::exchange(acted, true)) return;
            switch (how) {
                case Leave::DestroyImmediate:
                    w.GetEngine().DestroyImmediate(victim);
                    break;
                case Leave::Destroy:
                    w.GetEngine().Destroy(victim);
                    break;
                case Leave::Disable:
                    victim->GetComponent<Listener>()->SetEnabled(false);
                    break;
                case Leave::Deactivate:
                    victim->SetActive(false);
                    break;
            }
        });
        Listener* listener = victim->AddComponent<Listener>();
        listener->event = &event;
        listener->SetEnabled(false);
        listener->SetEnabled(true);  // subscribes now that it has its event
        listener->SetEnabled(false);
        listener->SetEnabled(true);  // re-enabled: still one subscription
        // The actor and one listener. A subscription left over from the first enabling would make
        // it three.
        EXPECT_EQ(event.Count(), 2u);
        // A victim freed at once and then called would be a use after free under the sanitizer.
        const bool stays = how == Leave::Disable || how == Leave::Deactivate;
        event.Raise();
        // The listener may be read only in the two cases that keep the object. In the others the
        // final count has to tell.
        if (stays) {
            EXPECT_EQ(listener->heard, 0);
        }
        // Gives the deferred Destroy its end of frame, so the victim is gone in that case too
        // before the second raise.
        w.Frames(1);
        event.Raise();
        if (stays) {
            EXPECT_EQ(listener->heard, 0);
        }
        EXPECT_EQ(event.Count(), 1u) << "only the actor is left";
    }
}

}  // namespace
}  // namespace islands

#include "platform/core/Ref.h"

namespace islands {
namespace {

TEST(Ref, ReadsNullOnceItsTargetIsDestroyed) {
    test::TestWorld world;
    Object* target = world.Create("Target");
    Object* holder = world.Create("Holder");
    Ref<Object> ref = target;
    Ref<Object> none;
    EXPECT_EQ(ref.Get(), target);
    EXPECT_FALSE(none);
    // Destroy takes effect at the end of a frame, so the reference is read after one has run. By
    // then the plain target pointer must not be used.
    world.GetEngine().Destroy(target);
    world.Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_NE(holder, nullptr);
}

}  // namespace
}  // namespace islands
