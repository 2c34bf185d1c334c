#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A second reading of the grid's number texts, written as plainly as possible so that the
// fuzz targets can hold the real conversions against it: the grammar by character sets,
// the value by the C library.
namespace vornalis::oracle {

/// The integer the text stands for, or nothing when it is not a valid integer text.
std::optional<std::int32_t> Integer(const std::string& text);

/// The extended value the text stands for, or nothing when it is not a valid real text.
std::optional<long double> Real(const std::string& text, char decimalSeparator);

/// What storing the value keeps: 40 significant bits, ties away from zero, below 2^-128
/// zero; nothing when the rounded magnitude exceeds (2 - 2^-39) * 2^126.
std::optional<long double> Stored(long double value);

}  // namespace vornalis::oracle
