#include "view/matrix_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

// Every allocation and release made while a test records goes through this log, so the
// order in which the store takes and gives back its rows can be compared with the row
// addresses it ends up holding.
namespace {
struct HeapLog {
  bool recording = false;
  int failOnAllocation = -1;  // this allocation (counted from 0) throws bad_alloc
  std::array<const void*, 64> allocated{};
  std::array<const void*, 64> released{};
  int allocations = 0;
  int releases = 0;

  void Start(int failAt = -1) {
    *this = HeapLog{};
    failOnAllocation = failAt;
    recording = true;
  }
  void Stop() { recording = false; }
};

HeapLog heapLog;

void* Allocate(std::size_t size) {
  if (heapLog.recording) {
    if (heapLog.allocations == heapLog.failOnAllocation) {
      heapLog.failOnAllocation = -1;
      throw std::bad_alloc();
    }
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (heapLog.recording && heapLog.allocations < 64) heapLog.allocated[heapLog.allocations++] = p;
  return p;
}

void Release(void* p) {
  if (p == nullptr) return;
  if (heapLog.recording && heapLog.releases < 64) heapLog.released[heapLog.releases++] = p;
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}

namespace vornalis {
namespace {

class MatrixStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { heapLog.Stop(); }

  // The allocation order of the rows: matrix by matrix, rows 1 to 4.
  std::array<const Matrix4*, 8> Ordered() const {
    const MatrixStore& s = store;
    return {&s.LatitudeMatrix(),      &s.LeftLongitudeMatrix(), &s.ProjectionMatrix(),
            &s.LeftRotationMatrix(),  &s.LeftViewMatrix(),      &s.RightLongitudeMatrix(),
            &s.RightRotationMatrix(), &s.RightViewMatrix()};
  }

  std::array<Matrix4*, 4> Inputs() {
    return {&store.LatitudeMatrix(), &store.LeftLongitudeMatrix(), &store.RightLongitudeMatrix(),
            &store.ProjectionMatrix()};
  }

  // The block a row lives in: the row array starts one element before column 1.
  static const void* RowBlock(const Matrix4& m, int row) { return &m(row, 1) - 1; }

  std::array<const void*, 32> RowBlocks() {
    std::array<const void*, 32> blocks{};
    int n = 0;
    for (const Matrix4* m : Ordered()) {
      for (int i = 1; i <= 4; ++i) blocks[n++] = RowBlock(*m, i);
    }
    return blocks;
  }

  // Every input element, and through a composition every product element, nonzero.
  void FillAll(Extended value) {
    for (Matrix4* m : Inputs()) {
      for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) (*m)(i, j) = value;
      }
    }
    store.ComposeViewMatrices();
  }

  void ExpectAllZero() {
    for (const Matrix4* m : Ordered()) {
      for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) EXPECT_EQ((*m)(i, j), 0.0L) << i << "," << j;
      }
    }
  }

  MatrixStore store;
};

TEST_F(MatrixStoreTest, FirstCallAllocatesThirtyTwoRowsMatrixByMatrix) {
  EXPECT_FALSE(store.HasMatrixStore());
  heapLog.Start();
  store.AllocateMatrixStore();
  heapLog.Stop();

  ASSERT_EQ(heapLog.allocations, 32);
  const auto blocks = RowBlocks();
  for (int k = 0; k < 32; ++k) EXPECT_EQ(blocks[k], heapLog.allocated[k]) << "row block " << k;
  EXPECT_TRUE(store.HasMatrixStore());
  ExpectAllZero();
}

TEST_F(MatrixStoreTest, LaterCallsKeepTheRowsAndZeroEveryElement) {
  store.AllocateMatrixStore();
  const auto before = RowBlocks();
  FillAll(7.25L);

  heapLog.Start();
  store.AllocateMatrixStore();
  heapLog.Stop();

  EXPECT_EQ(heapLog.allocations, 0);
  EXPECT_EQ(heapLog.releases, 0);
  EXPECT_EQ(RowBlocks(), before);
  ExpectAllZero();
}

