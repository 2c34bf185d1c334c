#pragma once

#include <string>

#include "core/soft_extended.h"

namespace vornalis {

/// Reads a decimal text "[-]digits[.digits][e[+-]digits]" (C locale) as the nearest
/// SoftExtended, ties to even: the value glibc's strtold gives on x86, subnormals and zeros
/// of tiny texts included. `overflow` tells whether it is beyond the range, where strtold
/// reports ERANGE with an infinity (the value is then that infinity).
SoftExtended StringToSoftExtended(const std::string& text, bool& overflow);

}  // namespace vornalis
