/*
 * Prints the queued analytics events to `out`, one event's JSON per line. The arguments are parsed
 * in full before the queue is looked up; bad usage returns 2, help or an absent queue 0.
 */
#include "ToolCommands.h"

#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsService.h"
#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <limits>

namespace islands {

int RunAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::filesystem::path save;
    bool list = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
            out << "usage: islands analytics [--save PATH] list\n";
            return 0;
        }
        // A trailing `--save` has no value and ends in the usage error. `--save list` takes "list"
        // as the path, so the command word is still missing and 2 is returned.
        if (args[i] == "--save" && i + 1 < args.size()) {
            save = args[++i];
        } else if (args[i] == "list" && !list) {
            list = true;
        } else {
            err << "usage: islands analytics [--save PATH] list\n";
            return 2;
        }
    }
    if (!list) {
        err << "usage: islands analytics [--save PATH] list\n";
        return 2;
    }
    const std::filesystem::path queuePath =
        AnalyticsService::QueuePathBeside(save.empty() ? SettingsStore::DefaultPath() : save);
    // Nothing queued yet: no file to make.
    if (!std::filesystem::exists(queuePath)) return 0;
    AnalyticsQueue queue(queuePath);
    // The largest size_t as the limit means no event is held back.
    for (const AnalyticsQueue::Event& event : queue.Oldest(std::numeric_limits<std::size_t>::max()))
        out << event.json << "\n";
    return 0;
}

}  // namespace islands
