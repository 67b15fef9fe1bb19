#include "economy/ReceiverData.h"

#include "platform/AssetTypeRegistry.h"
#include "platform/Fields.h"

namespace islands {

void ReceiverData::Describe(Fields& f) {
    f.Field("_requiredMaterials", _requiredMaterials);
}

ISLANDS_REGISTER_ASSET(ReceiverData)

}  // namespace islands
