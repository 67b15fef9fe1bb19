#pragma once

#include <climits>

namespace islands {

/// a + b for stored counts: past the ends of an int it stays at the end instead of wrapping
/// (a full chest on a full pouch keeps the most an int holds, never a negative count).
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace islands
