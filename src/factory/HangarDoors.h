#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace islands {

class Rotatable;

/// The factory hangar's doors: open once the factory runs, shut before.
class HangarDoors final : public Component {
public:
    void PlayOpenAnimation();

    void Describe(Fields& f) override;
    void Start() override;

private:
    std::vector<Rotatable*> _doors;
};

}  // namespace islands
