#include "browser_text_metrics.h"

#include <emscripten/emscripten.h>

// The page sets Module.vnTextWidth and Module.vnTextHeight before the first drawing; a worker
// only traces and never measures.
EM_JS(int, vn_js_text_width, (const char* text, int length, int size),
      { return Module["vnTextWidth"](UTF8ToString(text, length), size); });
EM_JS(int, vn_js_text_height, (const char* text, int length, int size),
      { return Module["vnTextHeight"](UTF8ToString(text, length), size); });

namespace vornalis::web {

std::int32_t BrowserTextWidth(std::string_view text, std::int32_t size) {
  return vn_js_text_width(text.data(), static_cast<int>(text.size()), size);
}

std::int32_t BrowserTextHeight(std::string_view text, std::int32_t size) {
  return vn_js_text_height(text.data(), static_cast<int>(text.size()), size);
}

}  // namespace vornalis::web
