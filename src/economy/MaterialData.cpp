#include "economy/MaterialData.h"

#include "platform/AssetTypeRegistry.h"
#include "platform/Fields.h"
#include "platform/Template.h"
#include "platform/ui/Sprite.h"

namespace islands {

void MaterialData::Describe(Fields& f) {
    f.Field("Material", _material);
    f.Field("Icon", _icon);
    f.Field("TransferAnimViewPrefab", _transferAnimViewPrefab);
}

ISLANDS_REGISTER_ASSET(MaterialData)

}  // namespace islands
