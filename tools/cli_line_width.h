#pragma once

#include <string>

namespace vornalis::cli {

/// Reads `--line-width`'s value: a whole number from kMinLineWidth to kMaxLineWidth. False,
/// and `width` untouched, for anything else.
bool ReadLineWidth(const std::string& text, int& width);

}  // namespace vornalis::cli
