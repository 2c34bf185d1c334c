/*
 * Manages a matrix's four heap rows, numbered 1 to 4; zeroing writes through the row pointers, so
 * allocation must come first.
 */
#include "view/matrix4.h"

namespace vornalis {

void Matrix4::AllocateRows() {
  for (int i = 1; i <= 4; ++i) {
    if (!rows_[i]) rows_[i] = std::make_unique<Row>();
  }
}

void Matrix4::ReleaseRows() {
  for (int i = 1; i <= 4; ++i) rows_[i].reset();
}

void Matrix4::Zero() {
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) (*this)(i, j) = 0.0L;
  }
}

}  // namespace vornalis
