#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class FpsCharacter;
class InteractiveObject;

/// The base of things the player uses through an interactive object: the touch interact
/// button lights while the aim rests on it. Derived handlers say what using it does.
class InteractionHandler : public Component {
public:
    InteractiveObject* IntObject();

    virtual void OnCursorExit();
    virtual void OnCursorEnter();
    virtual void OnInteract(FpsCharacter& character);

    void OnEnable() override;
    void OnDisable() override;

private:
    InteractiveObject* _intObject = nullptr;
    ScopedSubscription _enter;
    ScopedSubscription _exit;
    ScopedSubscription _used;
};

}  // namespace islands
