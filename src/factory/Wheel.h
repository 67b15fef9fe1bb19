#pragma once

#include "platform/core/Component.h"

namespace islands {

/// A visual wheel of a rail vehicle, turned forward by the distance travelled.
class Wheel final : public Component {
public:
    void Rotate(float distanceDelta);

    void Describe(Fields& f) override;

private:
    float _distanceToAngleRatio = 90.0f;  // degrees per unit of distance
};

}  // namespace islands
