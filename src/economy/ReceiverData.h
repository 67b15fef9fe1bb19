#pragma once

#include "economy/Resource.h"
#include "platform/content/Asset.h"

#include <vector>

namespace islands {

/// A receiver's demands, in the order they show.
class ReceiverData final : public Asset {
public:
    const std::vector<Resource>& RequiredMaterials() const { return _requiredMaterials; }
    void SetRequiredMaterials(std::vector<Resource> r) { _requiredMaterials = std::move(r); }
    void Describe(Fields& f) override;

private:
    std::vector<Resource> _requiredMaterials;
};

}  // namespace islands
