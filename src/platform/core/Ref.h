#pragma once

#include <memory>
#include <type_traits>

namespace islands {

/// What a Ref watches: the target's LifeToken(). A type without one (an interface that
/// components and plain objects both implement) declares an overload of its own beside it.
template <typename T>
requires requires(const T& t) {
    t.LifeToken();
}
std::weak_ptr<const void> LifeOf(const T& target) {
    return target.LifeToken();
}

/// A reference to a component or object that can die before the holder: it reads as null
/// once its target is destroyed. Content fields can hold one (resolved by path like a plain
/// pointer). The target only needs a LifeToken() that expires with it (or a LifeOf of its type).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        _target = target;
        if (target) {
            _life = LifeOf(*target);
        } else {
            _life.reset();
        }
    }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    /// The target, or null when it was never set or is gone.
    T* Get() const { return _target && !_life.expired() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

}  // namespace islands
