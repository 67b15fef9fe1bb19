#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace islands {

class RenderModel;

/// The portrait scene: the model of whoever the player talks to, shown in the dialogue box.
class Interface3dScene final : public Component {
public:
    /// Shows every model of that name and hides the others (none may match).
    void ShowModel(const std::string& modelName);
    void Disable(bool disable);

    void Describe(Fields& f) override;

private:
    Ref<Object> _contentHolder;
    std::vector<RenderModel*> _models;
};

}  // namespace islands
