#include <gtest/gtest.h>

#include <vector>

#include "field_support.h"

namespace vornalis {
namespace {

// The lines a table should give, each traced on its own: entry by entry, rows 1 to n.
std::vector<std::vector<Segment>> LinesOneByOne(const ChargeTable& charges,
                                                const std::array<int, kChargeEntries>& lines) {
  std::vector<std::vector<Segment>> result;
  for (int entry = 1; entry <= kChargeEntries; ++entry) {
    for (int row = 1; row <= lines[static_cast<std::size_t>(entry - 1)]; ++row) {
      result.push_back(TraceOneLine(charges, SeedPoint(charges, entry, row)));
    }
  }
  return result;
}

// The published store holds exactly these lines, in order, and nothing behind them.
void ExpectPublished(const FieldLineComputation& field,
                     const std::vector<std::vector<Segment>>& lines) {
  int slot = 0;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (const Segment& expected : lines[line]) {
      ++slot;
      ASSERT_LE(slot, field.SegmentCount()) << "line " << line + 1;
      ASSERT_EQ(field.Segments(slot), expected) << "line " << line + 1 << ", slot " << slot;
    }
  }
  EXPECT_EQ(field.SegmentCount(), slot);
  for (int i = slot + 1; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field.Segments(i), Segment{}) << "slot " << i;
  }
}

TEST(ComputeFieldLines, DefaultSetGivesTheKnownFigure) {
  auto field = NewField(kDefaultCharges);
  field->PrepareFieldLines(true);
  EXPECT_EQ(field->SegmentCount(), 752);

  // Segments per line as this implementation traces them, pinned: the x87, SoftExtended and
  // wasm builds all run this test, so all must give these counts.
  const int entry1[26] = {15, 15, 15, 15, 8, 8,  8,  8,  4,  1,  7,  7,  22,
                          22, 15, 15, 3,  3, 59, 59, 12, 12, 10, 10, 10, 10};
  const int entry4[26] = {8,  8, 8, 8,  15, 15, 15, 15, 1,  4,  7,  7,  23,
                          23, 3, 3, 15, 15, 13, 13, 60, 60, 10, 10, 10, 10};
  const auto lines = LinesOneByOne(kDefaultCharges, {26, 0, 0, 26});
  ASSERT_EQ(lines.size(), 52u);
  for (int row = 1; row <= 26; ++row) {
    EXPECT_EQ(static_cast<int>(lines[static_cast<std::size_t>(row - 1)].size()), entry1[row - 1])
        << "entry 1, row " << row;
    EXPECT_EQ(static_cast<int>(lines[static_cast<std::size_t>(row + 25)].size()), entry4[row - 1])
        << "entry 4, row " << row;
  }
  ExpectPublished(*field, lines);
}

TEST(ComputeFieldLines, DefaultsAreInstalledOnlyWhenAsked) {
  auto field = NewField(
      {{1, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}});
  field->PrepareFieldLines(false);
  EXPECT_EQ(field->SegmentCount(), 26);
  field->PrepareFieldLines(true);
  EXPECT_EQ(field->SegmentCount(), 752);
}

struct LineCountCase {
  const char* name;
  std::array<std::int32_t, kChargeEntries> charges;
  std::array<int, kChargeEntries> lines;
};

TEST(ComputeFieldLines, LinesInProportionToChargeRoundedHalfToEven) {
  const LineCountCase cases[] = {
      {"26 x 5/5", {5, -3, 0, 0}, {26, 0, 0, 0}},
      {"26 x 1/2 = 13", {1, 2, 0, 0}, {13, 26, 0, 0}},
      {"26 x 1/3 = 8.667", {1, 3, 0, 0}, {9, 26, 0, 0}},
      {"26 x 1/4 = 6.5", {1, 4, 0, 0}, {6, 26, 0, 0}},
      {"26 x 3/4 = 19.5", {3, 4, 0, 0}, {20, 26, 0, 0}},
      {"26 x 1/52 = 0.5", {1, 52, 0, 0}, {0, 26, 0, 0}},
      {"26 x 7/13 = 14", {7, 13, 0, 0}, {14, 26, 0, 0}},
      {"large charges", {2000000000, 1000000000, 0, 0}, {26, 13, 0, 0}},
      {"largest charge last", {-4, 1, 0, 2}, {0, 13, 0, 26}},
      {"no positive charge", {-1, 0, -5, 0}, {0, 0, 0, 0}},
  };
  const Extended x[] = {-2.0L, 2.0L, 0.0L, 0.0L}, y[] = {0.0L, 0.0L, 3.0L, -3.0L};
  for (const LineCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChargeTable charges;
    for (int i = 1; i <= kChargeEntries; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      charges[i] = {c.charges[k], x[k], y[k], 0.5L};
    }
    auto field = NewField(kDefaultCharges);
    field->PrepareFieldLines(true);  // something to replace
    field->StoreChargeTable(charges);
    field->PrepareFieldLines(false);
    ExpectPublished(*field, LinesOneByOne(charges, c.lines));
  }
}

