#include "platform/ui/Sprite.h"

#include "platform/content/AssetTypeRegistry.h"
#include "platform/content/Fields.h"

namespace islands {

void Sprite::Describe(Fields& f) {
    f.Field("image", _image);
    f.Field("color", _color);
}

ISLANDS_REGISTER_ASSET(Sprite)

}  // namespace islands
