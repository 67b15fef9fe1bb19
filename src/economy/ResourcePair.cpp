/*
 * Works out how many units a demand still lacks, from zero when it is filled up to the whole need.
 */
#include "economy/ResourcePair.h"

#include <algorithm>

namespace islands {

int ResourcePair::Left() const {
    // Subtracting in 64 bits keeps extreme counts from overflowing. A need of 5 with 7 delivered
    // gives -2, clamped to 0; the upper bound is floored at zero because std::clamp needs ordered
    // bounds.
    const long long missing = static_cast<long long>(_need->Count) - _has.Count;
    return static_cast<int>(std::clamp<long long>(missing, 0, std::max(0, _need->Count)));
}

}  // namespace islands