TEST(ComputeFieldLines, NinthAndFourteenthLinesStartOnTheAxes) {
  // Rows 9 to 14 of the start offsets: -x first, then +x, +y, -y, +z, -z.
  const Extended a = 0.01L;
  const Extended axes[6][3] = {{-a, 0, 0}, {a, 0, 0}, {0, a, 0}, {0, -a, 0}, {0, 0, a}, {0, 0, -a}};
  auto field = NewField({{7, 0.0L, 0.0L, 0.0L},
                         {13, 4.0L, 0.0L, 0.0L},
                         {0, 0.0L, 0.0L, 0.0L},
                         {0, 0.0L, 0.0L, 0.0L}});
  field->PrepareFieldLines(false);
  // Each line of the charge 7 at the origin is straight until it nears the other charge;
  // find the first segment of each of its 14 lines by its start.
  int found = 0;
  for (int i = 1; i <= field->SegmentCount(); ++i) {
    const Vector4& s = field->Segments(i).Start;
    for (int k = 0; k < 6; ++k) {
      if (s.x == Real6(axes[k][0]) && s.y == Real6(axes[k][1]) && s.z == Real6(axes[k][2])) {
        ++found;
      }
    }
  }
  EXPECT_EQ(found, 6);
  auto nine = NewField(
      {{1, 0.0L, 0.0L, 0.0L}, {3, 4.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}});
  nine->PrepareFieldLines(false);
  bool minusX = false, plusX = false;
  for (int i = 1; i <= nine->SegmentCount(); ++i) {
    const Vector4& s = nine->Segments(i).Start;
    minusX = minusX || (s.x == Real6(-a) && s.y == 0.0L && s.z == 0.0L);
    plusX = plusX || (s.x == Real6(a) && s.y == 0.0L && s.z == 0.0L);
  }
  EXPECT_TRUE(minusX);
  EXPECT_FALSE(plusX);
}

TEST(ComputeFieldLines, LoneChargeGivesTwentySixStraightRays) {
  auto field = NewField(
      {{1, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}, {0, 0.0L, 0.0L, 0.0L}});
  field->PrepareFieldLines(false);
  ASSERT_EQ(field->SegmentCount(), 26);
  for (int row = 1; row <= 26; ++row) {
    EXPECT_EQ(field->Segments(row).Start, SeedPoint(field->Charges(), 1, row)) << row;
  }
}

// The store after each completed computation: lines chained, w = 1, cleared behind.
void ExpectStoreInvariants(const FieldLineComputation& field) {
  int lines = 0;
  for (int i = 1; i <= field.SegmentCount(); ++i) {
    const Segment& s = field.Segments(i);
    ASSERT_EQ(s.Start.w, 1.0L) << i;
    ASSERT_EQ(s.End.w, 1.0L) << i;
    if (i == 1 || field.Segments(i - 1).End != s.Start) ++lines;
  }
  for (int i = field.SegmentCount() + 1; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field.Segments(i), Segment{}) << i;
  }
  EXPECT_GT(lines, 0);
}

TEST(SegmentStore, EveryComputationLeavesOnlyItsOwnLines) {
  // Large, small, large again: nothing of an earlier figure survives behind a later one.
  auto field = NewField(kDefaultCharges);
  field->PrepareFieldLines(true);
  ExpectStoreInvariants(*field);
  ChargeTable table = kDefaultCharges;
  for (int i = 1; i <= kChargeEntries; ++i) table[i].Charge = i == 1 ? 1 : 0;
  field->StoreChargeTable(table);
  field->PrepareFieldLines(false);
  EXPECT_EQ(field->SegmentCount(), 26);
  ExpectStoreInvariants(*field);
  field->StoreChargeTable({{3, 0.5L, 0.2L, 0.1L},
                           {-2, -0.4L, 0.3L, 0.0L},
                           {1, 0.0L, -0.5L, 0.2L},
                           {-1, 0.1L, 0.1L, -0.6L}});
  field->PrepareFieldLines(false);
  ExpectStoreInvariants(*field);
  field->PrepareFieldLines(true);
  EXPECT_EQ(field->SegmentCount(), 752);
  ExpectStoreInvariants(*field);
}

