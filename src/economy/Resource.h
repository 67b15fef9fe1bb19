/*
 * Pairs a material with a count, readable from content and comparable member by member.
 */
#pragma once

#include "economy/ResourceType.h"
#include "platform/content/Fields.h"

namespace islands {

/// A material and a signed count.
struct Resource {
    ResourceType Material = ResourceType::Wood;
    int Count = 0;

    Resource() = default;
    Resource(ResourceType material, int count) : Material(material), Count(count) {}

    void Describe(Fields& f) {
        f.Field("Material", Material);
        // The range applies to the described field; the constructor accepts a negative count.
        f.Field("Count", Count, Fields::Range::NonNegative());
    }
    bool operator==(const Resource&) const = default;
};

}  // namespace islands
