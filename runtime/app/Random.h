#pragma once
// The one random source of the game: a fixed algorithm (xoshiro256**, seeded through splitmix64), so a
// seed gives the same draws on every machine. The only global state in rt.

#include <cstdint>

namespace rt {

/// Uniform in [0, 1).
double random();
/// Restarts the sequence; the same seed repeats the same draws.
void seedRandom(std::uint64_t seed);
/// Uniform integer in [0, n) (0 when n <= 0).
int randomInt(int n);

}  // namespace rt
