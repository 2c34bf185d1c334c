#include <emscripten/emscripten.h>

#include <string>

#include "export_guard.h"
#include "the_figure.h"

using vornalis::ViewStep;
using vornalis::ViewValue;
using vornalis::web::Guarded;
using vornalis::web::TheFigure;

extern "C" {

/// The first activation at the drawing area's logical size and device pixel ratio.
EMSCRIPTEN_KEEPALIVE int vn_start(int width, int height, double ratio) {
  return Guarded([&] {
    TheFigure().Resize(width, height, ratio);
    TheFigure().Session().Start();
  });
}

EMSCRIPTEN_KEEPALIVE int vn_resize(int width, int height, double ratio) {
  return Guarded([&] { TheFigure().Resize(width, height, ratio); });
}

/// One spin-button half: 0 longitude up, 1 down, 2 latitude up, 3 down, 4 distance up
/// (farther), 5 down, 6 zoom up (in), 7 down.
EMSCRIPTEN_KEEPALIVE int vn_step(int step) {
  if (step < 0 || step > static_cast<int>(ViewStep::kZoomDown)) return 0;
  return Guarded([&] { TheFigure().Session().Step(static_cast<ViewStep>(step)); });
}

EMSCRIPTEN_KEEPALIVE int vn_reset_view() {
  return Guarded([] { TheFigure().Session().ResetView(); });
}

/// 0 longitude, 1 latitude, 2 distance, 3 zoom, as the labels show them.
EMSCRIPTEN_KEEPALIVE const char* vn_view_text(int value) {
  static std::string text;
  text.clear();
  if (value < 0 || value > static_cast<int>(ViewValue::kZoom)) return "";
  Guarded([&] { text = TheFigure().Session().ViewText(static_cast<ViewValue>(value)); });
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int vn_next_mode() {
  return Guarded([] { TheFigure().Session().NextMode(); });
}

EMSCRIPTEN_KEEPALIVE int vn_previous_mode() {
  return Guarded([] { TheFigure().Session().PreviousMode(); });
}

EMSCRIPTEN_KEEPALIVE int vn_mode_number() {
  return vornalis::ModeNumber(TheFigure().Session().Scene().Render().StereoMode());
}

EMSCRIPTEN_KEEPALIVE const char* vn_mode_name() {
  static std::string name;
  name = vornalis::ModeNames(TheFigure().Session().Scene().Render().StereoMode());
  return name.c_str();
}

/// The mode's background and first pass colour as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE unsigned vn_back_rgb() {
  return TheFigure().Canvas().Picture().Rgb(TheFigure().Session().Scene().Render().BackColor()) &
         0xFFFFFFu;
}

EMSCRIPTEN_KEEPALIVE unsigned vn_draw_rgb() {
  return TheFigure().Canvas().Picture().Rgb(TheFigure().Session().Scene().Render().DrawColor()) &
         0xFFFFFFu;
}

EMSCRIPTEN_KEEPALIVE int vn_line_width() {
  return TheFigure().Session().Scene().Render().LineWidth();
}

EMSCRIPTEN_KEEPALIVE int vn_line_width_up() {
  return Guarded([] { TheFigure().Session().LineWidthUp(); });
}

EMSCRIPTEN_KEEPALIVE int vn_line_width_down() {
  return Guarded([] { TheFigure().Session().LineWidthDown(); });
}

EMSCRIPTEN_KEEPALIVE int vn_redraw() {
  return Guarded([] { TheFigure().Session().Redraw(); });
}

}  // extern "C"
