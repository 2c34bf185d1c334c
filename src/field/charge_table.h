#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "core/real6.h"

namespace vornalis {

inline constexpr int kChargeEntries = 4;

/// One row of the charge grid: an integer charge (0: the row carries no charge) and where it
/// sits.
struct ChargeEntry {
  std::int32_t Charge = 0;
  Real6 ChargeX, ChargeY, ChargeZ;

  friend constexpr bool operator==(const ChargeEntry&, const ChargeEntry&) = default;
};

// The charge table: four entries, numbered from 1 like the rows of the grid.
class ChargeTable {
 public:
  constexpr ChargeTable() = default;
  constexpr ChargeTable(const ChargeEntry& first, const ChargeEntry& second,
                        const ChargeEntry& third, const ChargeEntry& fourth)
      : entries_{first, second, third, fourth} {}

  /// Entry i, 1 to 4.
  constexpr ChargeEntry& operator[](int i) { return entries_[static_cast<std::size_t>(i - 1)]; }
  constexpr const ChargeEntry& operator[](int i) const {
    return entries_[static_cast<std::size_t>(i - 1)];
  }

  friend constexpr bool operator==(const ChargeTable&, const ChargeTable&) = default;

 private:
  std::array<ChargeEntry, kChargeEntries> entries_{};
};

/// The charges the program starts with: +1 at (1,0,0), -1 at (0,-1,0), -1 at (0,1,0) and
/// +1 at (-1,0,0).
inline constexpr ChargeTable kDefaultCharges{
    {1, 1.0L, 0.0L, 0.0L},
    {-1, 0.0L, -1.0L, 0.0L},
    {-1, 0.0L, 1.0L, 0.0L},
    {1, -1.0L, 0.0L, 0.0L},
};

/// Field lines start only at positive charges: a table without one has no lines to draw.
bool HasPositiveCharge(const ChargeTable& table);

/// The grid's texts of the table: row i - 1 holds entry i as charge, x, y, z.
using ChargeTexts = std::array<std::array<std::string, 4>, kChargeEntries>;

// The error of one text of the table, with the place of its cell.
class ChargeCellError : public Error {
 public:
  ChargeCellError(const std::string& text, int entry, int column)
      : Error(text), entry_(entry), column_(column) {}

  /// The entry, 1 to 4: the grid's row.
  int Entry() const { return entry_; }
  /// 1 charge, 2 x, 3 y, 4 z: the grid's column.
  int Column() const { return column_; }

 private:
  int entry_;
  int column_;
};

/// Converts all sixteen texts, row by row. The first text that does not convert, or whose
/// position overflows the stored real, raises its error as a ChargeCellError; nothing is
/// half-read.
ChargeTable ParseChargeTable(const ChargeTexts& texts, char decimalSeparator = '.');

}  // namespace vornalis
