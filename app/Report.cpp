#include "Report.h"

#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "platform/Engine.h"

#include <nlohmann/json.hpp>

namespace islands {

void AddGameReport(Engine& engine, nlohmann::json& report) {
    report["level"] = PlayerData::Level();
    nlohmann::json holdings = nlohmann::json::object();
    for (int i = 0; i < ResourceTypeCount; ++i) {
        const auto material = static_cast<ResourceType>(i);
        const ResourceManager* rm = ResourceManager::Instance();
        holdings[std::string(EnumName(material))] =
            rm ? rm->GetResourceCount(material) : ResourceManager::LoadResource(ResourceManager::PlayerResourcePrefix, material);
    }
    report["holdings"] = holdings;
    SettingsStore& store = engine.GetSettings();
    report["checkpoint"] = store.GetInt("CheckpointIndex", 0);
}

}  // namespace islands
