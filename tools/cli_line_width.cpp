/*
 * Parses into a local and copies it out only after the range check, turning a parse Error into
 * false.
 */
#include "cli_line_width.h"

#include "core/error.h"
#include "core/parse_number.h"
#include "render/renderer.h"

namespace vornalis::cli {

bool ReadLineWidth(const std::string& text, int& width) {
  std::int32_t read = 0;
  try {
    read = ParseInteger(text);
  } catch (const Error&) {
    return false;
  }
  if (read < kMinLineWidth || read > kMaxLineWidth) return false;
  width = read;
  return true;
}

}  // namespace vornalis::cli
