#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace islands {

class ResourceProgressView;

/// The HUD block of the current receiver: for each demand, the player's holding against the
/// units still missing, with a mark that turns green once the holding would fill it. It
/// follows the chunks' level-ready events, the deliveries and the ledger. A demand with
/// nothing left to deliver is hidden, so the block is empty between a delivery and the next
/// chunk's rise and at the island's end.
class LevelProgressBlock final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

private:
    void OnNewLevel(int level);
    void UpdateViews();

    std::vector<ResourceProgressView*> _resourcesViews;
    // Made once and kept for the block's life.
    ScopedSubscription _levelReady;
    ScopedSubscription _startLevelReady;
    ScopedSubscription _delivered;
    ScopedSubscription _ledgerChanged;
};

}  // namespace islands
