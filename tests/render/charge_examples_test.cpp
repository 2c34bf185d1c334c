/*
 * Checks the built-in charge tables as data and as figures. Lookup by name must lead back to the
 * same list entry, the first table must equal the default one, and each must trace and draw. The
 * drawing test parses an example's texts, stores them in a Scene, traces the lines and then reads
 * labels and segments back from a RecordingSurface, so it needs no window or picture file.
 */
#include "field/charge_examples.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "render/recording_surface.h"
#include "render/scene.h"

namespace vornalis {
namespace {

TEST(ChargeExamples, NamesAreUniqueWordsAndFoundByName) {
  std::set<std::string> names;
  for (const ChargeExample& example : ChargeExamples()) {
    const std::string name = example.Name;
    SCOPED_TRACE(name);
    EXPECT_TRUE(names.insert(name).second) << "named twice";
    // Finding nothing means the name holds only lower-case letters, digits and hyphens, so it has
    // no space and fits in one command-line argument.
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
    // Compares addresses: the lookup must return the list's own element, and the loop must bind by
    // reference, since a copy would never match.
    EXPECT_EQ(FindChargeExample(name), &example);
    EXPECT_NE(ChargeExampleNames().find(name), std::string::npos);
    EXPECT_NE(std::string(example.Title), "");
  }
  EXPECT_EQ(FindChargeExample("Dipole"), nullptr);
  EXPECT_EQ(FindChargeExample(""), nullptr);
}

TEST(ChargeExamples, TheFirstIsTheStartUpTable) {
  EXPECT_EQ(ParseChargeTable(ChargeExamples().front().Texts()), kDefaultCharges);
}

// Each example, read as the grid reads it, traces without error and shows at the start view:
// every charge's label inside the drawing area, and lines from it.
TEST(ChargeExamples, EachTracesAndShowsAtTheStartView) {
  for (const ChargeExample& example : ChargeExamples()) {
    SCOPED_TRACE(example.Name);
    const ChargeTable table = ParseChargeTable(example.Texts());
    Scene scene;
    scene.Field().StoreChargeTable(table);
    ASSERT_NO_THROW(scene.Field().PrepareFieldLines(false));
    EXPECT_GT(scene.Field().SegmentCount(), 0);
    const SceneSettings settings;
    scene.SetUp(settings);
    RecordingSurface recorder(8, 13);
    scene.Render().DrawFigure(recorder);

    int charges = 0;
    // Entries count from 1, and one with a charge of 0 gets no label.
    for (int i = 1; i <= kChargeEntries; ++i) charges += table[i].Charge != 0 ? 1 : 0;
    const auto labels = recorder.Labels();
    EXPECT_EQ(static_cast<int>(labels.size()), charges);
    for (const auto& label : labels) {
      EXPECT_GE(label.from.x, 0);
      EXPECT_GE(label.from.y, 0);
      EXPECT_LE(label.to.x, settings.ImageWidth);
      EXPECT_LE(label.to.y, settings.ImageHeight);
    }
    int inside = 0;
    for (const auto& segment : recorder.Segments()) {
      // Only the start point decides, so a segment that leaves the area still counts.
      const bool in = segment.from.x >= 0 && segment.from.x < settings.ImageWidth &&
                      segment.from.y >= 0 && segment.from.y < settings.ImageHeight;
      inside += in ? 1 : 0;
    }
    EXPECT_GE(inside, 26);  // a positive charge starts 26 lines, at least their first steps
  }
}

}  // namespace
}  // namespace vornalis
