/*
 * Holds the references to the interface's widgets and routes requests to them. Panel changes go
 * through ShowPanel, whether they come from code, content or the Escape key, so the pausing, the
 * epilogue's takeover and the shop report are decided in one place. Awake claims the single
 * instance and registers it as the ads' screen, Start deals out the resource indicators and wires
 * the buttons, and Update follows the touch state and the keys. Button taps are passed on to the
 * local player's components or raised as an event.
 */
#include "ui/ManagerUI.h"

#include "core/GameController.h"
#include "core/PlayerData.h"
#include "economy/ResourceIndicator.h"
#include "economy/ResourceManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/fps/FirearmInput.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/Interactor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "ui/AdNotificationBlock.h"
#include "ui/FantomHealthBlock.h"
#include "ui/Interface3dScene.h"
#include "ui/TemporaryElement.h"

#include <string>

namespace islands {

namespace {
PerRun<Event<>> g_aidButton;
}  // namespace

Event<>& ManagerUI::AidButtonEvent() {
    return g_aidButton.Get();
}

void ManagerUI::Describe(Fields& f) {
    f.Field("_pausePanel", _pausePanel);
    f.Field("_shopPanel", _shopPanel);
    f.Field("_factoryPanel", _factoryPanel);
    f.Field("_preludePanel", _preludePanel);
    f.Field("_dialogueHolder", _dialogueHolder);
    f.Field("_epiloguePanel", _epiloguePanel);
    f.Field("_lootBlock", _lootBlock);
    f.Field("_resourceIndicators", _resourceIndicators);
    f.Field("_fantomHealthBlock", _fantomHealthBlock);
    f.Field("_powerupBeamTimerBlock", _powerupBeamTimerBlock);
    f.Field("_noAdsAvailableBlock", _noAdsAvailableBlock);
    f.Field("_portraitScene", _portraitScene);
    f.Field("_adNotification", _adNotification);
    f.Field("_touchButtons", _touchButtons);
    f.Field("_fireButton", _fireButton);
    f.Field("_interactButton", _interactButton);
    f.Field("_aidButton", _aidButton);
    f.Field("_pauseButton", _pauseButton);
    f.OperationBool("ShowShop", [this](bool show) { ShowShop(show); });
    f.OperationBool("ShowFactory", [this](bool show) { ShowFactory(show); });
    f.OperationBool("ShowPauseMenu", [this](bool show) { ShowPauseMenu(show); });
    f.Operation("ShowPreludePanel", [this] { ShowPreludePanel(); });
    f.Operation("ShowEpiloguePanel", [this] { ShowEpiloguePanel(); });
    // Close buttons of the panels name the panel they close: "Prelude", "LootBlock".
    f.OperationString("HidePanel", [this](const std::string& name) {
        // The name comes from content as text, so a misspelt one is logged and no panel changes.
        if (const auto panel = ParseEnum<UiPanel>(name)) {
            ShowPanel(*panel, false);
        } else {
            Log::Error("ManagerUI: there is no panel named '{}'.", name);
        }
    });
    f.OperationBool("ShowFireButton", [this](bool show) { ShowFireButton(show); });
    f.OperationBool("ShowInteractButton", [this](bool show) { ShowInteractButton(show); });
    f.Operation("OnPauseButton", [this] { OnPauseButton(); });
    f.Operation("OnAidButton", [this] { OnAidButton(); });
    f.Operation("ToggleInterface", [this] { ToggleInterface(); });
}

void ManagerUI::Awake() {
    // A copy that fails to become the instance must not register as the ads' screen or touch the
    // dialogue holder.
    if (!RegisterOrLeave()) return;
    AdsScreen::Register(this);
    if (_dialogueHolder) _dialogueHolder->SetActive(true);
}

void ManagerUI::OnDestroy() {
    AdsScreen::Unregister(this);
}

void ManagerUI::Start() {
    // Start may still reach a copy that was turned away in Awake; it must not set up widgets the
    // real instance owns.
    if (!IsInstance()) return;
    InitResourceIndicators();
    InitButtons();
    GameController::UpdateSense();
}

void ManagerUI::InitResourceIndicators() {
    // All indicators go off first, so those left over after the dealing below stay hidden.
    for (ResourceIndicator* indicator : _resourceIndicators) {
        if (indicator) indicator->SetEnable(false);
    }
    std::size_t next = 0;
    for (const ResourceType material : ResourceManager::GetActiveMaterialsList()) {
        // Money is passed over without using up an indicator: a list of money and two materials
        // fills slots 0 and 1.
        if (material == ResourceType::Money) continue;
        if (next >= _resourceIndicators.size()) {
            Log::Error("ManagerUI: no resource indicator left for {}.", EnumName(material));
            // The slots are used up, so the materials after this one would fail too; one error
            // stands for them all.
            break;
        }
        // The slot is counted even when it is empty, so an empty slot costs its material the
        // indicator.
        ResourceIndicator* indicator = _resourceIndicators[next++];
        if (!indicator) continue;
        indicator->SetEnable(true);
        indicator->Init(material);
    }
}

void ManagerUI::InitButtons() {
    auto wire = [this](Button* button, void (ManagerUI::*handler)()) {
        if (!button) return;
        // Whatever was attached before is dropped, so one press runs the handler once and a
        // repeated wiring does not add up.
        button->RemoveAllListeners();
        button->AddListener(LifeToken(), [this, handler] { (this->*handler)(); });
    };
    wire(_aidButton, &ManagerUI::OnAidButton);
    wire(_pauseButton, &ManagerUI::OnPauseButton);
    // This field and the interact one hold plain objects, so their button component is looked up;
    // with none, wire leaves them alone.
    wire(_fireButton ? _fireButton->GetComponent<Button>() : nullptr, &ManagerUI::OnFireButton);
    wire(_interactButton ? _interactButton->GetComponent<Button>() : nullptr,
         &ManagerUI::OnInteractButton);
    // Hidden until an interaction handler reports that the aim has come to rest on something.
    ShowInteractButton(false);
}

Object* ManagerUI::Panel(UiPanel panel) const {
    switch (panel) {
        case UiPanel::Pause:
            return _pausePanel;
        case UiPanel::Shop:
            return _shopPanel;
        case UiPanel::Factory:
            return _factoryPanel;
        case UiPanel::Prelude:
            return _preludePanel;
        case UiPanel::Epilogue:
            return _epiloguePanel;
        case UiPanel::DialogueHolder:
            return _dialogueHolder;
        case UiPanel::LootBlock:
            return _lootBlock;
    }
    // Reached only by a value outside the enum; callers treat it like a panel that was not
    // assigned.
    return nullptr;
}

bool ManagerUI::IsModal(UiPanel panel) {
    return panel == UiPanel::Pause || panel == UiPanel::Shop || panel == UiPanel::Factory;
}

bool ManagerUI::IsPanelShown(UiPanel panel) const {
    const Object* o = Panel(panel);
    return o && o->ActiveSelf();
}

bool ManagerUI::AnyModalPanelShown() const {
    return IsPanelShown(UiPanel::Pause) || IsPanelShown(UiPanel::Shop) ||
           IsPanelShown(UiPanel::Factory);
}

void ManagerUI::ShowPanel(UiPanel panel, bool show) {
    Object* o = Panel(panel);
    // Besides saving work, this return keeps ShowAlone from running twice for one showing and the
    // shop from being reported again while it is open.
    if (!o || o->ActiveSelf() == show) return;
    // Must be read before the panel changes, since the comparison below needs the state from
    // before this call.
    const bool wasPaused = AnyModalPanelShown();
    o->SetActive(show);
    // Comes after the switch, and is given the object because the epilogue must stay out of the
    // hiding.
    if (panel == UiPanel::Epilogue) ShowAlone(*o, show);
    if (panel == UiPanel::Shop && show) AnalyticManager::SendShopOpened(PlayerData::Level());
    if (!IsModal(panel)) return;
    // Each modal panel pausing with its own flag would let the game run on behind a panel
    // still open when another one closes: the pause follows whether any is shown.
    const bool paused = AnyModalPanelShown();
    // With the shop open, opening and closing the pause menu leaves this true both times and the
    // controller is not called; closing the shop then turns it false and resumes the game.
    if (paused == wasPaused) return;
    if (GameController* controller = GameController::Instance()) controller->Pause(paused);
}

void ManagerUI::ShowAlone(Object& keep, bool alone) {
    if (!alone) {
        // The references are weak enough to come back null, so a widget destroyed in the meantime
        // is skipped.
        for (const Ref<Object>& hidden : _hiddenUnderEpilogue) {
            if (Object* o = hidden.Get()) o->SetActive(true);
        }
        // Emptied so that the next showing starts a new list and does not bring back widgets from
        // this one.
        _hiddenUnderEpilogue.clear();
        return;
    }
    // Only direct children are visited, so `keep` has to be one of them; deeper down, it would
    // vanish with its parent.
    for (Object* child : GetObject().Children()) {
        // Widgets that were already hidden are not recorded, and so stay hidden when the epilogue
        // goes.
        if (child == &keep || !child->ActiveSelf()) continue;
        child->SetActive(false);
        _hiddenUnderEpilogue.emplace_back(child);
    }
}

void ManagerUI::ShowFireButton(bool show) {
    if (_fireButton) _fireButton->SetActive(show);
}

void ManagerUI::ShowInteractButton(bool show) {
    if (_interactButton) _interactButton->SetActive(show);
}

bool ManagerUI::IsFireButtonShown() const {
    return _fireButton && _fireButton->ActiveSelf();
}

bool ManagerUI::IsInteractButtonShown() const {
    return _interactButton && _interactButton->ActiveSelf();
}

ResourceIndicator* ManagerUI::GetResourceIndicator(ResourceType material) const {
    for (ResourceIndicator* indicator : _resourceIndicators) {
        // An indicator that was never given a material is compared as well; the first match in the
        // authored order wins.
        if (indicator && indicator->CompareMaterial(material)) return indicator;
    }
    return nullptr;
}

// The whole interface is this object's canvas: hiding the canvas keeps every widget's own
// shown or hidden state for when it comes back. Without a canvas here, the first child is
// the interface.
bool ManagerUI::IsInterfaceShown() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Enabled();
    const auto& children = GetObject().Children();
    return children.empty() || children.front()->ActiveSelf();
}

