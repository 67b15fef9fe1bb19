#pragma once

#include "factory/ResourceConversion.h"
#include "platform/core/SceneService.h"

#include <optional>
#include <string>
#include <vector>

namespace islands {

/// The scene's factory: wood into planks, stone into bricks, ore into ingots, one unit at a
/// time on the wall clock. Each queue and its start time are stored, so what finished while
/// the game was closed is paid out in the first frame.
class FactoryManager final : public SceneService<FactoryManager> {
public:
    /// The conversion whose recipe takes that material, or none.
    ResourceConversion* GetConversion(ResourceType sourceMaterial);
    bool IsAnyConversion() const;
    /// One running queue per recipe, in the recipes' order.
    const std::vector<ResourceConversion>& Conversions() const { return _conversions; }
    /// Refined units paid out since this scene started (a run's report reads it).
    int PaidOut() const { return _paidOut; }
    /// Pays out the units finished by now, as one commit with the shorter queue.
    void CheckConverted(ResourceConversion& conversion);

    /// The queue and then the start time, each saved at once (one commit inside a batch).
    static void SaveConversion(const ResourceConversion& conversion);
    /// A stored start time that cannot be read restarts the unit in progress now: the queue
    /// is kept, and the fresh time is stored.
    static ResourceConversion LoadConversion(const ResourceConversionData& data);
    static void SetLeftAmount(ResourceType material, int amount);
    static int GetLeftAmount(ResourceType material);
    static void SetTime(ResourceType material, ResourceConversion::TimePoint time);
    /// The stored start time; the earliest date when none is stored; none when the stored
    /// text cannot be read.
    static std::optional<ResourceConversion::TimePoint> GetTime(ResourceType material);

    static std::string AmountKey(ResourceType material);
    static std::string TimeKey(ResourceType material);

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CheckAll();

    // Authored in content; a scene that names none gets the island's three.
    std::vector<ResourceConversionData> _recipes{{ResourceType::Wood, ResourceType::Planks, 2.0f},
                                                 {ResourceType::Stone, ResourceType::Bricks, 10.0f},
                                                 {ResourceType::Ore, ResourceType::Ingot, 30.0f}};
    std::vector<ResourceConversion> _conversions;
    int _paidOut = 0;
};

}  // namespace islands
