#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Detaches its object from its parent, keeping where it stands in the world (a piece that
/// must stay behind when its holder moves on).
class Unparent final : public Component {
public:
    void RemoveParent();

    void Describe(Fields& f) override;
    void Start() override;

private:
    bool _activateOnStart = false;
};

}  // namespace islands
