/*
 * Connects an interactive object's cursor and use events to three virtual methods that derived
 * handlers may override. The subscriptions are made on enable and dropped on disable, so a
 * disabled handler hears nothing.
 */
#include "ui/InteractionHandler.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"
#include "ui/ManagerUI.h"

namespace islands {

InteractiveObject* InteractionHandler::IntObject() {
    // Looked up at first need and kept; while none is found, each call looks again.
    if (!_intObject) _intObject = GetComponent<InteractiveObject>();
    return _intObject;
}

void InteractionHandler::OnEnable() {
    InteractiveObject* object = IntObject();
    // Without an interactive object beside it the handler stays idle until it is next enabled.
    if (!object) return;
    _enter = object->CursorEnterEvent.SubscribeScoped(LifeToken(), [this] { OnCursorEnter(); });
    _exit = object->CursorExitEvent.SubscribeScoped(LifeToken(), [this] { OnCursorExit(); });
    _used = object->UsedEvent.SubscribeScoped(
        LifeToken(), [this](FpsCharacter& character) { OnInteract(character); });
}

void InteractionHandler::OnDisable() {
    _enter.Reset();
    _exit.Reset();
    _used.Reset();
}

void InteractionHandler::OnCursorEnter() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(true);
}

void InteractionHandler::OnCursorExit() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(false);
}

// Empty on purpose of the base: using the object does nothing until a derived class overrides
// this.
void InteractionHandler::OnInteract(FpsCharacter&) {}

ISLANDS_REGISTER_COMPONENT(InteractionHandler)

}  // namespace islands
