/*
 * Runs one conversion queue per recipe and pays finished units into the ledger. Awake rebuilds the
 * queues from the settings store, where each source material has two keys, for the units left and
 * the start time. Start and every Update then ask each queue how many units are done by now. No
 * frame time is added up, so a long pause, or the time between two runs, is settled by the next
 * check.
 */
#include "factory/FactoryManager.h"

#include "economy/ResourceManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalTime.h"
#include "platform/settings/SettingsStore.h"

#include <fmt/format.h>

namespace islands {

namespace {

// The text of the earliest date, which a start time reads as when none is stored.
constexpr std::string_view EarliestTime = "0001-01-01T00:00:00";

}  // namespace

// Both keys are built from the material's EnumName, so renaming a material would leave its stored
// queue behind under the old key.
std::string FactoryManager::AmountKey(ResourceType material) {
    return fmt::format("ConversionAmount_{}", EnumName(material));
}

std::string FactoryManager::TimeKey(ResourceType material) {
    return fmt::format("ConversionTime_{}", EnumName(material));
}

void FactoryManager::Describe(Fields& f) {
    f.Field("_recipes", _recipes);
}

void FactoryManager::Awake() {
    Register();
    _conversions.clear();
    for (const ResourceConversionData& recipe : _recipes)
        _conversions.push_back(LoadConversion(recipe));
}

void FactoryManager::Start() {
    CheckAll();
}

void FactoryManager::Update() {
    CheckAll();
}

void FactoryManager::CheckAll() {
    for (ResourceConversion& conversion : _conversions) CheckConverted(conversion);
}

// The first match wins. The pointer leads into _conversions and stays valid only until Awake fills
// that list again.
ResourceConversion* FactoryManager::GetConversion(ResourceType sourceMaterial) {
    for (ResourceConversion& conversion : _conversions) {
        if (conversion.Data().SourceMaterial() == sourceMaterial) return &conversion;
    }
    return nullptr;
}

bool FactoryManager::IsAnyConversion() const {
    for (const ResourceConversion& conversion : _conversions) {
        if (conversion.IsAny()) return true;
    }
    return false;
}

void FactoryManager::CheckConverted(ResourceConversion& conversion) {
    ResourceManager* ledger = ResourceManager::Instance();
    // Without a ledger the finished units wait: taking them off the queue would lose them.
    if (!ledger || !conversion.IsAny()) return;
    const int n = conversion.Converted();
    if (n <= 0) return;
    // The shorter queue, its new start time and the product are one commit: a run stopped
    // between them would pay twice or not at all.
    SettingsStore::Batch batch(Engine::Current().GetSettings(), "factory output");
    // The count was taken before this call, so the ledger and the _paidOut tally receive the same
    // number that leaves the queue.
    conversion.OnConverted(n);
    ledger->AddResource(conversion.Data().TargetMaterial(), n);
    _paidOut += n;
}

void FactoryManager::SaveConversion(const ResourceConversion& conversion) {
    const ResourceType material = conversion.Data().SourceMaterial();
    // Both setters save on their own; the batch joins them, so a new queue length is not stored
    // with an old start time.
    SettingsStore::Batch batch(Engine::Current().GetSettings(), "factory queue");
    SetLeftAmount(material, conversion.LeftToConvert());
    SetTime(material, conversion.StartTime());
}

ResourceConversion FactoryManager::LoadConversion(const ResourceConversionData& data) {
    const ResourceType material = data.SourceMaterial();
    const int left = GetLeftAmount(material);
    if (const auto time = GetTime(material)) {
        const ResourceConversion::TimePoint now = ResourceConversion::Now();
        // A start time in the past is kept as it is, which is how units finished while the game
        // was closed come to be counted.
        if (*time <= now) return ResourceConversion(data, *time, left);
        // A clock that was once set ahead would lock the queue until that date.
        Log::Info("Factory: the stored {} ({}) is later than now; the queue pays from now.",
                  TimeKey(material), LocalTime::Format(*time));
        // With 12:00 stored and 11:00 on the clock, the queue restarts at 11:00 with its length
        // unchanged. Saving at once keeps the next load from meeting the future time again.
        ResourceConversion conversion(data, now, left);
        SaveConversion(conversion);
        return conversion;
    }
    Log::Error(
        "Factory: the stored {} is not a date and time; the unit in progress starts again "
        "now.",
        TimeKey(material));
    ResourceConversion conversion(data, ResourceConversion::Now(), left);
    SaveConversion(conversion);
    return conversion;
}

void FactoryManager::SetLeftAmount(ResourceType material, int amount) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(AmountKey(material), amount);
    settings.Save();
}

int FactoryManager::GetLeftAmount(ResourceType material) {
    return Engine::Current().GetSettings().GetInt(AmountKey(material), 0);
}

void FactoryManager::SetTime(ResourceType material, ResourceConversion::TimePoint time) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetString(TimeKey(material), LocalTime::Format(time));
    settings.Save();
}

std::optional<ResourceConversion::TimePoint> FactoryManager::GetTime(ResourceType material) {
    const std::string key = TimeKey(material);
    // A missing key is the normal first run and gives the earliest date, which LoadConversion
    // accepts as past. Only unreadable text gives none and leads to the logged restart.
    if (!Engine::Current().GetSettings().HasKey(key)) return LocalTime::Parse(EarliestTime);
    // The fallback is not a date either, so it also parses to none and cannot pass for a real
    // start time.
    return LocalTime::Parse(Engine::Current().GetSettings().GetString(key, "-"));
}

ISLANDS_REGISTER_COMPONENT(FactoryManager)

}  // namespace islands
