/*
 * Binds a sprite's colour and picture to their content names and registers the asset type.
 */
#include "platform/ui/Sprite.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Picture.h"

namespace islands {

void Sprite::Describe(Fields& f) {
    f.Field("color", _color);
    f.Field("picture", _picture);
}

ISLANDS_REGISTER_ASSET(Sprite)

}  // namespace islands
