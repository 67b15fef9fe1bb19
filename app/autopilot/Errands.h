#pragma once

#include <string>

namespace islands {

class FpsCharacter;
class Hands;
class ScreenReader;
class ShopVisit;
class Survey;

/// What a player does besides the island's loop, nearest first in the story's order: the
/// merchant's first talk, chests, weapons lying about, storytellers, beam charges, a trip to
/// the shop once something there is worth the money.
class Errands {
public:
    Errands(Hands& hands, const Survey& survey, const ScreenReader& screen, ShopVisit& shop,
            std::string& activity)
        : _hands(&hands), _survey(&survey), _screen(&screen), _shop(&shop), _activity(&activity) {}

    /// True while it is on an errand.
    bool Run(FpsCharacter& player);

private:
    Hands* _hands;
    const Survey* _survey;
    const ScreenReader* _screen;
    ShopVisit* _shop;
    std::string* _activity;
};

}  // namespace islands
