#pragma once

#include "platform/render/Renderer.h"

namespace islands {

class Sprite;

/// Draws a sprite on a flat quad in its object's X-Y plane, `_size` units across, tinted by
/// `_color` (a receiver's lamp).
class SpriteRenderer final : public Renderer {
public:
    void Describe(Fields& f) override;

    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

    Bounds LocalBounds() const override;

private:
    const Sprite* _sprite = nullptr;
    glm::vec2 _size{1.0f};
};

}  // namespace islands
