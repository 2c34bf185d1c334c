#include "the_figure.h"

namespace vornalis::web {

WebFigure& TheFigure() {
  // Two full segment stores and the picture: on the heap, never destroyed.
  static WebFigure* const figure = new WebFigure();
  return *figure;
}

}  // namespace vornalis::web
