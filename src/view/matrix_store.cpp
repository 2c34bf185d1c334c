#include "view/matrix_store.h"

namespace vornalis {

std::array<Matrix4*, 8> MatrixStore::AllocationOrder() {
  return {&LatitudeMatrix, &LeftLongitudeMatrix,  &ProjectionMatrix,    &LeftRotationMatrix,
          &LeftViewMatrix, &RightLongitudeMatrix, &RightRotationMatrix, &RightViewMatrix};
}

void MatrixStore::AllocateMatrixStore() {
  for (Matrix4* m : AllocationOrder()) m->AllocateRows();
  for (Matrix4* m : AllocationOrder()) m->Zero();
}

void MatrixStore::ReleaseMatrixStore() {
  for (Matrix4* m : AllocationOrder()) m->ReleaseRows();
}

bool MatrixStore::HasMatrixStore() const {
  return RightViewMatrix.HasRows();
}

void MatrixStore::ComposeViewMatrices() {
  LeftRotationMatrix.Zero();
  LeftViewMatrix.Zero();
  RightRotationMatrix.Zero();
  RightViewMatrix.Zero();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      for (int k = 1; k <= 4; ++k) {
        LeftRotationMatrix(i, j) =
            LeftRotationMatrix(i, j) + LatitudeMatrix(i, k) * LeftLongitudeMatrix(k, j);
        RightRotationMatrix(i, j) =
            RightRotationMatrix(i, j) + LatitudeMatrix(i, k) * RightLongitudeMatrix(k, j);
      }
    }
  }
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      for (int k = 1; k <= 4; ++k) {
        LeftViewMatrix(i, j) =
            LeftViewMatrix(i, j) + ProjectionMatrix(i, k) * LeftRotationMatrix(k, j);
        RightViewMatrix(i, j) =
            RightViewMatrix(i, j) + ProjectionMatrix(i, k) * RightRotationMatrix(k, j);
      }
    }
  }
}

}  // namespace vornalis
