#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace islands {

/// Identifies one subscription to an Event; 0 is "none".
using Subscription = std::uint64_t;

/// A multicast event. Handlers may subscribe or unsubscribe any handler (themselves included)
/// while the event is being raised: a removed handler is not called again, a handler added
/// during a raise is first called by the next raise. A handler subscribed with an owner token
/// is skipped and dropped once the owner is gone, so a destroyed component is never called back.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }

    /// The handler lives only as long as the owner does (components pass their LifeToken()).
    Subscription Subscribe(std::weak_ptr<const void> owner, Handler handler) {
        return Add(std::move(handler), std::move(owner), true);
    }

    void Unsubscribe(Subscription id) {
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
};

}  // namespace islands
