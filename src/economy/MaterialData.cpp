/*
 * Exposes a material's type, icon and flying-piece template as content fields and registers the
 * asset type so content can supply them.
 */
#include "economy/MaterialData.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/ui/Sprite.h"

namespace islands {

void MaterialData::Describe(Fields& f) {
    f.Field("Material", _material);
    f.Field("Icon", _icon);
    f.Field("TransferAnimViewPrefab", _transferAnimViewPrefab);
}

ISLANDS_REGISTER_ASSET(MaterialData)

}  // namespace islands
