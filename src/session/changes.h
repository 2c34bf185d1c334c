#pragma once

#include <cstdint>

#include "view/view_step.h"

namespace vornalis {

// What an action changed that a front end shows: a bit for each thing on screen.
class Changes {
 public:
  enum Bit : std::uint32_t {
    kPicture = 1u << 0,
    kLongitude = 1u << 1,  // the four view values in ViewValue's order
    kLatitude = 1u << 2,
    kDistance = 1u << 3,
    kZoom = 1u << 4,
    kMode = 1u << 5,  // its name and colours
    kLineWidth = 1u << 6,
    kCells = 1u << 7,         // the grid's texts
    kCharges = 1u << 8,       // the table: whether the no-positive-charge note shows
    kMarks = 1u << 9,         // whether the axes and the arrowheads show
    kPointerMode = 1u << 10,  // whether a held pointer may drag
  };
  static constexpr std::uint32_t kViewValues = kLongitude | kLatitude | kDistance | kZoom;
  static constexpr std::uint32_t kEverything = (kPointerMode << 1) - 1;

  constexpr Changes() = default;
  constexpr Changes(std::uint32_t bits) : bits_(bits) {}  // NOLINT: bits read as changes
  static constexpr Changes Of(ViewValue value) {
    return Changes(kLongitude << static_cast<int>(value));
  }

  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool Has(std::uint32_t bits) const { return (bits_ & bits) != 0; }
  constexpr bool Has(ViewValue value) const { return Has(Of(value).bits_); }
  constexpr Changes operator|(Changes other) const { return Changes(bits_ | other.bits_); }
  constexpr Changes& operator|=(Changes other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr bool operator==(Changes, Changes) = default;

 private:
  std::uint32_t bits_ = 0;
};

}  // namespace vornalis
