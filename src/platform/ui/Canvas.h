#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/WidgetRect.h"

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace islands {

enum class CanvasMode { ScreenSpaceOverlay, WorldSpace };

template <>
struct EnumNames<CanvasMode> {
    static constexpr std::array<std::string_view, 2> Names{"ScreenSpaceOverlay", "WorldSpace"};
};

/// The root of a widget tree. A screen-space canvas covers the screen and lays its widgets
/// out in units of its reference resolution, scaled to the screen (`_match` 0 follows the
/// width, 1 the height), so a layout authored for one window survives another. A world-space
/// canvas is a flat panel of `_worldSize` units on its object (a receiver's display), placed
/// and scaled by the object's transform.
class Canvas final : public Component {
public:
    void Describe(Fields& f) override;

    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode) { _mode = mode; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    float Match() const { return _match; }
    void SetMatch(float match);
    glm::vec2 WorldSize() const { return _worldSize; }
    void SetWorldSize(glm::vec2 size) { _worldSize = size; }
    /// Screen-space canvases with a higher order are drawn, and hit, above lower ones.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    /// Screen pixels per canvas unit for a screen of that size (1 for world-space canvases).
    float ScaleFactor(glm::vec2 screenSize) const;
    /// The canvas's size in its own units for a screen of that size.
    glm::vec2 Size(glm::vec2 screenSize) const;
    /// The canvas's size for the engine's current screen (UiSystem::ScreenSize).
    glm::vec2 Size() const;
    WidgetRect Rect(glm::vec2 screenSize) const { return {glm::vec2(0.0f), Size(screenSize)}; }

private:
    void Awake() override;

    CanvasMode _mode = CanvasMode::ScreenSpaceOverlay;
    glm::vec2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
    glm::vec2 _worldSize{100.0f, 100.0f};
    int _sortOrder = 0;
};

}  // namespace islands
