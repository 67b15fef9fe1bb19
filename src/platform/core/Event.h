#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace islands {

/// Identifies one subscription to an Event; 0 is "none".
using Subscription = std::uint64_t;

/// What a ScopedSubscription needs of its event, whatever the event's arguments.
class EventSource {
public:
    virtual void Unsubscribe(Subscription id) = 0;

protected:
    ~EventSource() = default;
};

/// A move-only subscription that unsubscribes itself when it is destroyed or reset. It may
/// outlive its event: the event's own token tells it the event is gone, and then it does
/// nothing. Components hold one per subscription and reset it where their rules say
/// (OnDisable), or let their destruction release it.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<EventSource*> source, Subscription id)
        : _source(std::move(source)), _id(id) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _source(std::move(other._source)), _id(std::exchange(other._id, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::move(other._source);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (_id == 0) return;
        if (auto source = _source.lock()) (*source)->Unsubscribe(_id);
        _source.reset();
        _id = 0;
    }
    /// Still subscribed to an event that still exists.
    bool Active() const { return _id != 0 && !_source.expired(); }

private:
    std::weak_ptr<EventSource*> _source;
    Subscription _id = 0;
};

/// A multicast event. Handlers may subscribe or unsubscribe any handler (themselves included)
/// while the event is being raised: a removed handler is not called again, a handler added
/// during a raise is first called by the next raise. A handler subscribed with an owner token
/// is skipped and dropped once the owner is gone, so a destroyed component is never called back.
template <typename... Args>
class Event final : public EventSource {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A moved event keeps its subscribers and its scoped subscriptions follow it; a copy
    // starts with none (handlers belong to the one event they were given to).
    Event(Event&& other) noexcept
        : _slots(std::move(other._slots)),
          _pending(std::move(other._pending)),
          _nextId(other._nextId),
          _self(std::move(other._self)) {
        if (_self) *_self = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            _slots = std::move(other._slots);
            _pending = std::move(other._pending);
            _nextId = other._nextId;
            _self = std::move(other._self);
            if (_self) *_self = this;
        }
        return *this;
    }
    Event(const Event&) : EventSource() {}
    Event& operator=(const Event&) {
        UnsubscribeAll();
        return *this;
    }
    ~Event() = default;

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }

    /// The handler lives only as long as the owner does (components pass their LifeToken()).
    Subscription Subscribe(std::weak_ptr<const void> owner, Handler handler) {
        return Add(std::move(handler), std::move(owner), true);
    }

    /// A subscription that ends when the returned handle is destroyed or reset, and whose
    /// handler is also skipped once the owner is gone.
    [[nodiscard]] ScopedSubscription SubscribeScoped(std::weak_ptr<const void> owner,
                                                     Handler handler) {
        const Subscription id = Add(std::move(handler), std::move(owner), true);
        if (!_self) _self = std::make_shared<EventSource*>(this);
        return ScopedSubscription(_self, id);
    }

    void Unsubscribe(Subscription id) override {
        if (id == 0) return;
        for (Slot& slot : _slots) {
            if (slot.id == id) {
                slot.alive = false;
                _dirty = true;
            }
        }
        for (Slot& slot : _pending) {
            if (slot.id == id) slot.alive = false;
        }
        if (_raising == 0) Compact();
    }

    void UnsubscribeAll() {
        for (Slot& slot : _slots) slot.alive = false;
        _pending.clear();
        _dirty = true;
        if (_raising == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        // Slots only grow between raises (new ones wait in _pending), so indices stay valid.
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = _slots[i];
            if (!slot.alive) continue;
            if (slot.owned && slot.owner.expired()) {
                slot.alive = false;
                _dirty = true;
                continue;
            }
            slot.handler(args...);
        }
        if (--_raising == 0) {
            if (!_pending.empty()) {
                for (Slot& slot : _pending) _slots.push_back(std::move(slot));
                _pending.clear();
            }
            if (_dirty) Compact();
        }
    }

    /// Handlers still subscribed (owners already gone are not counted).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Slot& slot : _slots) n += slot.alive && !(slot.owned && slot.owner.expired());
        for (const Slot& slot : _pending) n += slot.alive;
        return n;
    }

private:
    struct Slot {
        Subscription id;
        Handler handler;
        std::weak_ptr<const void> owner;
        bool owned;
        bool alive;
    };

    Subscription Add(Handler handler, std::weak_ptr<const void> owner, bool owned) {
        Subscription id = _nextId++;
        Slot slot{id, std::move(handler), std::move(owner), owned, true};
        if (_raising > 0) {
            _pending.push_back(std::move(slot));
        } else {
            _slots.push_back(std::move(slot));
        }
        return id;
    }

    void Compact() {
        std::erase_if(_slots,
                      [](const Slot& s) { return !s.alive || (s.owned && s.owner.expired()); });
        std::erase_if(_pending, [](const Slot& s) { return !s.alive; });
        _dirty = false;
    }

    std::vector<Slot> _slots;
    std::vector<Slot> _pending;
    Subscription _nextId = 1;
    int _raising = 0;
    bool _dirty = false;
    // Made on the first scoped subscription: scoped handles hold it weakly, so they know
    // when the event is gone, and through it where a moved event now lives.
    std::shared_ptr<EventSource*> _self;
};

}  // namespace islands
