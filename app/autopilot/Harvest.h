#pragma once

#include "economy/ResourceType.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace islands {

class Engine;
class FactoryVisit;
class FpsCharacter;
class Hands;
class MaterialSource;
class Receiver;
class Survey;

/// The island's loop: harvests what the current receiver still misses (or the raw material
/// the factory makes it from), feeds the factory, delivers, and goes into the boss's pit
/// when the last receiver waits for it. A long harvest ahead is worth a beam charge.
class Harvest {
public:
    Harvest(Engine& engine, Hands& hands, const Survey& survey, FactoryVisit& factory,
            std::string& activity)
        : _engine(&engine),
          _hands(&hands),
          _survey(&survey),
          _factory(&factory),
          _activity(&activity) {}

    void Run(FpsCharacter& player, Receiver* receiver);
    int BeamsUsed() const { return _beams; }

private:
    /// True while the receiver waits for its pit's boss (or for anything else first).
    bool WaitForReceiver(Receiver* receiver);
    /// The nearest standing source of a material, counting one a creature guards as farther.
    MaterialSource* PickSource(ResourceType material, const glm::vec3& from) const;
    void UseBeam(int unitsToHarvest);

    Engine* _engine;
    Hands* _hands;
    const Survey* _survey;
    FactoryVisit* _factory;
    std::string* _activity;
    Ref<MaterialSource> _target;
    double _nextBeamAt = 0.0;
    int _beams = 0;
};

}  // namespace islands
