#pragma once

#include <string>

#include "field/charge_table.h"
#include "render/display_mode.h"
#include "view/view_geometry.h"

namespace vornalis {

/// The line under a printed figure: each nonzero charge as "q at (x, y, z)", then the view,
/// "Longitude l, Latitude b, Distance d, Zoom z, Mode", its numbers as the window shows them.
std::string FigureCaption(const ChargeTable& charges, const ViewGeometry& view, DisplayMode mode,
                          char decimalSeparator);

}  // namespace vornalis
