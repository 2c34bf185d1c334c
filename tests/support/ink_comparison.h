#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vornalis {

// How well two pictures of one figure agree when one holds the pixels drawn on screen and
// the other the same figure drawn as vectors and rasterised with antialiasing, so that a line
// may lie a pixel to either side, spread over two, and blend with a line of another colour
// beside it. A pixel's coverage by an ink colour is how far it lies from the background
// towards that colour; the pixel is ink of the colour when that is at least a half, and ink of
// one picture is matched when the other has a pixel within `reach` covered at least a quarter
// by the same colour.
struct InkComparison {
  int shownInk = 0;        // ink pixels of the shown picture
  int redrawnInk = 0;      // ink pixels of the redrawn one
  int shownUnmatched = 0;  // shown ink with no redrawn ink of its colour near it
  int redrawnUnmatched = 0;

  double ShownUnmatchedShare() const { return shownInk ? double(shownUnmatched) / shownInk : 1; }
  double RedrawnUnmatchedShare() const {
    return redrawnInk ? double(redrawnUnmatched) / redrawnInk : 1;
  }
};

namespace ink_detail {
// How far `p` lies from `background` towards `ink`, 0 to 1 along the line between them.
inline double Coverage(QRgb p, QRgb background, QRgb ink) {
  const int d[3] = {qRed(ink) - qRed(background), qGreen(ink) - qGreen(background),
                    qBlue(ink) - qBlue(background)};
  const int v[3] = {qRed(p) - qRed(background), qGreen(p) - qGreen(background),
                    qBlue(p) - qBlue(background)};
  const double length = double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2];
  if (length == 0) return 0;
  return (double(v[0]) * d[0] + double(v[1]) * d[1] + double(v[2]) * d[2]) / length;
}

inline std::vector<bool> Mask(const QImage& image, QRgb background, QRgb ink, double least) {
  std::vector<bool> mask(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      mask[static_cast<std::size_t>(y) * image.width() + x] =
          Coverage(image.pixel(x, y), background, ink) >= least;
    }
  }
  return mask;
}

// Pixels of `of` with no pixel of `in` within `reach`.
inline int Unmatched(const std::vector<bool>& of, const std::vector<bool>& in, int width,
                     int height, int reach, int& count) {
  int unmatched = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!of[static_cast<std::size_t>(y) * width + x]) continue;
      ++count;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) {
          const int nx = x + dx, ny = y + dy;
          found = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                  in[static_cast<std::size_t>(ny) * width + nx];
        }
      }
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}
}  // namespace ink_detail

/// Compares two pictures of the same size, ink by ink of each colour in `inks`.
inline InkComparison CompareInk(const QImage& shown, const QImage& redrawn, QRgb background,
                                const std::vector<QRgb>& inks, int reach = 1) {
  InkComparison result;
  const QImage a = shown.convertToFormat(QImage::Format_RGB32);
  const QImage b = redrawn.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size()) return result;
  for (const QRgb ink : inks) {
    const auto inkA = ink_detail::Mask(a, background, ink, 0.5);
    const auto inkB = ink_detail::Mask(b, background, ink, 0.5);
    const auto traceA = ink_detail::Mask(a, background, ink, 0.25);
    const auto traceB = ink_detail::Mask(b, background, ink, 0.25);
    result.shownUnmatched +=
        ink_detail::Unmatched(inkA, traceB, a.width(), a.height(), reach, result.shownInk);
    result.redrawnUnmatched +=
        ink_detail::Unmatched(inkB, traceA, a.width(), a.height(), reach, result.redrawnInk);
  }
  return result;
}

// How many ink pixels of the shown picture may lack a quarter of their colour at the same
// place in the redrawn one: its lines run between the unrounded points, up to half a pixel
// beside the pixels, which a figure moved by a whole pixel leaves far behind.
inline constexpr double kSamePlaceUnmatchedShare = 0.1;

// Agreement "within antialiasing" (see InkComparison): nearly every ink pixel of each picture
// has ink of its colour in the other within a pixel, and most ink pixels of the shown
// picture are themselves at least a quarter covered in the redrawn one.
inline void ExpectSameFigure(const QImage& shown, const QImage& redrawn, QRgb background,
                             const std::vector<QRgb>& inks) {
  ASSERT_EQ(redrawn.size(), shown.size());
  const InkComparison near = CompareInk(shown, redrawn, background, inks, 1);
  EXPECT_GT(near.shownInk, 1000);
  // Where a green line crosses a red one, vector antialiasing blends the two, which the
  // one-pixel pen never does: a red/green figure leaves up to about one ink pixel in a
  // hundred without its colour near it.
  EXPECT_LT(near.ShownUnmatchedShare(), 0.01) << near.shownUnmatched << " of " << near.shownInk;
  EXPECT_LT(near.RedrawnUnmatchedShare(), 0.01)
      << near.redrawnUnmatched << " of " << near.redrawnInk;
  const InkComparison same = CompareInk(shown, redrawn, background, inks, 0);
  EXPECT_LT(same.ShownUnmatchedShare(), kSamePlaceUnmatchedShare)
      << same.shownUnmatched << " of " << same.shownInk;
}

}  // namespace vornalis
