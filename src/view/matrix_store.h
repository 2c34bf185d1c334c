#pragma once

#include <array>

#include "view/matrix4.h"

namespace vornalis {

// The eight matrices of the view chain and their composition.
class MatrixStore {
 public:
  Matrix4 LatitudeMatrix, LeftLongitudeMatrix, RightLongitudeMatrix, ProjectionMatrix;
  Matrix4 LeftRotationMatrix, RightRotationMatrix, LeftViewMatrix, RightViewMatrix;

  /// Allocates every missing row (first call only), then zeroes all eight matrices.
  void AllocateMatrixStore();
  /// Releases every row that exists, matrix by matrix in allocation order.
  void ReleaseMatrixStore();
  bool HasMatrixStore() const;
  /// Rotation = Latitude * Longitude, View = Projection * Rotation, for both eyes; each
  /// element's running sum is rounded after every term.
  void ComposeViewMatrices();

 private:
  std::array<Matrix4*, 8> AllocationOrder();
};

}  // namespace vornalis
