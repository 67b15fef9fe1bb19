#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

class SplineWay;

/// A numbered station of the factory vehicle, with the way on to the next one. It makes
/// itself known to the vehicle when it starts, so a station on a chunk still below is not
/// reachable yet.
class FactoryCheckpoint final : public Component {
public:
    int Index() const { return _index; }
    SplineWay* Way() const { return _wayToNext; }
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    void Describe(Fields& f) override;
    void Start() override;

private:
    int _index = 0;
    SplineWay* _wayToNext = nullptr;
};

}  // namespace islands
