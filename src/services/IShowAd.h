#pragma once

#include <memory>

namespace islands {

/// Something that asks for an ad and grants a reward for it (the shop's no-money panel, the
/// power-up beam button). The ads manager calls exactly one of the two, once, when the
/// attempt made for it has ended.
class IShowAd {
public:
    virtual ~IShowAd() = default;
    /// The ad was watched to its end: grant the reward (in one settings batch).
    virtual void OnAdShown() = 0;
    /// No ad could be shown, or it failed: nothing is granted, but the requester may close
    /// its offer or tell the player.
    virtual void OnAdNotShown() {}

private:
    friend std::weak_ptr<const void> LifeOf(const IShowAd& requester);
    // Expires with the requester, for one that is no component.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

/// A component's life when the requester is one, else the requester's own: a Ref<IShowAd> then
/// reads null from the moment a requester that is a component is destroyed.
std::weak_ptr<const void> LifeOf(const IShowAd& requester);

}  // namespace islands
