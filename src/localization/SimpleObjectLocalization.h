#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class Object;

/// Artwork with words painted in: shows the Russian version on a Russian system and the
/// default one everywhere else.
class SimpleObjectLocalization final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

private:
    Ref<Object> _russianObject;
    Ref<Object> _defaultObject;
};

}  // namespace islands
