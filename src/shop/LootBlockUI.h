#pragma once

#include "economy/Resource.h"
#include "inventory/InventoryItemCount.h"
#include "platform/core/Component.h"

#include <deque>
#include <vector>

namespace islands {

class LootItemUI;
class Sprite;

// The HUD block that shows what a chest gave, one line after another, then hides. The
// contents are paid when the chest opens (in the same commit as the chest's open flag), so
// this block only shows them: a chest opened while another's lines are still showing queues
// its lines after them, and nothing is lost either way.
class LootBlockUI final : public Component {
public:
    // Pays every item into the ledger and the inventory and returns the lines to show: the
    // consumables that had somewhere to go, then every resource.
    struct Line {
        const Sprite* icon = nullptr;
        int count = 0;
    };
    std::vector<Line> TakeAll(const std::vector<InventoryItemCount>& inventoryItems,
                              const std::vector<Resource>& resources);

    // Shows the block and queues the lines.
    void Show(const std::vector<Line>& lines);
    void Hide();
    void HideViews();
    void TakeResource(const Resource& r);
    bool TakeInventoryItem(const InventoryItemCount& x);
    const Sprite* GetInventoryIcon(InventoryItem item) const;
    // Lines not yet shown.
    std::size_t Pending() const { return _queue.size(); }

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

private:
    Routine ShowRoutine();

    float _itemShowDelay = 0.4f;
    float _hideDelay = 2.0f;
    const Sprite* _aidIcon = nullptr;
    const Sprite* _shotgunAmmoIcon = nullptr;
    std::vector<LootItemUI*> _lootItemViews;

    std::deque<Line> _queue;
    bool _running = false;
    RoutineHandle _routine;
};

}  // namespace islands
