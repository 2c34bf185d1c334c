#pragma once

#include <cstdint>
#include <random>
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
  std::mt19937_64 random_;
};

}  // namespace vornalis
