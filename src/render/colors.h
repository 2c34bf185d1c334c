#pragma once

#include <cstdint>

namespace vornalis {

// 0x00BBGGRR, or a system colour: bit 31 set and the system-colour index in the low byte.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clGreen = 0x00008000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clLime = 0x0000FF00;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindowText = 0x80000008;
// A charge label's box by the charge's sign: light enough that black glyphs stay readable.
inline constexpr TColor clPositiveLabelBox = 0x007070FF;  // RGB 255, 112, 112
inline constexpr TColor clNegativeLabelBox = 0x00FF9070;  // RGB 112, 144, 255

inline constexpr bool IsSystemColor(TColor c) {
  return (c & 0x80000000u) != 0;
}

}  // namespace vornalis
