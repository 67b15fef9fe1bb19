/*
 * Holds a button's two kinds of click target, authored actions and listeners added by code, and
 * calls them from Click. Both AddListener overloads fill the same list, where a flag records
 * whether an owner was given. Click tests that flag and the owner just before it calls a listener.
 */
#include "platform/ui/Button.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace islands {

void Button::Describe(Fields& f) {
    f.Field("_interactable", _interactable);
    f.Field("_onClick", _onClick);
    f.Operation("Click", [this] { Click(); });
    f.OperationBool("SetInteractable", [this](bool on) { SetInteractable(on); });
}

void Button::Awake() {
    GetEngine().Service<UiSystem>();
}

void Button::AddListener(std::function<void()> listener) {
    // An empty function would throw when Click calls it.
    if (!listener) return;
    _listeners.push_back({std::move(listener), {}, false});
}

void Button::AddListener(std::weak_ptr<const void> owner, std::function<void()> listener) {
    if (!listener) return;
    _listeners.push_back({std::move(listener), std::move(owner), true});
}

void Button::RemoveAllListeners() {
    _listeners.clear();
    _onClick.clear();
}

bool Button::Click() {
    if (!CanBeClicked()) return false;
    // A listener may rewire or destroy this button: call a copy, and stop once it is gone.
    const std::vector<ActionCall> actions = _onClick;
    const std::vector<Listener> listeners = _listeners;
    const std::weak_ptr<const void> life = LifeToken();
    for (const ActionCall& action : actions) {
        action.Invoke();
        if (life.expired()) return true;
    }
    for (const Listener& l : listeners) {
        // The flag is needed because a weak pointer that was never set also reports expired. An
        // owner destroyed by an earlier listener in the same click is skipped too.
        if (l.owned && l.owner.expired()) continue;
        l.fn();
        if (life.expired()) return true;
    }
    return true;
}

ISLANDS_REGISTER_COMPONENT(Button)

}  // namespace islands
