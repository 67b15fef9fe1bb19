#pragma once

#include "economy/ResourceType.h"

namespace islands {

/// One recipe of the factory: a raw material, what it becomes, and the seconds per unit.
class ResourceConversionData {
public:
    ResourceConversionData(ResourceType source, ResourceType target, float duration)
        : _sourceMaterial(source), _targetMaterial(target), _conversionDuration(duration) {}

    ResourceType SourceMaterial() const { return _sourceMaterial; }
    ResourceType TargetMaterial() const { return _targetMaterial; }
    float ConversionDuration() const { return _conversionDuration; }

private:
    ResourceType _sourceMaterial;
    ResourceType _targetMaterial;
    float _conversionDuration;
};

}  // namespace islands
