#pragma once

#include "web_figure.h"

namespace vornalis::web {

// The page's one figure (and a worker's one tracer), made on first use.
WebFigure& TheFigure();

}  // namespace vornalis::web
