#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace islands {

class FantomPitCrystal;
class Movable;
class Object;
class Receiver;
class Template;
class TemporaryElement;
class Transform;

/// The arena where the boss is fought. Stepping in seals the wall, the crystal plays its
/// sequence in the dark to fight music, and the boss appears; its death opens the pit for
/// good and brings its receiver into use. A beaten pit stays beaten across restarts; a fight
/// the player dies in ends as a restart would end it, and the pit waits again.
class FantomPit final : public Component {
public:
    static bool IsUsed(const std::string& guid);
    static void SetUsed(const std::string& guid);
    static void DeleteData(const std::string& guid);
    static std::string Key(const std::string& guid) { return "FantomPit_" + guid; }

    /// Bound in content to the enter action of a trigger volume under the triggers holder.
    void Activate();
    void OnCrystalAnimationsEnd();
    void OnFantomDeath();
    /// The fight is over unwon: the boss goes, the wall opens, the crystal and its rocks stand
    /// again, the light and the music come back, and the triggers wait. Nothing is stored.
    void EndFight();
    const Transform* FantomEndPoint() const;
    bool IsActive() const { return _isActive; }
    const std::string& Guid() const { return _guid; }
    /// The boss of the running fight, or null.
    Object* Boss() const { return _boss.Get(); }

    void Describe(Fields& f) override;
    void Start() override;

private:
    std::string _guid;
    const Template* _fantomPrefab = nullptr;
    FantomPitCrystal* _crystal = nullptr;
    Object* _fantomSpawnPoint = nullptr;
    Object* _fantomEndPoint = nullptr;
    Object* _triggersHolder = nullptr;
    Movable* _wall = nullptr;
    Ref<Receiver> _receiver;
    /// What the HUD says as the crystal breaks, so the player knows what comes.
    Ref<TemporaryElement> _introNotice;
    bool _isActive = false;
    Ref<Object> _boss;
    ScopedSubscription _respawn;
};

}  // namespace islands
