#include "field/charge_table.h"

#include <gtest/gtest.h>

namespace vornalis {
namespace {

ChargeTexts GoodTexts() {
  return {
      {{"1", "1", "0", "0"}, {"-1", "0", "-1", "0"}, {"-1", "0", "1", "0"}, {"1", "-1", "0", "0"}}};
}

TEST(ParseChargeTable, ReadsTheDefaultSetFromItsTexts) {
  EXPECT_EQ(ParseChargeTable(GoodTexts()), kDefaultCharges);
}

struct BadCell {
  int entry, column;
  const char* text;
  const char* error;
};

// The first bad cell in row order names its place, also for a position beyond the stored
// range, which only fails as it is stored.
TEST(ParseChargeTable, TheFirstBadCellNamesItsEntryAndColumn) {
  const BadCell cases[] = {
      {1, 1, "x", "'x' is not a valid integer value"},
      {2, 4, "1e39", "Floating point overflow"},
      {3, 2, "1,5", "'1,5' is not a valid floating point value"},
      {4, 3, "", "'' is not a valid floating point value"},
  };
  for (const BadCell& c : cases) {
    ChargeTexts texts = GoodTexts();
    texts[static_cast<std::size_t>(c.entry - 1)][static_cast<std::size_t>(c.column - 1)] = c.text;
    if (c.entry < 4) texts[3][0] = "bad too";  // a later bad cell is not reached
    try {
      ParseChargeTable(texts);
      ADD_FAILURE() << c.text << ": no error";
    } catch (const ChargeCellError& e) {
      EXPECT_EQ(e.Text(), c.error);
      EXPECT_EQ(e.Entry(), c.entry) << c.text;
      EXPECT_EQ(e.Column(), c.column) << c.text;
    }
  }
}

// Lines start at positive charges only: a single one anywhere in the table is enough; zero,
// negative and empty rows are not.
TEST(HasPositiveCharge, NeedsOneChargeAboveZero) {
  const struct {
    const char* name;
    ChargeTable table;
    bool positive;
  } cases[] = {
      {"the default set", kDefaultCharges, true},
      {"all zero", {}, false},
      {"all negative", {{-1, 0, 0, 0}, {-2, 1, 0, 0}, {-1, 0, 1, 0}, {-9, 0, 0, 1}}, false},
      {"negative and zero", {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-3, 0, 0, 1}}, false},
      {"the last row alone", {{0, 0, 0, 0}, {-1, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}}, true},
      {"the first row alone", {{2000000000, 0, 0, 0}, {}, {}, {}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(HasPositiveCharge(c.table), c.positive) << c.name;
}

}  // namespace
}  // namespace vornalis
