#include "view/format_general.h"

#include <gtest/gtest.h>

#include "core/real6.h"

namespace vornalis {
namespace {

struct FormatCase {
  Extended value;
  int p;
  char separator;
  const char* text;
};

TEST(FormatGeneralTest, Table) {
  const FormatCase cases[] = {
      // Fixed form, rounded to four digits.
      {9.6666666L, 4, '.', "9.667"},
      {10.3333333L, 4, '.', "10.33"},
      {1234.56L, 4, '.', "1235"},
      {0.1L, 4, '.', "0.1"},
      {1200, 4, '.', "1200"},
      {0.00012346L, 4, '.', "0.0001235"},
      {0.5L, 4, '.', "0.5"},
      // Scientific once the exponent leaves -3..P.
      {12345.6L, 4, '.', "1.235E4"},
      {0.000012346L, 4, '.', "1.235E-5"},
      {0.00009L, 4, '.', "9E-5"},
      {-12345.6L, 4, '.', "-1.235E4"},
      {1e38L, 4, '.', "1E38"},
      {3e-39L, 4, '.', "3E-39"},
      // Rounding that carries into a new leading digit moves the exponent.
      {9999.51L, 4, '.', "1E4"},
      {9.9996L, 4, '.', "10"},
      {999.96L, 4, '.', "1000"},
      {0.99996L, 4, '.', "1"},
      {0.00099996L, 4, '.', "0.001"},
      // Halves go away from zero.
      {2.5L, 1, '.', "3"},
      {-0.125L, 2, '.', "-0.13"},
      // Fifteen digits, as the angle labels use.
      {-1, 15, '.', "-1"},
      {360, 15, '.', "360"},
      {0, 15, '.', "0"},
      {-0.0L, 15, '.', "0"},
      {1e15L, 15, '.', "1E15"},
      {123456789012345.0L, 15, '.', "123456789012345"},
      // The locale's decimal separator.
      {9.6666666L, 4, ',', "9,667"},
      {12345.6L, 4, ',', "1,235E4"},
      {0.00012346L, 4, ',', "0,0001235"},
      {360, 15, ',', "360"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.p, c.separator), c.text)
        << ToDouble(c.value) << " P=" << c.p << " sep=" << c.separator;
  }
}

// Stored reals carry their rounding into the fifteenth digit.
TEST(FormatGeneralTest, StoredRealsShowTheirRounding) {
  const FormatCase cases[] = {
      {0.1L, 15, '.', "0.100000000000023"},
      {0.3L, 15, '.', "0.300000000000182"},
      {0.5L, 15, '.', "0.5"},
      {2.25L, 15, '.', "2.25"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatGeneral(Real6(c.value), c.p, c.separator), c.text) << ToDouble(c.value);
  }
}

}  // namespace
}  // namespace vornalis
