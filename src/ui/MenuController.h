#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

#include <string>
#include <string_view>
#include <vector>

namespace islands {

class SoundPlayer;
class WipePanel;

/// The menu scene's controller: the one-time reset of old progress (with its reward and the
/// wipe notice), the settings panel, and the ways into the game scene (going on with the
/// stored island, or a new game) and out of the game.
class MenuController final : public SceneService<MenuController> {
public:
    /// Keeps a copy of the old save beside it, deletes every stored key, marks the reset done
    /// and pays the reward, all in one commit, and shows the notice.
    void Wipe();
    /// The window's own settings where a desktop window has them; the menu's sensitivity
    /// panel headless and on a phone.
    void ShowSettings();
    /// The music fades out across the load rather than being cut with the menu.
    void LoadGameScene();

    /// Whether the save holds an island to go on with: the prelude has been read or a chunk
    /// delivered.
    static bool HasProgress();
    /// A new game from the island's start. With progress to lose it asks first (the confirm
    /// panel); otherwise it starts at once.
    void NewGame();
    /// The confirmed new game: the old save is kept beside it, every stored key but the
    /// player's own preferences (`_keptOnNewGame`, key prefixes) is erased in one commit, and
    /// the game scene loads.
    void ConfirmNewGame();
    void CancelNewGame();
    void Quit();

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

private:
    /// A copy of the save as it stands, beside it under the suffix.
    void CopyAside(std::string_view suffix);

    int _wipeMoneyReward = 500;
    WipePanel* _wipePanel = nullptr;
    Ref<Object> _settingsPanel;
    Ref<Object> _loadingPanel;
    Ref<Object> _confirmPanel;
    Ref<SoundPlayer> _music;
    float _musicFadeSeconds = 1.5f;
    std::vector<std::string> _keptOnNewGame;
};

}  // namespace islands
