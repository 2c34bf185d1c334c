// Every text either gives the integer the oracle reads, or raises exactly the grid's
// "not a valid integer" error with the text unchanged in it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/parse_number.h"
#include "fuzz_check.h"
#include "number_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vornalis;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = oracle::Integer(text);
  try {
    const std::int32_t value = ParseInteger(text);
    fuzz::Require(expected.has_value(), "accepted a text the oracle rejects", text);
    fuzz::Require(value == *expected,
                  "read " + std::to_string(value) + ", oracle " + std::to_string(*expected), text);
  } catch (const Error& error) {
    fuzz::Require(!expected.has_value(), "rejected a text the oracle reads", text);
    fuzz::Require(error.Text() == "'" + text + "' is not a valid integer value",
                  std::string("wrong error text: ") + error.Text(), text);
  }
  return 0;
}
