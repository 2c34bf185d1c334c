#pragma once

#include <cstdint>
#include <string_view>

namespace vornalis::web {

// The page's canvas font, as the page measures it: whole pixels, like the window's metrics.
std::int32_t BrowserTextWidth(std::string_view text, std::int32_t size);
std::int32_t BrowserTextHeight(std::string_view text, std::int32_t size);

}  // namespace vornalis::web
