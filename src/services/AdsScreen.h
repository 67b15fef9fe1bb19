#pragma once

namespace islands {

/// What the ads code needs of the screen, offered by whatever owns the interface (the UI
/// manager registers itself while it is the scene's): whether a modal panel is up, which
/// wins over the state an ad found, and the countdown notice before a timed ad.
class AdsScreen {
public:
    /// The registered screen, or none (a scene without an interface).
    static AdsScreen* Current() { return s_current; }

    virtual bool AnyModalPanelShown() const = 0;
    /// Shows the countdown of `seconds` before a timed ad, where there is a notice for it.
    virtual void ShowAdCountdown(int seconds) = 0;

protected:
    ~AdsScreen() = default;
    static void Register(AdsScreen* screen) { s_current = screen; }
    static void Unregister(AdsScreen* screen) {
        if (s_current == screen) s_current = nullptr;
    }

private:
    static inline AdsScreen* s_current = nullptr;
};

}  // namespace islands