TEST_F(MatrixStoreTest, ReleaseGivesBackTheRowsInAllocationOrder) {
  store.AllocateMatrixStore();
  const auto blocks = RowBlocks();

  heapLog.Start();
  store.ReleaseMatrixStore();
  heapLog.Stop();

  ASSERT_EQ(heapLog.releases, 32);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(heapLog.released[k], blocks[k]) << "row block " << k;
  EXPECT_FALSE(store.HasMatrixStore());
  for (const Matrix4* m : Ordered()) EXPECT_FALSE(m->HasRows());
}

TEST_F(MatrixStoreTest, ReleaseBeforeAnyAllocationReleasesNothing) {
  heapLog.Start();
  store.ReleaseMatrixStore();
  heapLog.Stop();
  EXPECT_EQ(heapLog.releases, 0);
  EXPECT_FALSE(store.HasMatrixStore());
}

TEST_F(MatrixStoreTest, StoreCanBeAllocatedAgainAfterRelease) {
  store.AllocateMatrixStore();
  store.ReleaseMatrixStore();
  heapLog.Start();
  store.AllocateMatrixStore();
  heapLog.Stop();
  EXPECT_EQ(heapLog.allocations, 32);
  EXPECT_TRUE(store.HasMatrixStore());
  ExpectAllZero();
}

// Out of memory on the 11th row (row 3 of ProjectionMatrix): the ten rows before it stay,
// and the next call allocates only the 22 missing ones, in order.
TEST_F(MatrixStoreTest, FailedAllocationKeepsEarlierRowsAndTheNextCallCompletes) {
  constexpr int kFailAt = 10;
  heapLog.Start(kFailAt);
  EXPECT_THROW(store.AllocateMatrixStore(), std::bad_alloc);
  heapLog.Stop();
  ASSERT_EQ(heapLog.allocations, kFailAt);
  EXPECT_FALSE(store.HasMatrixStore());
  EXPECT_TRUE(store.LeftLongitudeMatrix().HasRows());
  EXPECT_FALSE(store.ProjectionMatrix().HasRows());
  std::array<const void*, kFailAt> firstRows{};
  for (int k = 0; k < kFailAt; ++k) firstRows[k] = heapLog.allocated[k];

  heapLog.Start();
  store.AllocateMatrixStore();
  heapLog.Stop();

  ASSERT_EQ(heapLog.allocations, 32 - kFailAt);
  const auto blocks = RowBlocks();
  for (int k = 0; k < kFailAt; ++k) EXPECT_EQ(blocks[k], firstRows[k]) << "kept row " << k;
  for (int k = kFailAt; k < 32; ++k) {
    EXPECT_EQ(blocks[k], heapLog.allocated[k - kFailAt]) << "new row " << k;
  }
  EXPECT_TRUE(store.HasMatrixStore());
  ExpectAllZero();
}

TEST_F(MatrixStoreTest, ReleaseAfterFailedAllocationGivesBackOnlyTheRowsThatExist) {
  heapLog.Start(10);
  EXPECT_THROW(store.AllocateMatrixStore(), std::bad_alloc);
  heapLog.Stop();
  std::array<const void*, 10> taken{};
  for (int k = 0; k < 10; ++k) taken[k] = heapLog.allocated[k];

  heapLog.Start();
  store.ReleaseMatrixStore();
  heapLog.Stop();

  ASSERT_EQ(heapLog.releases, 10);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(heapLog.released[k], taken[k]);
}

TEST_F(MatrixStoreTest, ComposingRightAfterAllocationGivesZeroViewMatrices) {
  store.AllocateMatrixStore();
  store.ComposeViewMatrices();
  ExpectAllZero();
}

