#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace islands {

/// A clickable widget. Code adds click listeners; content may add authored actions
/// (`_onClick`). Panels wire their own buttons: RemoveAllListeners, then AddListener.
class Button final : public Component {
public:
    void Describe(Fields& f) override;

    void AddListener(std::function<void()> listener);
    /// The listener is skipped once the owner's life token has expired.
    void AddListener(std::weak_ptr<const void> owner, std::function<void()> listener);
    /// Removes every listener, the authored actions included, so a panel's own handler is
    /// the only thing a click does.
    void RemoveAllListeners();
    /// Listeners and authored actions.
    std::size_t ListenerCount() const { return _listeners.size() + _onClick.size(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Whether a click would reach the listeners: active in the hierarchy, enabled and
    /// interactable.
    bool CanBeClicked() const { return IsActiveAndEnabled() && _interactable; }

    /// Clicks the button as the player would: calls the authored actions, then every
    /// listener, once each, in the order they were added. Listeners added or removed by a
    /// listener take effect from the next click. Returns false (and calls nothing) when the
    /// button cannot be clicked.
    bool Click();

private:
    void Awake() override;

    struct Listener {
        std::function<void()> fn;
        std::weak_ptr<const void> owner;
        bool owned = false;
    };
    std::vector<Listener> _listeners;
    std::vector<ActionCall> _onClick;
    bool _interactable = true;
};

}  // namespace islands
