/*
 * Keeps the player's holdings in an array indexed by material and writes every change to the
 * settings store. Awake registers the instance, loads the holdings and hooks the death and debug
 * events; AddResource and OnDeath then change counts, book the difference, save and raise the
 * count event. Receiver deliveries use the same store under a second prefix but are not held in
 * the array, so they are read from settings on request.
 */
#include "economy/ResourceManager.h"

#include "core/DeathHandler.h"
#include "core/GameController.h"
#include "economy/MaterialData.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

#include <fmt/format.h>
#include <climits>
#include <cmath>

namespace islands {

namespace {

// The name of the material is part of the stored key, so changing it or a prefix leaves earlier
// saves under a key that is no longer read.
std::string StoredKey(std::string_view prefix, ResourceType material) {
    return fmt::format("{}{}", prefix, EnumName(material));
}

}  // namespace

void ResourceManager::Describe(Fields& f) {
    f.Field("_deathPenaltyRatio", _deathPenaltyRatio);
    f.Field("_materialsData", _materialsData);
}

void ResourceManager::Awake() {
    Register();
    // Slot i holds the material whose enum value is i. AddResource and GetResourceCount index by
    // that value, so the enum has to run from 0 to ResourceTypeCount - 1 without gaps.
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        _resources[i] = Resource(material, LoadResource(PlayerResourcePrefix, material));
    }
    // For the scene's life; a second ledger that took over the instance answers instead.
    DeathHandler::DeathEvent().Subscribe(LifeToken(), [this] {
        if (IsInstance()) OnDeath();
    });
    GameController::DebugGrantEvent().Subscribe(LifeToken(), [this] {
        if (IsInstance()) GrantDebugResources();
    });
}

void ResourceManager::GrantDebugResources() {
    // Going through AddResource means each grant is clamped, booked, saved and announced like an
    // ordinary gain.
    AddResource(ResourceType::Wood, 1000);
    AddResource(ResourceType::Stone, 1000);
    AddResource(ResourceType::Planks, 1000);
    AddResource(ResourceType::Money, 10000);
}

void ResourceManager::AddResource(ResourceType material, int count) {
    // A zero change returns before the booking, the save and the event, so listeners are not woken
    // for nothing.
    if (count == 0) return;
    Resource& r = _resources[static_cast<int>(material)];
    // A 32-bit holding saturates rather than wrapping to a negative count.
    const long long sum = static_cast<long long>(r.Count) + count;
    // Kept so that the booked amount is the change applied, not the one requested: 3 held and a
    // count of -5 leaves 0 and books -3.
    const int before = r.Count;
    r.Count = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    Engine::Current().GetSettings().Book(EnumName(material),
                                         static_cast<long long>(r.Count) - before);
    SaveResource(PlayerResourcePrefix, r);
    _resourcesCountChanged.Raise();
}

int ResourceManager::GetResourceCount(ResourceType material) const {
    return _resources[static_cast<int>(material)].Count;
}

// The first matching entry wins. The result is null when no entry describes the material, so
// callers have to check it.
const MaterialData* ResourceManager::GetMaterialData(ResourceType material) const {
    for (const MaterialData* data : _materialsData) {
        if (data && data->Material() == material) return data;
    }
    return nullptr;
}

std::vector<ResourceType> ResourceManager::GetActiveMaterialsList() {
    return {ResourceType::Wood, ResourceType::Stone, ResourceType::Planks, ResourceType::Money};
}

void ResourceManager::OnDeath() {
    // Every holding's loss is one commit: a run that stops here keeps all of them or none.
    SettingsStore::Batch batch(Engine::Current().GetSettings(), "death");
    for (Resource& r : _resources) {
        // The product is a 32-bit float, as the penalty has always been computed; rounding
        // up makes a holding of 1 lose 1.
        const float product = _deathPenaltyRatio * static_cast<float>(r.Count);
        // At a ratio of 0.1, a holding of 25 gives 2.5, loses 3 and keeps 22; a holding of 0 loses
        // nothing.
        const double loss = std::ceil(static_cast<double>(product));
        const int before = r.Count;
        // The floor at 0 matters if the authored ratio is above 1.
        r.Count = static_cast<int>(std::max(0.0, static_cast<double>(r.Count) - loss));
        Engine::Current().GetSettings().Book(EnumName(r.Material),
                                             static_cast<long long>(r.Count) - before);
        SaveResource(PlayerResourcePrefix, r);
    }
    // Raised once after the loop, so listeners see all holdings already reduced and not a mix of
    // old and new.
    _resourcesCountChanged.Raise();
}

void ResourceManager::SaveCurrentReceiverResource(const ResourcePair& pair) {
    // HasCount is the running total, so each save replaces the previous one instead of adding to
    // it.
    SaveResource(ReceiverResourcePrefix, Resource(pair.Material(), pair.HasCount()));
}

std::vector<Resource> ResourceManager::LoadCurrentReceiver() const {
    std::vector<Resource> out;
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        const int count = LoadResource(ReceiverResourcePrefix, material);
        // Leaving out zeros means that a material never delivered and one reset to 0 look the same
        // to Receiver::Init.
        if (count > 0) out.emplace_back(material, count);
    }
    return out;
}

void ResourceManager::ClearCurrentReceiver(bool save) {
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        if (save) {
            ResetResource(ReceiverResourcePrefix, material);
        } else {
            Engine::Current().GetSettings().SetInt(StoredKey(ReceiverResourcePrefix, material), 0);
        }
    }
}

int ResourceManager::LoadResource(std::string_view prefix, ResourceType material) {
    // A key that was never written reads as 0, so a first run starts with empty holdings and
    // deliveries.
    return Engine::Current().GetSettings().GetInt(StoredKey(prefix, material), 0);
}

void ResourceManager::SaveResource(std::string_view prefix, const Resource& resource) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(StoredKey(prefix, resource.Material), resource.Count);
    // Saves on every call; a caller changing several values opens a Batch around them, as OnDeath
    // does, to make them one commit.
    settings.Save();
}

void ResourceManager::ResetResource(std::string_view prefix, ResourceType material) {
    SaveResource(prefix, Resource(material, 0));
}

ISLANDS_REGISTER_COMPONENT(ResourceManager)

}  // namespace islands
