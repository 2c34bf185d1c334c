#pragma once

#include <string>

#include "core/error.h"

namespace vornalis {

// A grid cell that does not read: the library's text, the cell named for the user
// ("Row 2, x") as the details, and its place for a front end to select.
class CellError : public Error {
 public:
  CellError(const std::string& text, const std::string& cell, int entry, int column)
      : Error(text, cell), entry_(entry), column_(column) {}
  /// 1 to 4, the grid's row.
  int Entry() const { return entry_; }
  /// 1 charge, 2 x, 3 y, 4 z.
  int Column() const { return column_; }

 private:
  int entry_;
  int column_;
};

}  // namespace vornalis
