/*
 * Produces the random draws from one generator held in source(), so random() and randomInt()
 * advance the same sequence and a draw added in one place shifts later ones elsewhere.
 */
#include "runtime/app/Random.h"

namespace rt {
namespace {

struct Xoshiro {
  std::uint64_t s[4];

  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  void seed(std::uint64_t v) {
    for (auto& w : s) {  // splitmix64
      v += 0x9e3779b97f4a7c15ULL;
      std::uint64_t z = v;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      w = z ^ (z >> 31);
    }
  }
  std::uint64_t next() {
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
  }
};

// Seeded with a constant on first use, so draws repeat from run to run until seedRandom() is
// called.
Xoshiro& source() {
  static Xoshiro x = [] {
    Xoshiro r{};
    r.seed(0x2545F4914F6CDD1DULL);
    return r;
  }();
  return x;
}

}  // namespace

double random() {
  // The top 53 bits fill a double's precision; the largest result is 1 - 2^-53.
  return static_cast<double>(source().next() >> 11) * 0x1.0p-53;
}

void seedRandom(std::uint64_t seed) {
  source().seed(seed);
}

int randomInt(int n) {
  return n <= 0 ? 0 : static_cast<int>(random() * n);
}

}  // namespace rt
