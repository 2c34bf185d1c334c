#include <emscripten/emscripten.h>

#include <cstddef>
#include <span>
#include <vector>

#include "export_guard.h"
#include "the_figure.h"

using vornalis::web::Guarded;
using vornalis::web::TheFigure;

namespace {
// A worker's traced lines until the page has them; on the page, the bytes it hands in.
std::vector<std::byte>& Bytes() {
  static std::vector<std::byte> bytes;
  return bytes;
}
}  // namespace

extern "C" {

/// In a worker: the grid's cells read and traced; the lines wait in vn_trace_data.
EMSCRIPTEN_KEEPALIVE int vn_trace() {
  return Guarded([] { Bytes() = TheFigure().Session().TraceCells(); });
}

EMSCRIPTEN_KEEPALIVE const std::byte* vn_trace_data() {
  return Bytes().data();
}

EMSCRIPTEN_KEEPALIVE int vn_trace_size() {
  return static_cast<int>(Bytes().size());
}

/// On the page: room for a worker's bytes, then vn_apply_trace with the same cells.
EMSCRIPTEN_KEEPALIVE std::byte* vn_bytes_buffer(int length) {
  Bytes().assign(static_cast<std::size_t>(length < 0 ? 0 : length), std::byte{0});
  return Bytes().data();
}

EMSCRIPTEN_KEEPALIVE int vn_apply_trace() {
  const int done =
      Guarded([] { TheFigure().Session().ApplyTrace(std::span<const std::byte>(Bytes())); });
  Bytes() = {};
  return done;
}

}  // extern "C"
