#include <emscripten/emscripten.h>

#include <string>

#include "export_guard.h"
#include "field/charge_examples.h"
#include "the_figure.h"

using vornalis::web::Guarded;
using vornalis::web::TheFigure;

namespace {
// Where the page writes a text (UTF-8) before the call that reads it.
std::string& TextIn() {
  static std::string text;
  return text;
}

const vornalis::ChargeExample* Example(int index) {
  const auto examples = vornalis::ChargeExamples();
  return index >= 0 && static_cast<std::size_t>(index) < examples.size() ? &examples[index]
                                                                         : nullptr;
}
}  // namespace

extern "C" {

/// Room for a text of `length` bytes; the next call taking a text reads them.
EMSCRIPTEN_KEEPALIVE char* vn_text_buffer(int length) {
  TextIn().assign(static_cast<std::size_t>(length < 0 ? 0 : length), '\0');
  return TextIn().data();
}

EMSCRIPTEN_KEEPALIVE void vn_set_decimal_separator(int separator) {
  TheFigure().Session().SetDecimalSeparator(static_cast<char>(separator));
}

EMSCRIPTEN_KEEPALIVE int vn_set_cell(int entry, int column) {
  return Guarded([&] { TheFigure().Session().SetCell(entry, column, TextIn()); });
}

EMSCRIPTEN_KEEPALIVE const char* vn_cell(int entry, int column) {
  static std::string text;
  text.clear();
  Guarded([&] { text = TheFigure().Session().Cell(entry, column); });
  return text.c_str();
}

/// Whether the grid reads; the error names the first bad cell.
EMSCRIPTEN_KEEPALIVE int vn_check_cells() {
  return Guarded([] { TheFigure().Session().ReadCells(); });
}

/// Recalculate on this thread: for a page without workers, and for tests.
EMSCRIPTEN_KEEPALIVE int vn_recalculate() {
  return Guarded([] { TheFigure().Session().Recalculate(); });
}

EMSCRIPTEN_KEEPALIVE int vn_has_positive_charge() {
  return TheFigure().Session().ShowsChargeNote() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int vn_example_count() {
  return static_cast<int>(vornalis::ChargeExamples().size());
}

EMSCRIPTEN_KEEPALIVE const char* vn_example_title(int index) {
  const vornalis::ChargeExample* example = Example(index);
  return example ? example->Title : "";
}

EMSCRIPTEN_KEEPALIVE const char* vn_example_cell(int index, int entry, int column) {
  const vornalis::ChargeExample* example = Example(index);
  if (!example || entry < 1 || entry > vornalis::kChargeEntries || column < 1 || column > 4) {
    return "";
  }
  return example->Cells[static_cast<std::size_t>(entry - 1)][static_cast<std::size_t>(column - 1)];
}

}  // extern "C"
