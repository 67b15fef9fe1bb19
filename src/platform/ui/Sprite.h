#pragma once

#include "platform/content/Asset.h"

#include <glm/glm.hpp>

#include <string>

namespace islands {

/// A picture widgets and sprite renderers show, authored as a data asset
/// (assets/sprites/Wood.json: {"type": "Sprite", "image": "images/wood.png"}) or as a flat
/// colour when it names no image file.
class Sprite final : public Asset {
public:
    void Describe(Fields& f) override;

    /// The image file, relative to the content folder; empty for a flat colour.
    const std::string& ImageFile() const { return _image; }
    bool HasImage() const { return !_image.empty(); }
    const glm::vec4& Color() const { return _color; }

private:
    std::string _image;
    glm::vec4 _color{1.0f};
};

}  // namespace islands
