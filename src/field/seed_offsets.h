#pragma once

#include <array>

#include "core/real6.h"

namespace vornalis {

// Start offsets of the lines around a charge, rows 1..26 (row 0 unused): cube diagonals,
// then the axes (negative x before positive x), then the face diagonals. The diagonal
// components are the values as stored, slightly off 0.01/sqrt(3) and 0.01/sqrt(2).
struct SeedOffset {
  Real6 x, y, z;
};

inline constexpr Extended kCubeDiagonal = 0.005773505383793L;
inline constexpr Extended kFaceDiagonal = 0.007071135624379L;
inline constexpr Extended kAxis = 0.01L;

inline constexpr std::array<SeedOffset, 27> SeedOffsets{{
    {0.0L, 0.0L, 0.0L},
    {kCubeDiagonal, kCubeDiagonal, kCubeDiagonal},
    {kCubeDiagonal, kCubeDiagonal, -kCubeDiagonal},
    {kCubeDiagonal, -kCubeDiagonal, kCubeDiagonal},
    {kCubeDiagonal, -kCubeDiagonal, -kCubeDiagonal},
    {-kCubeDiagonal, kCubeDiagonal, kCubeDiagonal},
    {-kCubeDiagonal, kCubeDiagonal, -kCubeDiagonal},
    {-kCubeDiagonal, -kCubeDiagonal, kCubeDiagonal},
    {-kCubeDiagonal, -kCubeDiagonal, -kCubeDiagonal},
    {-kAxis, 0.0L, 0.0L},
    {kAxis, 0.0L, 0.0L},
    {0.0L, kAxis, 0.0L},
    {0.0L, -kAxis, 0.0L},
    {0.0L, 0.0L, kAxis},
    {0.0L, 0.0L, -kAxis},
    {kFaceDiagonal, kFaceDiagonal, 0.0L},
    {kFaceDiagonal, -kFaceDiagonal, 0.0L},
    {-kFaceDiagonal, kFaceDiagonal, 0.0L},
    {-kFaceDiagonal, -kFaceDiagonal, 0.0L},
    {kFaceDiagonal, 0.0L, kFaceDiagonal},
    {kFaceDiagonal, 0.0L, -kFaceDiagonal},
    {-kFaceDiagonal, 0.0L, kFaceDiagonal},
    {-kFaceDiagonal, 0.0L, -kFaceDiagonal},
    {0.0L, kFaceDiagonal, kFaceDiagonal},
    {0.0L, kFaceDiagonal, -kFaceDiagonal},
    {0.0L, -kFaceDiagonal, kFaceDiagonal},
    {0.0L, -kFaceDiagonal, -kFaceDiagonal},
}};

inline constexpr int kMaxLinesPerCharge = 26;

}  // namespace vornalis
