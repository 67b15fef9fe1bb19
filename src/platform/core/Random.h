#pragma once

#include <cstdint>

namespace islands {

/// The one source of random draws. Seeded, and identical on every platform (no standard
/// distributions, whose results differ between standard libraries), so a run with a seed
/// replays exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform in [min, max]; the bounds may come in either order.
    float Range(float min, float max);
    /// Uniform in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    std::uint64_t _state[4] = {};
};

}  // namespace islands
