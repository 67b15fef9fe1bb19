/*
 * Samples the distance about once a second and answers a stalled walk with a 0.7 second sidestep.
 */
#include "StuckCheck.h"

namespace islands {

float StuckCheck::Walk(double now, float distance, bool walking) {
    if (now >= _checkAt) {
        // After a sample of 10.0, 9.8 is stuck and 9.6 is not.
        if (distance > _bestDistance - 0.3f && walking) {
            _sidestepUntil = now + 0.7;
            _sidestepDirection = (++_stuckCount % 2) ? 1.0f : -1.0f;
        }
        _bestDistance = distance;
        _checkAt = now + 1.0;
    }
    return now < _sidestepUntil ? _sidestepDirection : 0.0f;
}

}  // namespace islands
