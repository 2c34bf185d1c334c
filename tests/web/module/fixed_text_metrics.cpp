#include <algorithm>

#include "browser_text_metrics.h"

// A fixed face in place of the browser's: 13 pixels high or the size asked for, and 7 pixels a
// byte at 13.
namespace vornalis::web {

std::int32_t BrowserTextWidth(std::string_view text, std::int32_t size) {
  return static_cast<std::int32_t>(7 * text.size()) * std::max(size, 13) / 13;
}

std::int32_t BrowserTextHeight(std::string_view, std::int32_t size) {
  return std::max(size, 13);
}

}  // namespace vornalis::web
