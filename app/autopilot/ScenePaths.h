#pragma once

#include <string>
#include <string_view>

/// Where the autopilot finds what it clicks and walks to inside the objects it looks at: the
/// content's names for them, written once so a renamed button is one edit.
namespace islands::AutopilotPaths {

// The menu's buttons: on with the stored island, or a new one.
inline constexpr std::string_view MenuContinue = "Menu/Continue";
inline constexpr std::string_view MenuPlay = "Menu/Play";

// Every panel's close button.
inline constexpr std::string_view Close = "Close";

// The shop: an entry of its list opens its detail, whose button buys it (shells are filled).
inline std::string ShopEntry(std::string_view entry) {
    return "Content/Items/" + std::string(entry);
}
inline constexpr std::string_view ShopBuy = "Content/Detail/Buy/Button";
inline constexpr std::string_view ShopFill = "Content/Detail/Ammo/Fill";

// The factory: the overlay that starts it, then a block per raw material that takes one unit
// or many.
inline constexpr std::string_view FactoryActivate = "Content/Activate";
inline constexpr std::string_view FactoryActivateButton = "Content/Activate/Button";
inline std::string FactoryAdd(std::string_view material, bool many) {
    return "Content/" + std::string(material) + (many ? "/AddMany" : "/AddOne");
}

// The volume inside a boss pit that starts the fight.
inline constexpr std::string_view PitEnter = "Triggers/Enter";

// A chunk's ground, whose box is where a player can stand on it.
inline constexpr std::string_view ChunkGround = "Ground";

}  // namespace islands::AutopilotPaths
