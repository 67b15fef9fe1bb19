#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace islands {

class FpsItem;

/// The ammunition a weapon fires from. On its own it keeps a count; once it draws from an
/// ammunition item (SetAmmoItem), the count is that item's quantity, so every weapon drawing
/// from one item shares it.
class SharedAmmoPool final : public Component {
public:
    void Describe(Fields& f) override;

    /// Names the kind of ammunition; an ammunition item of that kind has the same name.
    const std::string& PrintableName() const { return _printableName; }
    int CurrentAmmo() const;
    /// Adds rounds; a negative count is logged and skipped.
    void Add(int count);
    /// Removes up to `count` rounds and returns how many it removed.
    int Remove(int count);

    /// Draws from this item from now on (none: back to the pool's own count).
    void SetAmmoItem(FpsItem* item);
    FpsItem* AmmoItem() const;

    /// Raised with the new count whenever it changes, also through the item.
    Event<int> CurrentAmmoChangedEvent;

private:
    void Awake() override;
    void SetCount(int count);

    std::string _printableName;
    int _ammo = 0;
    Ref<FpsItem> _ammoItem;
    ScopedSubscription _itemSubscription;
};

}  // namespace islands
