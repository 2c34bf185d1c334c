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
/// Where long double is wider than x87's, the C library's reading is rounded to 64 bits; when
/// it lies on a tie between two 64-bit values that reading cannot tell which is nearer, and
/// `other`, when given, receives the second candidate (otherwise the value itself).
std::optional<long double> Real(const std::string& text, char decimalSeparator,
                                long double* other = nullptr);

/// A value of a wider long double as x87 holds it: 64 significant bits (subnormals at 2^-16445),
/// ties to even; nothing beyond x87's largest value. At a tie `other`, when given, receives the
/// neighbour not chosen; otherwise the result.
std::optional<long double> ToExtendedPrecision(long double value, long double* other = nullptr);

/// What storing the value keeps: 40 significant bits, ties away from zero, below 2^-128
/// zero; nothing when the rounded magnitude exceeds (2 - 2^-39) * 2^126.
std::optional<long double> Stored(long double value);

}  // namespace vornalis::oracle
