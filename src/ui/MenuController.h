#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

namespace islands {

class WipePanel;

/// The menu scene's controller: the one-time reset of old progress (with its reward and the
/// wipe notice), the settings panel, and the way into the game scene.
class MenuController final : public SceneService<MenuController> {
public:
    /// Keeps a copy of the old save beside it, deletes every stored key, marks the reset done
    /// and pays the reward, all in one commit, and shows the notice.
    void Wipe();
    void ShowSettings();
    void LoadGameScene();

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

private:
    int _wipeMoneyReward = 500;
    WipePanel* _wipePanel = nullptr;
    Ref<Object> _settingsPanel;
    Ref<Object> _loadingPanel;
};

}  // namespace islands
