#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "render/colors.h"

namespace vornalis {

/// How the figure is shown. The values are the numbers the CLI's pixel listing takes.
enum class DisplayMode : std::int32_t { Stereogram = 1, RedGreen = 2, Mono = 3 };

// Everything that differs between the modes.
struct DisplayModeInfo {
  DisplayMode mode;
  std::string_view name;     // as the window's label shows it
  std::string_view cliName;  // as `vornalis-cli render --mode` takes it
  TColor backColor;
  int passes;  // 1: the left eye alone; 2: then the right eye, the two shifted apart
  std::array<TColor, 2> passColors;  // the first is the mode's DrawColor
  std::int32_t shiftDivisor;         // the shift is the width divided by this; 0: none
  bool signedLabelBoxes;             // label boxes red or blue by the charge's sign, else backColor
  // Each pass's glyphs where the labels are for a room: readable on what they lie on.
  std::array<TColor, 2> classroomLabelInk;
};

/// The modes in the order the View button steps through them, wrapping at the end.
inline constexpr std::array<DisplayModeInfo, 3> kDisplayModes{{
    {DisplayMode::Stereogram,
     "Stereogram",
     "stereogram",
     clBtnFace,
     2,
     {clBlack, clBlack},
     9,
     true,
     {clBlack, clBlack}},
    {DisplayMode::RedGreen,
     "Red/Green",
     "red-green",
     clBlack,
     2,
     {clRed, clGreen},
     0,
     false,
     {clRed, clLime}},
    {DisplayMode::Mono,
     "Mono",
     "mono",
     clBtnFace,
     1,
     {clBlack, clBlack},
     0,
     true,
     {clBlack, clBlack}},
}};

namespace display_mode_detail {
constexpr std::size_t IndexOf(DisplayMode mode) {
  std::size_t i = 0;
  while (i + 1 < kDisplayModes.size() && kDisplayModes[i].mode != mode) ++i;
  return i;
}
}  // namespace display_mode_detail

constexpr const DisplayModeInfo& Describe(DisplayMode mode) {
  return kDisplayModes[display_mode_detail::IndexOf(mode)];
}

/// The label's text for a mode.
constexpr std::string_view ModeNames(DisplayMode mode) {
  return Describe(mode).name;
}

constexpr std::int32_t ModeNumber(DisplayMode mode) {
  return static_cast<std::int32_t>(mode);
}

/// The mode after `mode` in the table (the View button, the up arrow).
constexpr DisplayMode NextDisplayMode(DisplayMode mode) {
  return kDisplayModes[(display_mode_detail::IndexOf(mode) + 1) % kDisplayModes.size()].mode;
}

/// The mode before `mode` in the table (the down arrow).
constexpr DisplayMode PreviousDisplayMode(DisplayMode mode) {
  const std::size_t n = kDisplayModes.size();
  return kDisplayModes[(display_mode_detail::IndexOf(mode) + n - 1) % n].mode;
}

constexpr std::optional<DisplayMode> DisplayModeNamed(std::string_view cliName) {
  for (const DisplayModeInfo& info : kDisplayModes) {
    if (info.cliName == cliName) return info.mode;
  }
  return std::nullopt;
}

constexpr std::optional<DisplayMode> DisplayModeNumbered(std::int32_t number) {
  for (const DisplayModeInfo& info : kDisplayModes) {
    if (ModeNumber(info.mode) == number) return info.mode;
  }
  return std::nullopt;
}

}  // namespace vornalis
