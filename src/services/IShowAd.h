#pragma once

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
};

}  // namespace islands
