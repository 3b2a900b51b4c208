#pragma once
// The generator's random numbers: SplitMix64, fixed by the seed on every platform
// (the standard library's distributions are not, so none is used).

#include <cstdint>

namespace vazod::hostdb {

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1 (bound > 0); the tiny modulo bias does not matter for demo data.
    std::int64_t Below(std::int64_t bound) {
        return static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(bound));
    }
    // low .. high, both included.
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + Below(high - low + 1);
    }
    // True with the given chance in thousandths.
    bool Chance(int perMille) { return Below(1000) < perMille; }

  private:
    std::uint64_t state_;
};

} // namespace vazod::hostdb
