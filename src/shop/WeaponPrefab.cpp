/*
 * Names the two content fields that tie a weapon type to its template.
 */
#include "shop/WeaponPrefab.h"

#include "platform/content/Fields.h"
#include "platform/content/Template.h"

namespace islands {

void WeaponPrefab::Describe(Fields& f) {
    f.Field("WeaponType", WeaponType);
    f.Field("Prefab", Prefab);
}

}  // namespace islands
