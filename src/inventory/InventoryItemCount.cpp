/*
 * Describes an authored item count, with the range of Count declared as non-negative.
 */
#include "inventory/InventoryItemCount.h"

#include "platform/content/Fields.h"

namespace islands {

void InventoryItemCount::Describe(Fields& f) {
    f.Field("Item", Item);
    f.Field("Count", Count, Fields::Range::NonNegative());
}

}  // namespace islands
