#include "factory/ResourceConversionData.h"

#include "platform/content/Fields.h"

namespace islands {

void ResourceConversionData::Describe(Fields& f) {
    f.Field("_sourceMaterial", _sourceMaterial);
    f.Field("_targetMaterial", _targetMaterial);
    // A unit needs some time: a pay-out divides the elapsed time by it. A day at most.
    f.Field("_conversionDuration", _conversionDuration, Fields::Range::Positive(86400.0));
}

}  // namespace islands
