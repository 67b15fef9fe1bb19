#pragma once

#include "economy/ResourceManager.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace islands::test {

/// The built-in game in the forked child of a kill test, its settings in the file. A game
/// that cannot start ends the child with a code of its own (3: no scene, 4: no UI manager);
/// with `dieAtChange` above 0 the child kills itself the moment the holdings change for that
/// time, halfway through whatever action changes them.
class DyingGame {
public:
    DyingGame(const std::filesystem::path& save, int dieAtChange) {
        world.GetEngine().SetSettings(SettingsStore::Open(save));
        if (!world.LoadBuiltInContent() || !world.LoadScene("Default")) ::_exit(3);
        world.Frames(2);
        if (!ManagerUI::Instance()) ::_exit(4);
        ResourceManager::Instance()->ResourcesCountChangedEvent().Subscribe(
            _alive, [this, dieAtChange] {
                if (++_changes == dieAtChange) ::raise(SIGKILL);
            });
    }

    /// Tells the parent another step is done (exit code 5 when the pipe is gone).
    static void Report(int fd, int step) {
        if (::write(fd, &step, sizeof step) != sizeof step) ::_exit(5);
    }

    TestWorld world;

private:
    int _changes = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace islands::test
