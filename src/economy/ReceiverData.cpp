/*
 * Reads a receiver's list of demanded materials from content and registers the asset type.
 */
#include "economy/ReceiverData.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void ReceiverData::Describe(Fields& f) {
    f.Field("_requiredMaterials", _requiredMaterials);
}

ISLANDS_REGISTER_ASSET(ReceiverData)

}  // namespace islands
