/*
 * Tests how ParseInteger and ParseReal treat the spellings listed in their tables: the values they
 * give and the error that quotes a refused text whole. ErrorText turns a raised error into a
 * string, so one comparison checks both that a text was refused and the exact message. The last
 * tests carry the parsed value on into Real6, to check what is stored, how it is shown and when
 * storing overflows.
 */
#include "core/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/error.h"
#include "core/real6.h"
#include "view/format_general.h"

namespace vornalis {
namespace {

// The text of the error that a call raises, or "" when it raises none.
template <typename Call>
std::string ErrorText(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.Text();
  }
  return "";
}

struct IntegerCase {
  const char* text;
  std::int32_t value;
};

TEST(ParseIntegerTest, AcceptedTexts) {
  // Dollar digits are read as a 32-bit pattern, so $80000000 is the lowest integer and $FFFFFFFF
  // is -1, while decimal digits must fit the signed range. The limit is on the value, not on the
  // number of digits, so leading zeros do no harm.
  const IntegerCase cases[] = {
      {"7", 7},
      {" 7", 7},
      {"   -7", -7},
      {"+3", 3},
      {"007", 7},
      {"0", 0},
      {"-0", 0},
      {"$10", 16},
      {"$ff", 255},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"$000000000001", 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"00000000002147483647", 2147483647},
  };
  for (const IntegerCase& c : cases) {
    std::int32_t value = 0;
    EXPECT_NO_THROW(value = ParseInteger(c.text)) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

TEST(ParseIntegerTest, RejectedTextsNameTheTextUnchanged) {
  // Blanks are allowed in front only, a sign cannot go with $, and the limits are tried one step
  // outside. Texts with % would alter the message if used as a format string.
  const char* const cases[] = {
      "7 ",
      "1.0",
      "",
      " ",
      "$",
      "+$1",
      "-$1",
      "$-1",
      "$ 1",
      "$1G",
      "+",
      "-",
      "+-1",
      "\t1",
      "1e3",
      "$100000000",
      "2147483648",
      "-2147483649",
      "99999999999999999999",
      "0x10",
      "7\n",
      "abc",
      "%s",
      "%n%n%n",
      "1%d",
  };
  for (const char* text : cases) {
    EXPECT_EQ(ErrorText([&] { ParseInteger(text); }),
              "'" + std::string(text) + "' is not a valid integer value");
  }
}

struct RealCase {
  const char* text;
  char separator;
  Extended value;
};

TEST(ParseRealTest, AcceptedTexts) {
  // An exponent mark without digits counts as exponent 0. Values are compared exactly, so
  // fractions are extended literals: a double 0.1 would differ from the parsed one.
  const RealCase cases[] = {
      {"1.5", '.', 1.5L},
      {" 1.5 ", '.', 1.5L},
      {"-2.25", '.', -2.25L},
      {"+4", '.', 4},
      {"1,5", ',', 1.5L},
      {".", '.', 0},
      {"5.", '.', 5},
      {".5", '.', 0.5L},
      {"-.5", '.', -0.5L},
      {"2e", '.', 2},
      {"2E+", '.', 2},
      {"1e3", '.', 1000},
      {"1E-2", '.', 0.01L},
      {"0.1", '.', 0.1L},
      {"0.3", '.', 0.3L},
      {"1e500", '.', 1e500L},
      {"1e499", '.', 1e499L},
      {"1e4932", '.', 1e4932L},
      {"007.50", '.', 7.5L},
      {".e5", '.', 0},
      {"1e0000000500", '.', 1e500L},  // leading zeros never reach 500
  };
  for (const RealCase& c : cases) {
    Extended value = -99;
    EXPECT_NO_THROW(value = ParseReal(c.text, c.separator)) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

TEST(ParseRealTest, TinyValuesAreAcceptedAsTheyAre) {
  Extended value = 0;
  EXPECT_NO_THROW(value = ParseReal("1e-50"));
  EXPECT_GT(value, 0.0L);
  EXPECT_LT(value, 1e-49L);
}

TEST(ParseRealTest, RejectedTextsNameTheTextUnchanged) {
  const RealCase cases[] = {
      {"1,5", '.', 0}, {"1.5", ',', 0}, {"", '.', 0},      {" ", '.', 0},      {"-", '.', 0},
      {"+", '.', 0},   {"e5", '.', 0},  {"1e5x", '.', 0},  {"\t1", '.', 0},    {"1\t", '.', 0},
      {"1 2", '.', 0}, {"--1", '.', 0}, {"1e--1", '.', 0}, {"1..2", '.', 0},   {"abc", '.', 0},
      {"inf", '.', 0}, {"nan", '.', 0}, {"0x10", '.', 0},  {"1e5000", '.', 0}, {"1e4999", '.', 0},
      {"%s", '.', 0},  {"%n", '.', 0},  {"1%s", '.', 0},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(ErrorText([&] { ParseReal(c.text, c.separator); }),
              "'" + std::string(c.text) + "' is not a valid floating point value")
        << "separator " << c.separator;
  }
}

// A NUL in a text (pasted into a cell) must not cut the error text short.
TEST(ParseNumberTest, ErrorTextsKeepATextWithANulWhole) {
  // The literal is split because \02 would be read as one octal escape, and the length is given
  // because the constructor from a char pointer stops at the NUL.
  const std::string text(
      "1\0"
      "2",
      3);
  EXPECT_EQ(ErrorText([&] { ParseInteger(text); }), "'" + text + "' is not a valid integer value");
  EXPECT_EQ(ErrorText([&] { ParseReal(text); }),
            "'" + text + "' is not a valid floating point value");
}

// The exponent's digits are read until its value reaches 500; a digit after that point
// makes the text invalid, even when the value itself would fit.
TEST(ParseRealTest, ExponentDigitsStopAtFiveHundred) {
  EXPECT_EQ(ErrorText([] { ParseReal("1e-499"); }), "");
  // 4, 49 and 499 are still below 500, so a fourth digit is read; in 5000 the value reaches 500 at
  // the third digit and the fourth is refused.
  EXPECT_EQ(ErrorText([] { ParseReal("1e-4999"); }), "");
  EXPECT_EQ(ErrorText([] { ParseReal("1e-5000"); }),
            "'1e-5000' is not a valid floating point value");
  EXPECT_EQ(ErrorText([] { ParseReal("1e0499"); }), "");
}

// What the charge grid gets back after a recalculation: the text read, then stored.
TEST(ParseRealTest, StoredValuesAndTheirText) {
  struct StoreCase {
    const char* text;
    const char* shown;
  };
  const StoreCase cases[] = {
      {"0.1", "0.100000000000023"},
      {"0.3", "0.300000000000182"},
      {"0.5", "0.5"},
      {"2.25", "2.25"},
      {"-1", "-1"},
      {"1e-50", "0"},
      {"-1e-50", "0"},
      {".", "0"},
  };
  for (const StoreCase& c : cases) {
    // Storing rounds to 40 significant bits: 0.1 becomes 0.10000000000002273..., shown with
    // fifteen digits as 0.100000000000023. Magnitudes too small to store, such as 1e-50, become a
    // zero without sign.
    const Real6 stored = ParseReal(c.text);
    EXPECT_EQ(FormatGeneral(stored, 15), c.shown) << c.text;
  }
}

TEST(ParseRealTest, StoringBeyondTheStoredRangeOverflowsAndKeepsTheTarget) {
  for (const char* text : {"1e39", "-1e39", "1e500"}) {
    Real6 target = 2.5L;
    Extended value = 0;
    // Parsing stays outside ErrorText, so the overflow is known to come from the store. After a
    // failed parse value would still be 0, which stores without error.
    ASSERT_NO_THROW(value = ParseReal(text)) << text;
    EXPECT_EQ(ErrorText([&] { target = value; }), "Floating point overflow") << text;
    EXPECT_EQ(target, 2.5L) << text;
  }
}

}  // namespace
}  // namespace vornalis
