// Opening a settings file made of any bytes, as the inspector does (never moving it) and as
// the game does (holding it, moving a bad one aside): either it opens, reads and saves, or it
// fails with one line.
#include "FuzzFolder.h"
#include "platform/base/Log.h"
#include "platform/settings/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    islands::Log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace islands;
    namespace fs = std::filesystem;
    const fs::path folder = fuzz::Folder() / "save";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path path = folder / "settings.db";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    Log::Clear();

    for (const bool game : {false, true}) {
        auto opened = SettingsStore::TryOpen(path, {.exclusive = game, .moveAside = game});
        if (!opened.store) {
            if (opened.error.empty() || opened.error.find('\n') != std::string::npos) {
                std::fprintf(stderr, "not one line: '%s'\n", opened.error.c_str());
                std::abort();
            }
            continue;
        }
        SettingsStore& store = *opened.store;
        for (const SettingsStore::Entry& entry : store.Entries()) (void)store.HasKey(entry.key);
        const int level = store.GetInt("Level", 0);
        store.SetInt("Level", level == INT32_MAX ? 0 : level + 1);
        store.SetString("Fuzzed", "yes");
        if (!store.BadRows().empty()) store.DeleteKey(store.BadRows().front().key);
        store.Save();
    }
    return 0;
}
