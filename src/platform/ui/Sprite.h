#pragma once

#include "platform/content/Asset.h"

#include <glm/glm.hpp>

namespace islands {

class Picture;

/// A picture widgets and sprite renderers show, authored as a data asset
/// (assets/sprites/Wood.json: {"type": "Sprite", "picture": "IconWood"}, the picture being
/// a .png of the content), tinted by its colour; a flat colour when it names no picture.
class Sprite final : public Asset {
public:
    void Describe(Fields& f) override;

    const glm::vec4& Color() const { return _color; }
    /// The picture drawn, or null for a flat colour.
    const Picture* GetPicture() const { return _picture; }

private:
    const Picture* _picture = nullptr;
    glm::vec4 _color{1.0f};
};

}  // namespace islands
