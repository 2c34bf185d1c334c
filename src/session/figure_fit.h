#pragma once

#include <cstdint>

#include "core/real6.h"
#include "render/scene.h"

namespace vornalis {

/// The zoom at which the charges, and the lines within twice the charges' spread of
/// their middle, lie within the drawing area less `margin` pixels on every side (and the
/// stereogram's shift), rounded down to two significant digits. The scene's zoom when there
/// is nothing to fit.
Real6 FittingZoom(const Scene& scene, std::int32_t margin);

}  // namespace vornalis
