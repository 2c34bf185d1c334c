#pragma once

#include <array>
#include <memory>

#include "core/real6.h"

namespace vornalis {

// A 4x4 matrix acting on column vectors, held as four separately allocated rows.
// Elements are numbered from 1: M(i, j) is row i, column j.
class Matrix4 {
 public:
  using Row = std::array<Real6, 5>;  // element 0 unused

  Real6& operator()(int i, int j) { return (*rows_[i])[j]; }
  const Real6& operator()(int i, int j) const { return (*rows_[i])[j]; }

  /// Allocates the rows that do not exist yet, in order 1 to 4.
  void AllocateRows();
  /// Releases the rows that exist, in order 1 to 4.
  void ReleaseRows();
  bool HasRows() const { return rows_[4] != nullptr; }
  /// Sets all 16 elements to 0, row by row.
  void Zero();

 private:
  std::array<std::unique_ptr<Row>, 5> rows_;
};

}  // namespace vornalis
