#include "platform/ui/Sprite.h"

#include "platform/AssetTypeRegistry.h"
#include "platform/Fields.h"

namespace islands {

void Sprite::Describe(Fields& f) {
    f.Field("image", _image);
    f.Field("color", _color);
}

ISLANDS_REGISTER_ASSET(Sprite)

}  // namespace islands
