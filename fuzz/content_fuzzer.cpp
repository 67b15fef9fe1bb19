// The content loader, fed a scene and a template from bytes (split at the first NUL byte),
// beside the built-in project file: it must load them or report content errors, never crash,
// hang or leak; what loads is built and run for two frames.
#include "FuzzFolder.h"
#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path f = islands::fuzz::Folder() / "content";
        fs::create_directories(f / "scenes");
        fs::create_directories(f / "templates");
        std::stringstream project;
        project << std::ifstream(fs::path(ISLANDS_CONTENT_DIR) / "project.json").rdbuf();
        islands::fuzz::WriteFile(f / "project.json", project.str());
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    islands::Log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace islands;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const fs::path& folder = ContentFolder();
    fuzz::WriteFile(folder / "scenes" / "Main.json", bytes.substr(0, split));
    fuzz::WriteFile(folder / "templates" / "T.json", split == std::string_view::npos
                                                         ? std::string_view("{}")
                                                         : bytes.substr(split + 1));
    Log::Clear();
    Engine engine;
    engine.SetSettings(SettingsStore::InMemory());
    Content content;
    if (content.Load(folder, engine) && engine.LoadScene("Main")) {
        engine.RunFrame(1.0f / 60.0f);
        engine.RunFrame(1.0f / 60.0f);
    }
    return 0;
}
