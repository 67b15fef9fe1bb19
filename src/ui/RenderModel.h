#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

/// One speaker's model in the portrait scene, shown while that speaker talks.
class RenderModel final : public Component {
public:
    bool CompareName(const std::string& name) const { return name == _modelName; }
    void Disable(bool disable);

    void Describe(Fields& f) override;

private:
    std::string _modelName;
};

}  // namespace islands
