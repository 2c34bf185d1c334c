#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vornalis::fuzz {

// A finding: says what was expected of which text, and stops so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "FUZZ FAILURE: %s\n  text: '", what.c_str());
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fprintf(stderr, "' (%zu bytes)\n", text.size());
  std::abort();
}

inline void Require(bool condition, const std::string& what, const std::string& text) {
  if (!condition) Fail(what, text);
}

}  // namespace vornalis::fuzz
