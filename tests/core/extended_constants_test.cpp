// The bits of every real constant the computation uses, as x87 gives them. A build whose
// compiler turns one of the literals into other bits (a long double of another format, a
// decimal rounded twice) computes another figure, and fails here first.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/soft_extended.h"

namespace vornalis {
namespace {

// The real literals with the L suffix in a source text: digits with a fraction or an
// exponent or both. Written out by hand: <regex> trips GCC 12's warnings under the sanitizers.
std::vector<std::string> ExtendedLiterals(const std::string& source) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto word = [&](char c) {
    return digit(c) || c == '_' || std::isalpha(static_cast<unsigned char>(c));
  };
  std::vector<std::string> found;
  const std::size_t n = source.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!digit(source[i]) || (i > 0 && (word(source[i - 1]) || source[i - 1] == '.'))) continue;
    std::size_t j = i;
    while (j < n && digit(source[j])) ++j;
    bool real = false;
    if (j < n && source[j] == '.') {
      real = true;
      ++j;
      while (j < n && digit(source[j])) ++j;
    }
    if (j < n && (source[j] == 'e' || source[j] == 'E')) {
      std::size_t k = j + 1;
      if (k < n && (source[k] == '+' || source[k] == '-')) ++k;
      if (k < n && digit(source[k])) {
        real = true;
        while (k < n && digit(source[k])) ++k;
        j = k;
      }
    }
    if (real && j < n && source[j] == 'L' && (j + 1 == n || !word(source[j + 1]))) {
      found.push_back(source.substr(i, j + 1 - i));
    }
    i = j;
  }
  return found;
}

struct PinnedConstant {
  const char* text;  // as the code writes it
  Extended value;
  unsigned signExponent;
  std::uint64_t significand;
};

#define VORNALIS_PIN(constant, signExponent, significand) \
  { #constant, constant, signExponent, significand }

const PinnedConstant kPinned[] = {
    VORNALIS_PIN(0.0L, 0x0000, 0x0000000000000000u),
    VORNALIS_PIN(0.5L, 0x3ffe, 0x8000000000000000u),
    VORNALIS_PIN(1.0L, 0x3fff, 0x8000000000000000u),
    VORNALIS_PIN(-1.0L, 0xbfff, 0x8000000000000000u),
    VORNALIS_PIN(10.0L, 0x4002, 0xa000000000000000u),
    VORNALIS_PIN(2.0L, 0x4000, 0x8000000000000000u),
    VORNALIS_PIN(3.0L, 0x4000, 0xc000000000000000u),
    VORNALIS_PIN(100.0L, 0x4005, 0xc800000000000000u),
    VORNALIS_PIN(0.001L, 0x3ff5, 0x83126e978d4fdf3bu),
    VORNALIS_PIN(1.001L, 0x3fff, 0x8020c49ba5e353f8u),
    VORNALIS_PIN(80.0L, 0x4005, 0xa000000000000000u),
    VORNALIS_PIN(360.0L, 0x4007, 0xb400000000000000u),
    VORNALIS_PIN(1000.0L, 0x4008, 0xfa00000000000000u),
    VORNALIS_PIN(0.01L, 0x3ff8, 0xa3d70a3d70a3d70au),
    VORNALIS_PIN(-0.01L, 0xbff8, 0xa3d70a3d70a3d70au),
    VORNALIS_PIN(-0.005L, 0xbff7, 0xa3d70a3d70a3d70au),
    VORNALIS_PIN(0.0101L, 0x3ff8, 0xa57a786c226809d5u),
    VORNALIS_PIN(0.2L, 0x3ffc, 0xcccccccccccccccdu),
    VORNALIS_PIN(0.9L, 0x3ffe, 0xe666666666666666u),
    VORNALIS_PIN(0.999L, 0x3ffe, 0xffbe76c8b4395810u),
    VORNALIS_PIN(0.005773505383793L, 0x3ff7, 0xbd2fac6740fda88bu),
    VORNALIS_PIN(0.007071135624379L, 0x3ff7, 0xe7b4fc204afc0822u),
    VORNALIS_PIN(1e-9L, 0x3fe1, 0x89705f4136b4a597u),
    VORNALIS_PIN(3.14159265358979323846264338327950288L, 0x4000, 0xc90fdaa22168c235u),
    // Quotients the code takes once, as constants.
    VORNALIS_PIN(Extended(1.0L) / 3, 0x3ffd, 0xaaaaaaaaaaaaaaabu),
    VORNALIS_PIN(Extended(1.0L) / 6, 0x3ffc, 0xaaaaaaaaaaaaaaabu),
    VORNALIS_PIN(Extended(1.0L) / 180, 0x3ff7, 0xb60b60b60b60b60bu),
};

#undef VORNALIS_PIN

std::string Hex(unsigned signExponent, std::uint64_t significand) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", signExponent,
                static_cast<unsigned long long>(significand));
  return text;
}

std::string HexOf(SoftExtended x) {
  return Hex((x.Negative() ? 0x8000u : 0u) | x.BiasedExponent(), x.Significand());
}

bool IsLiteral(const std::string& text) {
  return text.find(' ') == std::string::npos && text.back() == 'L';
}

TEST(ExtendedConstants, HaveTheBitsX87GivesThem) {
  for (const PinnedConstant& c : kPinned) {
    // On x87 this reads the bits, for SoftExtended it is the value itself.
    EXPECT_EQ(HexOf(SoftExtended(c.value)), Hex(c.signExponent, c.significand)) << c.text;
  }
}

// Where long double is IEEE binary128 (aarch64), a literal is rounded to 113 bits first and
// SoftExtended rounds that once more. glibc's strtof128 gives the compiler's binary128 value.
TEST(ExtendedConstants, ComeOutTheSameThroughBinary128) {
#if defined(__GLIBC__) && defined(__SIZEOF_FLOAT128__) && !defined(__clang__)
  for (const PinnedConstant& c : kPinned) {
    std::string text = c.text;
    if (!IsLiteral(text)) continue;
    text.pop_back();
    const __float128 quad = strtof128(text.c_str(), nullptr);
    SoftExtended::Binary128 bits{};
    std::memcpy(&bits.low, &quad, sizeof bits.low);  // little-endian halves
    std::memcpy(&bits.high, reinterpret_cast<const char*>(&quad) + 8, sizeof bits.high);
    EXPECT_EQ(HexOf(SoftExtended::FromBinary128(bits.high, bits.low)),
              Hex(c.signExponent, c.significand))
        << c.text;
  }
#else
  GTEST_SKIP() << "no binary128 reading of decimal texts here";
#endif
}

// A new constant has to be pinned too: every extended literal in the computation's sources.
TEST(ExtendedConstants, EveryLiteralInTheSourcesIsPinned) {
  std::set<std::string> pinned;
  for (const PinnedConstant& c : kPinned) {
    std::string text = c.text;
    if (IsLiteral(text)) pinned.insert(text[0] == '-' ? text.substr(1) : text);
  }
  const std::filesystem::path root = VORNALIS_SOURCE_DIR;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // SoftExtended's own code writes no constant the figure depends on.
    if (!entry.is_regular_file() || name.starts_with("soft_extended")) continue;
    if (!name.ends_with(".h") && !name.ends_with(".cpp")) continue;
    ++files;
    std::ifstream in(entry.path());
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    for (const std::string& literal : ExtendedLiterals(source)) {
      EXPECT_TRUE(pinned.contains(literal))
          << literal << " in " << entry.path().lexically_relative(root).string();
    }
  }
  EXPECT_GT(files, 0) << root;
}

}  // namespace
}  // namespace vornalis
