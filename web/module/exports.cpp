// The module's face to the page: plain C exports, each one session action or one buffer,
// answered with a Report the page reads from memory.
#include <emscripten/emscripten.h>

#include <span>

#include "view/joystick_step.h"
#include "web_module.h"

using vornalis::Changes;
using vornalis::ViewStep;
using vornalis::web::Report;
using vornalis::web::TheModule;

namespace {
vornalis::FigureSession& Session() {
  return TheModule().Figure().Session();
}

// Any action that gives Changes, run and reported.
template <class Action>
const Report* Run(Action&& action) {
  return TheModule().Run(std::forward<Action>(action));
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const vornalis::web::Fixed* vn_fixed() {
  return &TheModule().FixedData();
}

/// Room for `length` bytes of text (UTF-8) that the next call taking a text reads.
EMSCRIPTEN_KEEPALIVE char* vn_text_buffer(int length) {
  return TheModule().TextBuffer(length);
}

/// Room for a worker's traced lines, for vn_apply_trace.
EMSCRIPTEN_KEEPALIVE std::byte* vn_bytes_buffer(int length) {
  return TheModule().BytesBuffer(length);
}

/// The first activation at the drawing area's logical size and device pixel ratio, with the
/// user's decimal separator.
EMSCRIPTEN_KEEPALIVE const Report* vn_start(int width, int height, double ratio, int separator) {
  return Run([&] {
    Session().SetDecimalSeparator(static_cast<char>(separator));
    TheModule().Figure().Resize(width, height, ratio);
    return Session().Start();
  });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_resize(int width, int height, double ratio) {
  return Run([&] { return TheModule().Figure().Resize(width, height, ratio); });
}

/// `count` steps of a ViewStep: 0 longitude up, 1 down, 2 latitude up, 3 down, 4 distance up
/// (farther), 5 down, 6 zoom up (in), 7 down.
EMSCRIPTEN_KEEPALIVE const Report* vn_step(int step, int count) {
  return Run([&] {
    if (step < 0 || step >= vornalis::kViewStepCount) return Changes();
    return Session().Step(static_cast<ViewStep>(step), count);
  });
}

/// One joystick step from (x, y) of the drawing area, held or not.
EMSCRIPTEN_KEEPALIVE const Report* vn_turn_at(int x, int y) {
  return Run([&] { return Session().TurnAt(x, y); });
}

/// The held pointer, in the drawing area's logical pixels: the session drags or steers.
EMSCRIPTEN_KEEPALIVE const Report* vn_press_pointer(int x, int y) {
  return Run([&] { return Session().PressPointer(x, y); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_move_pointer(int x, int y) {
  return Run([&] { return Session().MovePointer(x, y); });
}

/// Once per animation frame while held.
EMSCRIPTEN_KEEPALIVE const Report* vn_turn_held_pointer() {
  return Run([] { return Session().TurnHeldPointer(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_release_pointer() {
  return Run([] { return Session().ReleasePointer(); });
}

/// Let go without a click's step: a pinch, a cancelled pointer, a recalculation.
EMSCRIPTEN_KEEPALIVE const Report* vn_cancel_pointer() {
  return Run([] {
    Session().CancelPointer();
    return Changes();
  });
}

/// 1: a held pointer may drag; 0: it only steers.
EMSCRIPTEN_KEEPALIVE const Report* vn_set_drag_turns(int on) {
  return Run([&] { return Session().SetDragTurns(on != 0); });
}

/// Wheel turns in eighths of a degree, away from the user positive.
EMSCRIPTEN_KEEPALIVE const Report* vn_wheel(double delta) {
  return Run([&] { return Session().Wheel(static_cast<std::int64_t>(delta)); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_reset_view() {
  return Run([] { return Session().ResetView(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_next_mode() {
  return Run([] { return Session().NextMode(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_previous_mode() {
  return Run([] { return Session().PreviousMode(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_line_width_up() {
  return Run([] { return Session().LineWidthUp(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_line_width_down() {
  return Run([] { return Session().LineWidthDown(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_toggle_axes() {
  return Run([] { return Session().ToggleAxes(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_toggle_arrowheads() {
  return Run([] { return Session().ToggleArrowheads(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_fit() {
  return Run([] { return Session().Fit(); });
}

EMSCRIPTEN_KEEPALIVE const Report* vn_redraw() {
  return Run([] { return Session().Redraw(); });
}

/// The sixteen texts of the text buffer (each ended by a NUL) become the grid's, written in
/// the decimal separator given; then whether they read, the first bad cell named if not.
EMSCRIPTEN_KEEPALIVE const Report* vn_set_cells(int separator) {
  return Run([&] {
    Session().SetDecimalSeparator(static_cast<char>(separator));
    Session().SetCells(TheModule().CellsFromText());
    Session().ReadCells();
    return Changes();
  });
}

/// An example's texts in the grid, its next recalculation or applied trace fitted.
EMSCRIPTEN_KEEPALIVE const Report* vn_take_example(int index) {
  return Run([&] {
    const auto examples = vornalis::ChargeExamples();
    if (index < 0 || static_cast<std::size_t>(index) >= examples.size()) return Changes();
    Session().TakeExample(examples[static_cast<std::size_t>(index)]);
    return Changes(Changes::kCells);
  });
}

/// Recalculate on this thread: for a page without workers.
EMSCRIPTEN_KEEPALIVE const Report* vn_recalculate() {
  return Run([] { return Session().Recalculate(); });
}

/// In a worker: the grid's texts traced; the lines as the report's data.
EMSCRIPTEN_KEEPALIVE const Report* vn_trace() {
  return Run([] {
    TheModule().AnswerBytes(Session().TraceCells());
    return Changes();
  });
}

/// On the page: the bytes of vn_bytes_buffer, which a worker traced from the same texts.
EMSCRIPTEN_KEEPALIVE const Report* vn_apply_trace() {
  return Run([] {
    const Changes changes = Session().ApplyTrace(std::span(TheModule().Bytes()));
    TheModule().BytesBuffer(0);
    return changes;
  });
}

/// The figure again as vectors for paper: the report's data holds its items.
EMSCRIPTEN_KEEPALIVE const Report* vn_paper() {
  return Run([] {
    vornalis::PixelSurface& picture = TheModule().Figure().Canvas().Picture();
    TheModule().AnswerPaper(Session().Paper(
        picture, [&](vornalis::TColor color) { return picture.Rgb(color) & 0xFFFFFFu; }));
    return Changes();
  });
}

/// The line a printout puts under the figure, as the report's text.
EMSCRIPTEN_KEEPALIVE const Report* vn_caption() {
  return Run([] {
    TheModule().Answer(Session().Caption());
    return Changes();
  });
}

}  // extern "C"
