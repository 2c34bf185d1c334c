#include <emscripten/emscripten.h>

#include <string>

#include "export_guard.h"
#include "the_figure.h"
#include "view/joystick_step.h"

using vornalis::PaperFigure;
using vornalis::TColor;
using vornalis::web::Guarded;
using vornalis::web::TheFigure;

namespace {
PaperFigure& Paper() {
  static PaperFigure* const paper = new PaperFigure();
  return *paper;
}
}  // namespace

extern "C" {

/// The spin-button half (as vn_step takes it) that a held pointer at (x, y) of a drawing
/// area width x height presses, or -1 for none.
EMSCRIPTEN_KEEPALIVE int vn_joystick_step(int x, int y, int width, int height) {
  const auto step = vornalis::JoystickStepAt(x, y, width, height);
  return step ? static_cast<int>(*step) : -1;
}

/// The figure drawn again for paper; 1 when done. Its items are then read by the calls below.
EMSCRIPTEN_KEEPALIVE int vn_paper_record() {
  return Guarded([] {
    auto& figure = TheFigure();
    vornalis::PixelSurface& picture = figure.Canvas().Picture();
    Paper() = figure.Session().Paper(picture,
                                     [&](TColor color) { return picture.Rgb(color) & 0xFFFFFFu; });
  });
}

EMSCRIPTEN_KEEPALIVE int vn_paper_item_count() {
  return Paper().ItemCount();
}

/// PaperFigure::kItemSize doubles an item.
EMSCRIPTEN_KEEPALIVE const double* vn_paper_items() {
  return Paper().Items().data();
}

EMSCRIPTEN_KEEPALIVE const char* vn_paper_text(int index) {
  if (index < 0 || index >= Paper().TextCount()) return "";
  return Paper().Text(index).c_str();
}

/// The line a printout puts under the figure.
EMSCRIPTEN_KEEPALIVE const char* vn_caption() {
  static std::string caption;
  caption.clear();
  Guarded([] { caption = TheFigure().Session().Caption(); });
  return caption.c_str();
}

}  // extern "C"
