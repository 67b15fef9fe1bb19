#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Keeps the cursor free and visible on phones (touch controls need it), or everywhere when
/// `_forceUnlock` is set.
class CursorUnlocker final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void LateUpdate() override;

private:
    bool _forceUnlock = false;
    bool _isActive = false;
};

}  // namespace islands