TEST(SegmentStore, ClearZeroesEverySlot) {
  auto field = NewField(kDefaultCharges);
  field->PrepareFieldLines(true);
  auto store = std::make_unique<SegmentStore>();
  for (int i = 0; i <= kSegmentCapacity; ++i) (*store)[i] = field->Segments(i % 752 + 1);
  ClearSegments(*store);
  for (int i = 0; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ((*store)[i], Segment{}) << i;
  }
}

TEST(SegmentStore, ComputationClearsTheWorkingStoreOnly) {
  auto field = NewField(kDefaultCharges);
  field->PrepareFieldLines(true);
  field->PrepareFieldLines(true);  // the working store now holds the first figure
  ASSERT_NE(field->WorkingSegments(1), Segment{});
  const Segment first = field->Segments(1);
  // The first line starts exactly on the zero charges: the computation fails before it
  // stores anything, after it has cleared the store it fills.
  const Extended d = kCubeDiagonal;
  field->StoreChargeTable({{1, 0.0L, 0.0L, 0.0L}, {0, d, d, d}, {0, d, d, d}, {0, d, d, d}});
  EXPECT_THROW(field->PrepareFieldLines(false), Error);
  for (int i = 0; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field->WorkingSegments(i), Segment{}) << i;
  }
  EXPECT_EQ(field->SegmentCount(), 752);
  EXPECT_EQ(field->Segments(1), first);
}

TEST(SegmentStore, FailedComputationKeepsThePublishedFigure) {
  auto field = NewField(kDefaultCharges);
  field->PrepareFieldLines(true);
  std::vector<Segment> before;
  for (int i = 0; i <= kSegmentCapacity; ++i) before.push_back(field->Segments(i));

  // The tenth line starts exactly on the three zero charges.
  const ChargeTable failing = {{1, 0.0L, 0.0L, 0.0L},
                               {0, 0.01L, 0.0L, 0.0L},
                               {0, 0.01L, 0.0L, 0.0L},
                               {0, 0.01L, 0.0L, 0.0L}};
  field->StoreChargeTable(failing);
  try {
    field->PrepareFieldLines(false);
    FAIL() << "no error raised";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }

  EXPECT_EQ(field->SegmentCount(), 752);
  for (int i = 0; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field->Segments(i), before[static_cast<std::size_t>(i)]) << i;
  }
  // What the failed computation stored: its first nine lines, one ray each, and cleared
  // slots behind them.
  const auto nine = LinesOneByOne(failing, {9, 0, 0, 0});
  for (int i = 1; i <= 9; ++i) {
    ASSERT_EQ(nine[static_cast<std::size_t>(i - 1)].size(), 1u);
    EXPECT_EQ(field->WorkingSegments(i), nine[static_cast<std::size_t>(i - 1)][0]);
  }
  for (int i = 10; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field->WorkingSegments(i), Segment{}) << i;
  }

  // The next computation starts afresh.
  field->PrepareFieldLines(true);
  EXPECT_EQ(field->SegmentCount(), 752);
  for (int i = 0; i <= kSegmentCapacity; ++i) {
    ASSERT_EQ(field->Segments(i), before[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(SegmentStore, FullStoreDropsFurtherSegmentsAndTheLineGoesOn) {
  const ChargeTable charges = {{3, 0.5L, 0.2L, 0.1L},
                               {-2, -0.4L, 0.3L, 0.0L},
                               {1, 0.0L, -0.5L, 0.2L},
                               {-1, 0.1L, 0.1L, -0.6L}};
  const Vector4 start = SeedPoint(charges, 1, 5);
  const std::vector<Segment> whole = TraceOneLine(charges, start);
  ASSERT_GT(whole.size(), 4u);

  // Two stores side by side, as the computation holds them: the second one's unused slot 0
  // lies just past the first one's last slot.
  auto stores = std::make_unique<std::array<SegmentStore, 2>>();
  const int room = 3;
  WorkingStore store{(*stores)[0], kSegmentCapacity - room};
  const Point3 end = TraceFieldLine(charges, PointOf(start), store);
  EXPECT_EQ(store.SegmentTotal, kSegmentCapacity);
  for (int i = 0; i < room; ++i) {
    EXPECT_EQ((*stores)[0][kSegmentCapacity - room + 1 + i], whole[static_cast<std::size_t>(i)]);
  }
  // The line was followed to its end all the same.
  EXPECT_EQ((Vector4{end.x, end.y, end.z, 1.0L}), whole.back().End);
  EXPECT_EQ((*stores)[1][0], Segment{});
}

}  // namespace
}  // namespace vornalis
