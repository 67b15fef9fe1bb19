#pragma once

#include "economy/ResourceType.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"
#include "services/AdsScreen.h"

#include <array>
#include <string_view>
#include <vector>

namespace islands {

class AdNotificationBlock;
class Button;
class FantomHealthBlock;
class Interface3dScene;
class Object;
class ResourceIndicator;
class TemporaryElement;

/// The game scene's full-screen panels and holders, by name. Shop, Factory and Pause are
/// modal: while one of them is shown the game is paused.
enum class UiPanel { Pause, Shop, Factory, Prelude, Epilogue, DialogueHolder, LootBlock };

template <>
struct EnumNames<UiPanel> {
    static constexpr std::array<std::string_view, 7> Names{
        "Pause", "Shop", "Factory", "Prelude", "Epilogue", "DialogueHolder", "LootBlock"};
};

/// The one owner of the screen-space interface: the panels, the resource indicators, the two
/// bars, the no-ads notice and the touch buttons (shown only on a phone, or once the player
/// touched the screen). Others ask it to show or hide a panel or a
/// button, or take a widget from it; none finds these widgets itself.
class ManagerUI final : public SceneService<ManagerUI>, public AdsScreen {
public:
    /// Shows or hides a panel. Showing the first modal panel pauses the game through the game
    /// controller; hiding the last one that is shown resumes it. The epilogue is the whole
    /// screen: the rest of the interface goes while it shows and comes back as it was. Asking
    /// for the state a panel is already in does nothing.
    void ShowPanel(UiPanel panel, bool show);
    bool IsPanelShown(UiPanel panel) const;
    static bool IsModal(UiPanel panel);
    bool AnyModalPanelShown() const override;
    /// The panel's authored object, or none.
    Object* Panel(UiPanel panel) const;

    void ShowShop(bool show) { ShowPanel(UiPanel::Shop, show); }
    void ShowFactory(bool show) { ShowPanel(UiPanel::Factory, show); }
    void ShowPauseMenu(bool show) { ShowPanel(UiPanel::Pause, show); }
    void ShowPreludePanel() { ShowPanel(UiPanel::Prelude, true); }
    /// The touch button that uses a first-aid kit.
    Button* AidButton() const { return _aidButton; }
    void ShowEpiloguePanel() { ShowPanel(UiPanel::Epilogue, true); }

    void ShowFireButton(bool show);
    void ShowInteractButton(bool show);
    bool IsFireButtonShown() const;
    bool IsInteractButtonShown() const;

    /// The first indicator whose material is `material`, or none.
    ResourceIndicator* GetResourceIndicator(ResourceType material) const;

    class FantomHealthBlock* FantomHealthBlock() const {
        return _fantomHealthBlock;
    }
    class FantomHealthBlock* PowerupBeamTimerBlock() const {
        return _powerupBeamTimerBlock;
    }
    TemporaryElement* NoAdsBlock() const { return _noAdsAvailableBlock; }
    /// The portrait scene that shows whoever the player talks to; may be none.
    Interface3dScene* PortraitScene() const { return _portraitScene; }
    /// The countdown before a timed ad.
    AdNotificationBlock* AdNotification() const { return _adNotification; }
    void ShowAdCountdown(int seconds) override;

    /// Whether the whole interface is shown (the L key hides and shows it).
    bool IsInterfaceShown() const;
    void ToggleInterface();

    void OnPauseButton() { ShowPauseMenu(true); }
    /// Raises AidButtonEvent: the player character uses a first-aid kit.
    void OnAidButton();
    static Event<>& AidButtonEvent();
    /// A tap on the fire button: one pull of the selected firearm's trigger.
    void OnFireButton();
    /// A tap on the interact button: uses what the player's aim rests on.
    void OnInteractButton();

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void InitResourceIndicators();
    void InitButtons();
    /// The shown panel Escape closes first, or none.
    bool TopPanel(UiPanel& panel) const;
    /// Hides every widget of the interface but `keep`, or brings back those it hid.
    void ShowAlone(Object& keep, bool alone);

    Object* _pausePanel = nullptr;
    Object* _shopPanel = nullptr;
    Object* _factoryPanel = nullptr;
    Object* _preludePanel = nullptr;
    Object* _dialogueHolder = nullptr;
    Object* _epiloguePanel = nullptr;
    Object* _lootBlock = nullptr;
    std::vector<ResourceIndicator*> _resourceIndicators;
    class FantomHealthBlock* _fantomHealthBlock = nullptr;
    class FantomHealthBlock* _powerupBeamTimerBlock = nullptr;
    TemporaryElement* _noAdsAvailableBlock = nullptr;
    Interface3dScene* _portraitScene = nullptr;
    AdNotificationBlock* _adNotification = nullptr;
    /// The touch buttons' holder, shown for touch play only.
    Object* _touchButtons = nullptr;
    Object* _fireButton = nullptr;
    Object* _interactButton = nullptr;
    Button* _aidButton = nullptr;
    Button* _pauseButton = nullptr;
    std::vector<Ref<Object>> _hiddenUnderEpilogue;
};

}  // namespace islands
