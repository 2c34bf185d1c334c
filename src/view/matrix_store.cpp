/*
 * Owns the storage of the view chain and multiplies it out for both eyes. Allocating, zeroing and
 * releasing walk one shared list of matrices. Composing reads the four inputs and overwrites the
 * four products, so it can be repeated after an input changes, provided the rows exist.
 */
#include "view/matrix_store.h"

namespace vornalis {

std::array<Matrix4*, 8> MatrixStore::AllocationOrder() {
  return {&latitudeMatrix_, &leftLongitudeMatrix_,  &projectionMatrix_,    &leftRotationMatrix_,
          &leftViewMatrix_, &rightLongitudeMatrix_, &rightRotationMatrix_, &rightViewMatrix_};
}

void MatrixStore::AllocateMatrixStore() {
  for (Matrix4* m : AllocationOrder()) m->AllocateRows();
  for (Matrix4* m : AllocationOrder()) m->Zero();
}

void MatrixStore::ReleaseMatrixStore() {
  for (Matrix4* m : AllocationOrder()) m->ReleaseRows();
}

// The right view matrix comes last in the allocation order and HasRows tests its row 4, the very
// last row allocated.
bool MatrixStore::HasMatrixStore() const {
  return rightViewMatrix_.HasRows();
}

void MatrixStore::ComposeViewMatrices() {
  leftRotationMatrix_.Zero();
  leftViewMatrix_.Zero();
  rightRotationMatrix_.Zero();
  rightViewMatrix_.Zero();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      for (int k = 1; k <= 4; ++k) {
        leftRotationMatrix_(i, j) =
            leftRotationMatrix_(i, j) + latitudeMatrix_(i, k) * leftLongitudeMatrix_(k, j);
        rightRotationMatrix_(i, j) =
            rightRotationMatrix_(i, j) + latitudeMatrix_(i, k) * rightLongitudeMatrix_(k, j);
      }
    }
  }
  // A separate pass, because each view element reads a whole column of the finished rotation.
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      for (int k = 1; k <= 4; ++k) {
        leftViewMatrix_(i, j) =
            leftViewMatrix_(i, j) + projectionMatrix_(i, k) * leftRotationMatrix_(k, j);
        rightViewMatrix_(i, j) =
            rightViewMatrix_(i, j) + projectionMatrix_(i, k) * rightRotationMatrix_(k, j);
      }
    }
  }
}

}  // namespace vornalis
