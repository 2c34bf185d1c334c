// Every text, read with either decimal separator, either gives exactly the extended value the
// oracle reads, or raises exactly the grid's "not a valid floating point" error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/error.h"
#include "core/parse_number.h"
#include "fuzz_check.h"
#include "number_oracle.h"

namespace {

std::string Show(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
  return buffer;
}

void CheckWithSeparator(const std::string& text, char separator) {
  using namespace vornalis;
  long double other = 0.0L;
  const std::optional<long double> expected = oracle::Real(text, separator, &other);
  const std::string context = std::string("separator '") + separator + "': ";
  try {
    // The oracle is the C library's long double: the value itself, whatever computes.
#if VORNALIS_HARDWARE_EXTENDED
    const long double value = ParseReal(text, separator);
#else
    const long double value = ParseReal(text, separator).ToLongDouble();
#endif
    fuzz::Require(expected.has_value(), context + "accepted a text the oracle rejects", text);
    fuzz::Require(
        (value == *expected || value == other) && std::signbit(value) == std::signbit(*expected),
        context + "read " + Show(value) + ", oracle " + Show(*expected), text);
  } catch (const Error& error) {
    fuzz::Require(!expected.has_value(), context + "rejected a text the oracle reads", text);
    fuzz::Require(error.Text() == "'" + text + "' is not a valid floating point value",
                  context + "wrong error text: " + error.Text(), text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckWithSeparator(text, '.');
  CheckWithSeparator(text, ',');
  return 0;
}
