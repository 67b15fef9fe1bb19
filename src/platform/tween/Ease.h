#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace islands {

/// Named easing functions: each maps the progress of a tween (0..1) to an eased progress
/// that starts at 0 and ends at 1 but may leave 0..1 in between (Back, Elastic).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease of a tween that sets none. It is monotone, so counters never step backwards.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The ease named like the enumerator ("OutQuad"), ignoring case; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

/// Like ParseEase, for names read from content: an unknown name is logged as an error and
/// gives DefaultEase.
Ease EaseFromName(std::string_view name);

/// The enumerator's name, as ParseEase accepts it.
std::string_view EaseName(Ease ease);

/// Eased progress for progress t. t is clamped to 0..1, and the ends map exactly to 0 and 1.
float ApplyEase(Ease ease, float t);

}  // namespace islands
