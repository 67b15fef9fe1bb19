#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

/// The switch for all the grass of a scene, for a control bound in content.
class GrassManager final : public Component {
public:
    static GrassManager* Instance() { return s_instance; }

    /// Shows the grass when hidden, hides it when shown.
    void ToggleGrass();

    void Describe(Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

private:
    static GrassManager* s_instance;
    Ref<Object> _grassRoot;
};

}  // namespace islands
