/*
 * Pins down the three display modes: their cyclic order, their label, command-line name and
 * number, and what each sets on a Scene's renderer. The first tests call plain lookup functions,
 * while the last puts a fresh Scene into a known state, switches it to the mode under test and
 * reads back colours and shift.
 */
#include "render/display_mode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "render/colors.h"
#include "render/scene.h"

namespace vornalis {
namespace {

// Each step back must undo the step forward, including the wrap between Mono and Stereogram.
TEST(DisplayModeTest, NextAndPreviousCycleThroughTheModes) {
  const struct {
    DisplayMode from, next, previous;
  } cases[] = {
      {DisplayMode::Stereogram, DisplayMode::RedGreen, DisplayMode::Mono},
      {DisplayMode::RedGreen, DisplayMode::Mono, DisplayMode::Stereogram},
      {DisplayMode::Mono, DisplayMode::Stereogram, DisplayMode::RedGreen},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextDisplayMode(c.from), c.next) << ModeNames(c.from);
    EXPECT_EQ(PreviousDisplayMode(c.from), c.previous) << ModeNames(c.from);
  }
}

TEST(DisplayModeTest, EachModeHasItsLabelCliNameAndNumber) {
  const struct {
    DisplayMode mode;
    const char* label;
    const char* cliName;
    std::int32_t number;
  } cases[] = {
      {DisplayMode::Stereogram, "Stereogram", "stereogram", 1},
      {DisplayMode::RedGreen, "Red/Green", "red-green", 2},
      {DisplayMode::Mono, "Mono", "mono", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModeNames(c.mode), c.label);
    EXPECT_EQ(DisplayModeNamed(c.cliName), c.mode) << c.cliName;
    EXPECT_EQ(DisplayModeNumbered(c.number), c.mode) << c.number;
  }
}

TEST(DisplayModeTest, OtherNamesAndNumbersAreNoMode) {
  // Matching is exact: a label, a capital, a trailing space or a number written as text gives no
  // mode.
  for (const char* name : {"", "Mono", "red/green", "Red/Green", "redgreen", "mono ", "3"}) {
    EXPECT_EQ(DisplayModeNamed(name), std::nullopt) << "'" << name << "'";
  }
  for (const std::int32_t number : {0, 4, -1, -3}) {
    EXPECT_EQ(DisplayModeNumbered(number), std::nullopt) << number;
  }
}

struct ModeCase {
  DisplayMode mode;
  std::int32_t width;
  TColor draw, back;
  std::int32_t offset;
};

// The stereogram's shift is a ninth of the width, rounded down: 799 gives 88, 9 gives 1 and 8
// gives 0. The other modes have none.
TEST(DisplayModeTest, EachModeSetsItsColoursAndShift) {
  const ModeCase cases[] = {
      {DisplayMode::Stereogram, 799, clBlack, clBtnFace, 88},
      {DisplayMode::Stereogram, 8, clBlack, clBtnFace, 0},
      {DisplayMode::Stereogram, 9, clBlack, clBtnFace, 1},
      {DisplayMode::RedGreen, 799, clRed, clBlack, 0},
      {DisplayMode::Mono, 799, clBlack, clBtnFace, 0},
  };
  for (const ModeCase& c : cases) {
    Scene scene;
    scene.Render().SetStereoMode(DisplayMode::Stereogram);
    // 45 / 9 = 5, which differs from each expected shift, so a stale value cannot pass.
    scene.Render().SetImageSize(45, 479);
    ASSERT_EQ(scene.Render().StereoOffset(), 5);  // a shift the mode must replace
    scene.Render().SetImageSize(c.width, 479);
    scene.Render().SetStereoMode(c.mode);
    EXPECT_EQ(scene.Render().DrawColor(), c.draw) << ModeNames(c.mode);
    EXPECT_EQ(scene.Render().BackColor(), c.back) << ModeNames(c.mode);
    EXPECT_EQ(scene.Render().StereoOffset(), c.offset) << ModeNames(c.mode) << " " << c.width;
  }
}

}  // namespace
}  // namespace vornalis
