#pragma once

#include "field/segment.h"

namespace vornalis {

/// A segment between two points of the scene, w = 1 at both ends.
inline Segment MakeSegment(Extended x0, Extended y0, Extended z0, Extended x1, Extended y1,
                           Extended z1) {
  return {{x0, y0, z0, 1.0L}, {x1, y1, z1, 1.0L}};
}

}  // namespace vornalis
