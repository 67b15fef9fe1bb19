#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

namespace islands {

/// The switch for all the grass of a scene, for a control bound in content.
class GrassManager final : public SceneService<GrassManager> {
public:
    /// Shows the grass when hidden, hides it when shown.
    void ToggleGrass();

    void Describe(Fields& f) override;
    void Awake() override;

private:
    Ref<Object> _grassRoot;
};

}  // namespace islands
