#pragma once

#include <array>

#include "view/matrix4.h"

namespace vornalis {

// The eight matrices of the view chain and their composition. The four inputs are filled
// from outside; the four products only by the composition.
class MatrixStore {
 public:
  /// Allocates every missing row (first call only), then zeroes all eight matrices.
  void AllocateMatrixStore();
  /// Releases every row that exists, matrix by matrix in allocation order.
  void ReleaseMatrixStore();
  /// Whether all 32 rows exist.
  bool HasMatrixStore() const;
  /// Rotation = Latitude * Longitude, View = Projection * Rotation, for both eyes; each
  /// element's running sum is rounded after every term.
  void ComposeViewMatrices();

  // The inputs of the composition.
  Matrix4& LatitudeMatrix() { return latitudeMatrix_; }
  Matrix4& LeftLongitudeMatrix() { return leftLongitudeMatrix_; }
  Matrix4& RightLongitudeMatrix() { return rightLongitudeMatrix_; }
  Matrix4& ProjectionMatrix() { return projectionMatrix_; }
  const Matrix4& LatitudeMatrix() const { return latitudeMatrix_; }
  const Matrix4& LeftLongitudeMatrix() const { return leftLongitudeMatrix_; }
  const Matrix4& RightLongitudeMatrix() const { return rightLongitudeMatrix_; }
  const Matrix4& ProjectionMatrix() const { return projectionMatrix_; }

  // The products.
  const Matrix4& LeftRotationMatrix() const { return leftRotationMatrix_; }
  const Matrix4& RightRotationMatrix() const { return rightRotationMatrix_; }
  const Matrix4& LeftViewMatrix() const { return leftViewMatrix_; }
  const Matrix4& RightViewMatrix() const { return rightViewMatrix_; }

 private:
  std::array<Matrix4*, 8> AllocationOrder();

  Matrix4 latitudeMatrix_, leftLongitudeMatrix_, rightLongitudeMatrix_, projectionMatrix_;
  Matrix4 leftRotationMatrix_, rightRotationMatrix_, leftViewMatrix_, rightViewMatrix_;
};

}  // namespace vornalis
