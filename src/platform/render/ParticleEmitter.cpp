/*
 * Binds an emitter's settings to named fields and checks them when they are read; the emitter
 * itself simulates nothing.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/LineRenderer.h"

namespace islands {

void ParticleEmitter::Describe(Fields& f) {
    f.Field("_rate", _rate);
    f.Field("_ratePerMetre", _ratePerMetre);
    f.Field("_burst", _burst);
    f.Field("_lifetime", _lifetime);
    f.Field("_speed", _speed);
    f.Field("_upward", _upward);
    f.Field("_gravity", _gravity);
    f.Field("_size", _size);
    f.Field("_endSize", _endSize);
    f.Field("_color", _color);
    f.Field("_endColor", _endColor);
    f.Field("_line", _line);
    // The checks below concern incoming values only, so other modes stop here.
    if (f.GetMode() != Fields::Mode::Read) return;
    // All three amounts share one report, under the name of the first.
    if (_rate < 0.0f || _ratePerMetre < 0.0f || _burst < 0)
        f.Report("_rate", "a particle emitter cannot emit a negative number");
    // Written negated so that NaN is reported as well as zero and below.
    if (!(_lifetime > 0.0f)) f.Report("_lifetime", "particles must live a while (above 0 s)");
}

ISLANDS_REGISTER_COMPONENT(ParticleEmitter)

}  // namespace islands
