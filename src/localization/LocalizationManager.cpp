/*
 * Holds the table and the system language for one run and answers text lookups from them. Lookups
 * go through Loaded, which fills the run's Store on the first call; if the file can't be read or
 * parsed, the table stays empty and names are shown in place of texts. UpdateLocalizationData
 * stands apart: it writes the data it is given to a file and leaves the Store alone.
 */
#include "localization/LocalizationManager.h"

#include "platform/base/Log.h"
#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Platform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/ui/UiSystem.h"

#include <unistd.h>
#include <fstream>
#include <set>
#include <sstream>

namespace islands {

namespace {

struct Store {
    bool loaded = false;
    std::string language;
    LocalizationData data;
    std::set<std::string, std::less<>> reportedMissing;
};
PerRun<Store> g_store;

Store& Loaded() {
    Store& store = g_store.Get();
    if (store.loaded) return store;
    // Set before the file is read, so a missing or broken table is logged once instead of being
    // read again at every lookup.
    store.loaded = true;
    // Without an engine the language stays empty, for which TextFor returns the English text.
    if (Engine* engine = Engine::CurrentOrNull())
        store.language = engine->GetPlatform().SystemLanguage();
    const std::filesystem::path path = LocalizationManager::TablePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Localization: cannot read the table {}", path.string());
        return store;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (auto data = LocalizationData::FromJson(text.str(), error)) {
        store.data = std::move(*data);
    } else {
        Log::Error("Localization: {}: {}", path.string(), error);
    }
    return store;
}

}  // namespace

std::filesystem::path LocalizationManager::TablePath() {
    const Content* content = Content::Current();
    const std::filesystem::path folder = content ? content->Folder() : Content::BuiltInFolder();
    return folder / TableFile;
}

std::string LocalizationManager::GetText(std::string_view itemName) {
    Store& store = Loaded();
    if (const TextItem* item = store.data.GetLocalizationItem(itemName))
        return item->TextFor(store.language);
    // The second member is true only when the name was new to the set, so a label looked up
    // repeatedly doesn't flood the log.
    if (store.reportedMissing.insert(std::string(itemName)).second)
        Log::Warning("Localization: no text named '{}'", itemName);
    return std::string(itemName);
}

std::string LocalizationManager::Format(std::string_view itemName,
                                        std::initializer_list<std::string> values) {
    std::string text = GetText(itemName);
    std::size_t index = 0;
    for (const std::string& value : values) {
        // With the values "3" and "5", "{0} of {1}" becomes "3 of {1}" and then "3 of 5". The
        // index advances even when a mark is absent, so a translation may leave out or reorder
        // places: "{1}" alone gives "5".
        const std::string mark = "{" + std::to_string(index++) + "}";
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    }
    return text;
}

bool LocalizationManager::IsRussian() {
    return Loaded().language == "Russian";
}

const std::string& LocalizationManager::Language() {
    return Loaded().language;
}

const LocalizationData& LocalizationManager::Data() {
    return Loaded().data;
}

bool LocalizationManager::UpdateLocalizationData(const LocalizationData& data,
                                                 const std::filesystem::path& file) {
    // The temporary file sits beside the target so that the rename stays on one file system and
    // swaps the file in one step. The process id keeps two processes from writing to the same
    // temporary.
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << data.ToJson();
        // Flushing brings a late write error, such as a full disk, into the stream's state before
        // it is tested; the destructor would drop it. The enclosing block then closes the file
        // before the rename.
        out.flush();
        if (!out) {
            Log::Error("Localization: cannot write {}", temporary.string());
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is logged before the cleanup because remove overwrites ec.
        Log::Error("Localization: cannot replace {}: {}", file.string(), ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

// The language comes from the engine passed in, so the table needn't be loaded yet. The callbacks
// capture nothing and call GetText at each request, so the first of them may be what loads it.
void LocalizationManager::ApplyToEngine(Engine& engine) {
    auto& dialogue = engine.Service<DialogueSystem>();
    dialogue.SetLanguage(DialogueSystem::LanguageCode(engine.GetPlatform().SystemLanguage()));
    dialogue.SetTextSource([](const std::string& name) { return GetText(name); });
    engine.Service<UiSystem>().SetTextSource([](const std::string& name) { return GetText(name); });
}

}  // namespace islands
