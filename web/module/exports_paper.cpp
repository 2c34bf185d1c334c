#include <emscripten/emscripten.h>

#include <string>

#include "export_guard.h"
#include "paper_figure.h"
#include "render/figure_caption.h"
#include "the_figure.h"
#include "view/joystick_step.h"

using vornalis::JoystickStep;
using vornalis::PaperFigure;
using vornalis::TColor;
using vornalis::web::Guarded;
using vornalis::web::TheFigure;
using vornalis::web::ViewStep;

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
  switch (vornalis::JoystickStepAt(x, y, width, height)) {
    case JoystickStep::kLongitudeDown:
      return static_cast<int>(ViewStep::kLongitudeDown);
    case JoystickStep::kLongitudeUp:
      return static_cast<int>(ViewStep::kLongitudeUp);
    case JoystickStep::kLatitudeDown:
      return static_cast<int>(ViewStep::kLatitudeDown);
    case JoystickStep::kLatitudeUp:
      return static_cast<int>(ViewStep::kLatitudeUp);
    case JoystickStep::kNone:
      break;
  }
  return -1;
}

/// The figure drawn again for paper; 1 when done. Its items are then read by the calls below.
EMSCRIPTEN_KEEPALIVE int vn_paper_record() {
  return Guarded([] {
    auto& figure = TheFigure();
    Paper().Record(figure.Render(), figure.Surface(),
                   [&](TColor color) { return figure.Surface().Rgb(color) & 0xFFFFFFu; });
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
  Guarded([] {
    const auto& figure = TheFigure();
    caption = vornalis::FigureCaption(figure.TheScene().Field().Charges(), figure.TheScene().View(),
                                      figure.Render().StereoMode(), figure.DecimalSeparator());
  });
  return caption.c_str();
}

}  // extern "C"
