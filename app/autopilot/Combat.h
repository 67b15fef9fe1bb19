#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace islands {

class Engine;
class FpsCharacter;
class Hands;
class Object;
class Survey;

/// Fights once armed: creatures near at hand, then the boss, then nests, with the shotgun at
/// arm's length and the pistol otherwise, reloading when empty. A target the shots do not
/// reach is walked up to, then left alone for a while. Unarmed, it runs from creatures. A kit
/// is used when hurt.
class Combat {
public:
    Combat(Engine& engine, Hands& hands, const Survey& survey, std::string& activity)
        : _engine(&engine), _hands(&hands), _survey(&survey), _activity(&activity) {}

    /// Taps the HUD's aid button when hurt and a kit is held.
    void Heal(FpsCharacter& player);
    /// True while it is shooting at something (or walking up to it).
    bool Fight(FpsCharacter& player);
    /// True while it runs from a creature.
    bool Flee(FpsCharacter& player);

    int Heals() const { return _heals; }
    int Reloads() const { return _reloads; }

private:
    /// Holds the weapon of this quick slot and fires at the point once aimed.
    void Shoot(FpsCharacter& player, int slot, const glm::vec3& aimPoint);
    bool Ignored(const Object& target) const;

    Engine* _engine;
    Hands* _hands;
    const Survey* _survey;
    std::string* _activity;
    // What it is shooting at, and since when its health has not dropped. Held as references:
    // a creature that died may leave its address to the next one.
    Ref<Object> _engaged;
    float _engagedHealth = 0.0f;
    double _engagedProgressAt = 0.0;
    std::vector<std::pair<Ref<Object>, double>> _ignored;  // until when
    bool _fleeing = false;
    double _nextHealAt = 0.0;
    int _heals = 0;
    int _reloads = 0;
};

}  // namespace islands
