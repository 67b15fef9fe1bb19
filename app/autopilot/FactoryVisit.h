#pragma once

#include <string>

namespace islands {

class Hands;
class Object;

/// A visit to the factory's panel: it starts the factory when its overlay asks, puts in the
/// raw material the current receiver will ask of the factory's products, then closes it.
class FactoryVisit {
public:
    FactoryVisit(Hands& hands, std::string& activity) : _hands(&hands), _activity(&activity) {}

    /// The panel will be opened again with something to put in.
    void Expect() { _done = false; }
    /// Works the open factory panel, one click at a time; true while it holds the player.
    bool Use(Object& panel);

private:
    Hands* _hands;
    std::string* _activity;
    bool _done = false;
};

}  // namespace islands
