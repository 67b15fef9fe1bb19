/*
 * Turns the player's input into trigger, aim and reload calls on the firearm in the character's
 * selected slot. Update compares that firearm with the one remembered from the frame before, and
 * LetGo ends the hold on the old one before the new one is stored. Focus and binding changes
 * arrive as events that also run LetGo, so a hold ends without waiting for the next Update.
 * TapTrigger skips the remembered firearm and works on the selected one directly.
 */
#include "platform/fps/FirearmInput.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InputFocus.h"

namespace islands {

void FirearmInput::Describe(Fields& f) {
    f.Field("_aimToggle", _aimToggle);
}

void FirearmInput::Awake() {
    _character = GetObject().GetComponentInParent<FpsCharacter>();
}

void FirearmInput::OnEnable() {
    InputFocus& focus = GetEngine().Service<InputFocus>();
    _focusSubscription =
        focus.FocusChangedEvent.SubscribeScoped(LifeToken(), [this](InputFocus::ContextId top) {
            if (top != InputFocus::Character) LetGo();
        });
    _bindingsSubscription =
        GetEngine().Service<InputBindings>().BindingsChangedEvent.SubscribeScoped(
            LifeToken(), [this](const std::string& action, Key) {
                // A held button that is no longer the binding would never be seen coming up.
                if (action == InputBindings::Fire || action == InputBindings::Aim) LetGo();
            });
}

void FirearmInput::OnDisable() {
    LetGo();
    _focusSubscription.Reset();
    _bindingsSubscription.Reset();
}

Firearm* FirearmInput::Held() const {
    return _held.Get();
}

Firearm* FirearmInput::Selected() const {
    FpsInventory* inventory = _character ? _character->Inventory() : nullptr;
    FpsItem* item = inventory ? inventory->SelectedItem() : nullptr;
    Firearm* firearm = item ? item->GetComponent<Firearm>() : nullptr;
    // A disabled or inactive firearm counts as none, so Update lets go of it just as if the slot
    // had been emptied.
    return firearm && firearm->IsActiveAndEnabled() ? firearm : nullptr;
}

// Leaves _held set, so control resumes on the same firearm once focus returns. Update calls this
// every frame while the character is dead or lacks focus, so the release and the aim reset run
// repeatedly, with or without a press before them.
void FirearmInput::LetGo() {
    Firearm* held = Held();
    if (!held) return;
    if (held->TriggerFromInput()) held->TriggerRelease();
    held->SetAiming(false);
}

void FirearmInput::TapTrigger() {
    Firearm* firearm = Selected();
    if (!firearm || !firearm->TriggerFromInput()) return;
    if (!GetEngine().Service<InputFocus>().CharacterHasFocus() ||
        (_character && !_character->IsAlive()))
        return;
    firearm->TriggerPress();
    firearm->TriggerRelease();
}

void FirearmInput::Update() {
    Firearm* firearm = Selected();
    if (firearm != Held()) {
        // LetGo acts on _held, so it has to run before the assignment; the other way round the old
        // firearm would keep its trigger pulled.
        LetGo();
        _held = firearm;
    }
    if (!firearm) return;
    Engine& engine = GetEngine();
    if (!engine.Service<InputFocus>().CharacterHasFocus() ||
        (_character && !_character->IsAlive())) {
        LetGo();
        return;
    }
    const Input& input = engine.GetInput();
    const InputBindings& bindings = engine.Service<InputBindings>();
    if (firearm->TriggerFromInput()) {
        // A tap goes down and up in one frame: it still fires once.
        if (bindings.GetKeyDown(input, InputBindings::Fire)) firearm->TriggerPress();
        if (bindings.GetKeyUp(input, InputBindings::Fire)) firearm->TriggerRelease();
    }
    // The toggle flips only on the frame the key goes down. The hold mode writes the key's state
    // every frame, overriding aiming set from elsewhere.
    if (_aimToggle) {
        if (bindings.GetKeyDown(input, InputBindings::Aim))
            firearm->SetAiming(!firearm->IsAiming());
    } else {
        firearm->SetAiming(bindings.GetKey(input, InputBindings::Aim));
    }
    if (bindings.GetKeyDown(input, InputBindings::Reload)) firearm->Reload();
}

ISLANDS_REGISTER_COMPONENT(FirearmInput)

}  // namespace islands