// Small integer inputs make every product exact, so the expected matrices can be written
// out: rotation = latitude * longitude (longitude acts first), view = projection * rotation.
TEST_F(MatrixStoreTest, ComposesLatitudeAfterLongitudeAndProjectionLastPerEye) {
  store.AllocateMatrixStore();
  const Extended latitude[4][4] = {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Extended left[4][4] = {{1, 0, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Extended right[4][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Extended projection[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      store.LatitudeMatrix()(i, j) = latitude[i - 1][j - 1];
      store.LeftLongitudeMatrix()(i, j) = left[i - 1][j - 1];
      store.RightLongitudeMatrix()(i, j) = right[i - 1][j - 1];
      store.ProjectionMatrix()(i, j) = projection[i - 1][j - 1];
    }
  }
  store.ComposeViewMatrices();

  // latitude * left = [[7,2,..],[3,1,..]]; projection adds 5 * row 2 to row 4.
  const Extended leftRotation[4][4] = {{7, 2, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Extended leftView[4][4] = {{7, 2, 0, 0}, {3, 1, 0, 0}, {0, 0, 1, 0}, {15, 5, 0, 1}};
  const Extended rightRotation[4][4] = {{2, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const Extended rightView[4][4] = {{2, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 5, 0, 1}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(store.LeftRotationMatrix()(i, j), leftRotation[i - 1][j - 1]) << i << "," << j;
      EXPECT_EQ(store.LeftViewMatrix()(i, j), leftView[i - 1][j - 1]) << i << "," << j;
      EXPECT_EQ(store.RightRotationMatrix()(i, j), rightRotation[i - 1][j - 1]) << i << "," << j;
      EXPECT_EQ(store.RightViewMatrix()(i, j), rightView[i - 1][j - 1]) << i << "," << j;
    }
  }
}

// 1 + 2^-40 lies halfway between two stored reals and rounds up to 1 + 2^-39; adding a
// second 2^-40 to that rounds up again. A sum rounded only once would give 1 + 2^-39.
TEST_F(MatrixStoreTest, RunningSumIsRoundedAfterEveryTerm) {
  store.AllocateMatrixStore();
  const Extended tiny = 0x1p-40L;
  for (int k = 1; k <= 4; ++k) store.LatitudeMatrix()(1, k) = 1.0L;
  store.LeftLongitudeMatrix()(1, 1) = 1.0L;
  store.LeftLongitudeMatrix()(2, 1) = tiny;
  store.LeftLongitudeMatrix()(3, 1) = tiny;
  store.ProjectionMatrix()(1, 1) = 1.0L;
  store.ComposeViewMatrices();
  EXPECT_EQ(store.LeftRotationMatrix()(1, 1), 1.0L + 0x1p-38L);
  EXPECT_EQ(store.LeftViewMatrix()(1, 1), 1.0L + 0x1p-38L);
}

// The products are composed over what an earlier composition left in them; the result must
// be that of a store that never held anything else.
TEST_F(MatrixStoreTest, ComposingAgainGivesTheSameResultWhateverTheProductsHeld) {
  const auto fill = [](MatrixStore& s) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        s.LatitudeMatrix()(i, j) = Extended(0.1L) * i - Extended(0.03L) * j;
        s.LeftLongitudeMatrix()(i, j) = Extended(0.7L) / (i + j);
        s.RightLongitudeMatrix()(i, j) = Extended(-0.2L) * i * j;
        s.ProjectionMatrix()(i, j) = i == j ? Extended(-0.01L) : Extended(0.5L) * (i - j);
      }
    }
  };
  MatrixStore fresh;
  fresh.AllocateMatrixStore();
  fill(fresh);
  fresh.ComposeViewMatrices();

  store.AllocateMatrixStore();
  FillAll(123.0L);  // the products now hold large values
  fill(store);
  store.ComposeViewMatrices();
  const auto products = [](const MatrixStore& s) {
    return std::array<const Matrix4*, 4>{&s.LeftRotationMatrix(), &s.RightRotationMatrix(),
                                         &s.LeftViewMatrix(), &s.RightViewMatrix()};
  };
  for (int m = 0; m < 4; ++m) {
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        EXPECT_TRUE(Identical((*products(store)[m])(i, j), (*products(fresh)[m])(i, j)))
            << m << ": " << i << "," << j;
      }
    }
  }
}

}  // namespace
}  // namespace vornalis
