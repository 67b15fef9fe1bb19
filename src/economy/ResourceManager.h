#pragma once

#include "economy/Resource.h"
#include "economy/ResourcePair.h"
#include "platform/core/Event.h"
#include "platform/core/SceneService.h"

#include <array>
#include <string_view>
#include <vector>

namespace islands {

class MaterialData;

/// The single account of every material the player holds, Money included. Each change is
/// stored at once; the deliveries to the current receiver are kept here too.
class ResourceManager final : public SceneService<ResourceManager> {
public:
    static constexpr std::string_view PlayerResourcePrefix = "PlayerResource";
    static constexpr std::string_view ReceiverResourcePrefix = "ReceiverResource";

    /// Adds a signed amount (spending is negative). The holding never goes below 0 and
    /// stops at the largest 32-bit value instead of wrapping.
    void AddResource(ResourceType material, int count);
    void AddResource(const Resource& resource) { AddResource(resource.Material, resource.Count); }
    int GetResourceCount(ResourceType material) const;
    const MaterialData* GetMaterialData(ResourceType material) const;
    /// Wood, Stone, Planks, Money: what the HUD shows, in that order.
    static std::vector<ResourceType> GetActiveMaterialsList();
    /// Every holding loses its death-penalty share.
    void OnDeath();
    /// The debug key's grant: 1000 wood, stone and planks, 10000 money, in that order.
    void GrantDebugResources();

    void SaveCurrentReceiverResource(const ResourcePair& pair);
    /// The stored deliveries above 0, in material order.
    std::vector<Resource> LoadCurrentReceiver() const;
    /// Sets all seven deliveries to 0; with save false they are committed by the next save.
    void ClearCurrentReceiver(bool save = true);

    Event<>& ResourcesCountChangedEvent() { return _resourcesCountChanged; }

    static int LoadResource(std::string_view prefix, ResourceType material);
    static void SaveResource(std::string_view prefix, const Resource& resource);
    static void ResetResource(std::string_view prefix, ResourceType material);

    float DeathPenaltyRatio() const { return _deathPenaltyRatio; }

    void Describe(Fields& f) override;
    void Awake() override;

private:
    float _deathPenaltyRatio = 0.1f;
    std::vector<const MaterialData*> _materialsData;
    std::array<Resource, ResourceTypeCount> _resources;
    Event<> _resourcesCountChanged;
};

}  // namespace islands