void ManagerUI::ToggleInterface() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetEnabled(!canvas->Enabled());
        return;
    }
    const auto& children = GetObject().Children();
    if (!children.empty()) children.front()->SetActive(!children.front()->ActiveSelf());
}

void ManagerUI::OnAidButton() {
    AidButtonEvent().Raise();
}

void ManagerUI::ShowAdCountdown(int seconds) {
    if (_adNotification) _adNotification->Show(seconds);
}

void ManagerUI::OnFireButton() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    // With no local player, or one without this component, the tap is ignored.
    if (FirearmInput* hands = player ? player->GetComponent<FirearmInput>() : nullptr)
        hands->TapTrigger();
}

void ManagerUI::OnInteractButton() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (Interactor* reach = player ? player->GetComponent<Interactor>() : nullptr)
        reach->UseTarget();
}

bool ManagerUI::TopPanel(UiPanel& panel) const {
    // The order is the closing order: with the pause menu open over the shop, the first Escape
    // closes the pause menu and the second the shop. The dialogue holder is left out, so Escape
    // does not close it.
    for (const UiPanel p : {UiPanel::Pause, UiPanel::Factory, UiPanel::Shop, UiPanel::LootBlock,
                            UiPanel::Epilogue, UiPanel::Prelude}) {
        if (IsPanelShown(p)) {
            // Written only when a panel is found; on false the caller's variable keeps what it
            // had, so the result must be checked first.
            panel = p;
            return true;
        }
    }
    return false;
}

void ManagerUI::Update() {
    if (!IsInstance()) return;  // a second copy, on its way out
    const Input& input = GetEngine().GetInput();
    // A desktop plays with keys and a pad; a first touch makes it a phone.
    const bool touch = GetEngine().GetPlatform().IsMobile();
    // Checked every frame because the answer can change during play, but switched only on a
    // difference.
    if (_touchButtons && _touchButtons->ActiveSelf() != touch) _touchButtons->SetActive(touch);
    // Read before the check for an ad, so this key works during one too.
    if (input.GetKeyDown(Key::L)) ToggleInterface();
    UiPanel open;
    // An ad on screen is above every panel: Escape does not reach the panels under it.
    const AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsShowingAd()) return;
    // Escape closes what is open; with nothing open it pauses the game.
    if (input.GetKeyDown(Key::Escape)) {
        if (TopPanel(open)) {
            // One panel closes per press, by the same path as its close button, so the game
            // resumes only with the last modal one.
            ShowPanel(open, false);
        } else if (_pausePanel) {
            // Without a pause panel Escape does nothing here, as there would be no menu to resume
            // from.
            ShowPauseMenu(true);
        }
    }
}

ISLANDS_REGISTER_COMPONENT(ManagerUI)

}  // namespace islands
