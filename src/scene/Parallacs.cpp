/*
 * Moves a set of interface layers sideways in an endless routine, each at a speed set by its
 * index. Awake records where the layers rest, Start launches the routine, and each leftward half
 * ends by putting them back there. The rest positions and the layers share indices, so the two
 * lists must stay the same length and in the same order.
 */
#include "scene/Parallacs.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"

namespace islands {

void Parallacs::Describe(Fields& f) {
    f.Field("_baseSpeed", _baseSpeed);
    f.Field("_layerSpeedRatio", _layerSpeedRatio);
    f.Field("_periodSec", _periodSec);
    f.Field("_layers", _layers);
}

void Parallacs::Awake() {
    _defaultPositions.clear();
    for (UiRect* layer : _layers) {
        // An empty slot still gets an entry, which keeps the later indices aligned.
        _defaultPositions.push_back(layer ? layer->AnchoredPosition() : glm::vec2(0.0f));
    }
}

void Parallacs::Start() {
    StartRoutine(MoveRoutine(true));
}

void Parallacs::OnDestroy() {
    StopAllRoutines();
}

Routine Parallacs::MoveRoutine(bool right) {
    // Right, left and home again, for as long as the object lives.
    for (;;) {
        float timer = _periodSec;
        const float sign = right ? 1.0f : -1.0f;
        // The only wait is inside this loop, so the period must be above zero for the routine to
        // yield.
        while (timer > 0.0f) {
            const float dt = GetEngine().GetTime().DeltaTime();
            for (std::size_t k = 0; k < _layers.size(); ++k) {
                if (!_layers[k]) continue;
                // With base speed 10 and ratio 0.5, layer 0 moves at 15 units per second and layer
                // 1 at 20.
                const float speed =
                    _baseSpeed + _baseSpeed * _layerSpeedRatio * static_cast<float>(k + 1);
                _layers[k]->SetAnchoredPosition(_layers[k]->AnchoredPosition() +
                                                glm::vec2(sign * dt * speed, 0.0f));
            }
            timer -= dt;
            co_await Wait::EndOfFrame();
        }
        // Frame times differ between the two halves, so the way back rarely cancels the way out
        // exactly; resetting here stops the error from building up over cycles.
        if (!right) {
            for (std::size_t k = 0; k < _layers.size(); ++k) {
                if (_layers[k]) _layers[k]->SetAnchoredPosition(_defaultPositions[k]);
            }
        }
        right = !right;
    }
}

ISLANDS_REGISTER_COMPONENT(Parallacs)

}  // namespace islands
