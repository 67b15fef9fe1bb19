/*
 * Maps eases to names and back through one table, and computes eased progress by passing t to the
 * matching tweeny easing. The table and the switch in ApplyEase are separate lists of the same
 * enumerators, so a new ease has to be added to both. Lookups that find nothing end in a fallback
 * value, not an exception.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/TextCompare.h"
#include "platform/tween/TweenyInclude.h"

namespace islands {
namespace {

// The count is written out and must grow with the table. An enumerator without a row cannot be
// parsed and is named "Unknown".
constexpr std::array<std::pair<Ease, std::string_view>, 31> EaseNames{{
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// Easing from 0 to 1 makes the result the eased fraction itself, which the caller can scale to its
// own range. It is a template because tweeny gives each easing its own type.
template <typename Easing>
float Run(const Easing& easing, float t) {
    return easing.run(t, 0.0f, 1.0f);
}

}  // namespace

// Scans the table in order and returns the first match, after at most 31 comparisons.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, easeName] : EaseNames) {
        if (EqualsIgnoreCase(name, easeName)) return ease;
    }
    return std::nullopt;
}

// Gives a usable ease for a misspelt name too, so callers that must tell the two cases apart need
// ParseEase.
Ease EaseFromName(std::string_view name) {
    if (auto ease = ParseEase(name)) return *ease;
    Log::Error("Unknown ease '{}', using {}", name, EaseName(DefaultEase));
    return DefaultEase;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : EaseNames) {
        if (e == ease) return name;
    }
    // Reached only for a value that has no row, such as one cast from an integer. ParseEase does
    // not accept this text, so it does not survive a round trip.
    return "Unknown";
}

// NaN fails the t > 0 test and therefore gives 0, like any t at or before the start.
float ApplyEase(Ease ease, float t) {
    // Several of Penner's formulas miss their ends by about 1e-3 (Expo, Elastic), which would
    // leave a finished tween just short of its target; the ends are therefore pinned.
    if (!(t > 0.0f)) return 0.0f;
    // Past this line t lies strictly between 0 and 1, so the formulas get no input outside their
    // range.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // There is no default case, which lets compilers warn about an enumerator left out. As an
    // example, InQuad squares its input, so t = 0.5 gives 0.25.
    switch (ease) {
        case Ease::Linear:
            return Run(E::linear, t);
        case Ease::InQuad:
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        // The result is not clamped: InBack is about -0.09 at t = 0.5, and OutBack passes 1 before
        // it settles.
        case Ease::InBack:
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
    }
    // Only a value outside the enumeration gets here; it is eased linearly.
    return t;
}

}  // namespace islands
