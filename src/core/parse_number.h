#pragma once

#include <cstdint>
#include <string>

#include "core/extended.h"

namespace vornalis {

/// Reads a 32-bit integer: leading spaces, then an optionally signed decimal or "$" and up
/// to eight hex digits (a 32-bit pattern), nothing after. Raises "'text' is not a valid
/// integer value" otherwise.
std::int32_t ParseInteger(const std::string& text);

/// Reads a real: leading spaces, optional sign, digits with an optional decimal separator,
/// an optional exponent (cut at 500), trailing spaces. Raises "'text' is not a valid
/// floating point value" otherwise, also when the value overflows the extended range.
Extended ParseReal(const std::string& text, char decimalSeparator = '.');

}  // namespace vornalis
