#pragma once

#include "core/real6.h"

namespace vornalis {

// Homogeneous point; stored segments carry w = 1.
struct Vector4 {
  Real6 x, y, z, w;
};

/// One straight piece of a field line.
struct Segment {
  Vector4 Start, End;
};

inline constexpr bool operator==(const Vector4& a, const Vector4& b) {
  return a.x.AsDouble() == b.x.AsDouble() && a.y.AsDouble() == b.y.AsDouble() &&
         a.z.AsDouble() == b.z.AsDouble() && a.w.AsDouble() == b.w.AsDouble();
}

inline constexpr bool operator==(const Segment& a, const Segment& b) {
  return a.Start == b.Start && a.End == b.End;
}

}  // namespace vornalis
