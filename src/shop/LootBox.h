#pragma once

#include "economy/Resource.h"
#include "inventory/InventoryItemCount.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace islands {

class Animator;
class LootBlockUI;
class SoundPlayer;

// A chest that opens once. Opening stores "LootBox_{id}" and pays the whole contents in one
// commit of the stored settings, so a run stopped at any moment has either a closed chest or
// an opened and paid one; the loot block then shows the items one by one. An opened chest
// stays opened in every later run: lid up, no glow, nothing to use.
class LootBox final : public Component {
public:
    static bool IsOpen(const std::string& guid);
    static void SetOpen(const std::string& guid);
    // False when another chest of this run already has the identifier; otherwise claims it.
    static bool CheckGuid(const std::string& guid);
    static std::string Key(const std::string& guid) { return "LootBox_" + guid; }

    void Open();
    void GenerateGuid();
    bool Opened() const { return _opened; }
    const std::string& Guid() const { return _guid; }

    void Describe(Fields& f) override;
    void Start() override;

private:
    void ShowOpened();
    void SetUsable(bool usable);
    static LootBlockUI* Block();
    Routine ShowOpenFx();
    Routine StopAnim();

    std::string _guid;
    std::vector<Resource> _resources;
    std::vector<InventoryItemCount> _inventoryItems;
    Animator* _anim = nullptr;
    Object* _fx = nullptr;
    Object* _openFx = nullptr;
    SoundPlayer* _openSound = nullptr;
    // Where the lid rests once open, for a chest found already opened.
    Object* _lid = nullptr;
    glm::vec3 _lidOpenPosition{0.0f};
    glm::vec3 _lidOpenRotation{0.0f};
    bool _opened = false;
    bool _claimed = false;
};

}  // namespace islands
