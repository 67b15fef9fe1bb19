#pragma once

#include "economy/Resource.h"

namespace islands {

/// A receiver's demand for one material: what has been delivered against what is demanded.
class ResourcePair {
public:
    /// `need` is the receiver's authored demand and is never changed.
    explicit ResourcePair(const Resource& need) : _has(need.Material, 0), _need(&need) {}

    ResourceType Material() const { return _need->Material; }
    int HasCount() const { return _has.Count; }
    void SetHasCount(int count) { _has.Count = count; }
    int NeedCount() const { return _need->Count; }
    /// Negative while units are missing.
    int Balance() const { return _has.Count - _need->Count; }
    /// The units still missing, 0 … NeedCount.
    int Left() const;
    Resource& Has() { return _has; }
    const Resource& Need() const { return *_need; }

private:
    Resource _has;
    const Resource* _need;
};

}  // namespace islands
