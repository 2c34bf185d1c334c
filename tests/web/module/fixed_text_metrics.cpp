#include "browser_text_metrics.h"

// A fixed face in place of the browser's: 7 pixels a byte, 13 high.
namespace vornalis::web {

std::int32_t BrowserTextWidth(std::string_view text) {
  return static_cast<std::int32_t>(7 * text.size());
}

std::int32_t BrowserTextHeight(std::string_view) {
  return 13;
}

}  // namespace vornalis::web
