#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace islands {

class Sprite;

/// How much of an image is drawn: all of it, or a part that grows left to right, bottom to
/// top, or clockwise from the top, by the fill amount.
enum class ImageFill { None, Horizontal, Vertical, Radial };

template <>
struct EnumNames<ImageFill> {
    static constexpr std::array<std::string_view, 4> Names{"None", "Horizontal", "Vertical",
                                                           "Radial"};
};

/// An image widget: a sprite (or none, a plain rect) tinted by a colour, optionally filled
/// part way (health and timer bars).
class Image final : public Component {
public:
    void Describe(Fields& f) override;

    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    ImageFill FillMethod() const { return _fillMethod; }
    void SetFillMethod(ImageFill method) { _fillMethod = method; }
    /// 0..1; values outside are clamped and a value that is not a number counts as 0. Kept
    /// with every fill method, but only drawn with one other than None.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

private:
    const Sprite* _sprite = nullptr;
    glm::vec4 _color{1.0f};
    ImageFill _fillMethod = ImageFill::None;
    float _fillAmount = 1.0f;
};

}  // namespace islands
