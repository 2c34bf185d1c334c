#pragma once

#include <cstdint>
#include <utility>

#include "core/soft_extended.h"

namespace vornalis {

// Operands for differential tests of SoftExtended: random bit patterns (the invalid encodings
// included), values of the magnitudes the figure uses, short significands whose sums,
// products and quotients often land exactly on a tie, and a table of edge values; pairs also
// come as near neighbours, where additions cancel or round at the last bit.
class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  /// One operand of any of the kinds.
  SoftExtended Next();
  /// Two operands, often related so that their sum or quotient rounds at a tie.
  std::pair<SoftExtended, SoftExtended> NextPair();

  SoftExtended RandomBits();
  SoftExtended Realistic();
  SoftExtended ShortSignificand();
  SoftExtended Edge();
  /// Tiny and huge magnitudes: subnormals and values next to overflow.
  SoftExtended Extreme();

  std::uint64_t Random() { return random_(); }

 private:
  // SplitMix64: far cheaper than mt19937_64, which would dominate a long differential run.
  class Generator {
   public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t operator()() {
      std::uint64_t z = state_ += 0x9e3779b97f4a7c15u;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
      return z ^ (z >> 31);
    }

   private:
    std::uint64_t state_;
  };
  Generator random_;
};

}  // namespace vornalis
