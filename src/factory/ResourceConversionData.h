#pragma once

#include "economy/ResourceType.h"

namespace islands {

class Fields;

/// One recipe of the factory: a raw material, what it becomes, and the seconds per unit.
class ResourceConversionData {
public:
    ResourceConversionData() = default;
    ResourceConversionData(ResourceType source, ResourceType target, float duration)
        : _sourceMaterial(source), _targetMaterial(target), _conversionDuration(duration) {}
    /// A recipe authored in content (the factory's `_recipes`).
    void Describe(Fields& f);

    ResourceType SourceMaterial() const { return _sourceMaterial; }
    ResourceType TargetMaterial() const { return _targetMaterial; }
    float ConversionDuration() const { return _conversionDuration; }

private:
    ResourceType _sourceMaterial = ResourceType::Wood;
    ResourceType _targetMaterial = ResourceType::Planks;
    float _conversionDuration = 1.0f;
};

}  // namespace islands
