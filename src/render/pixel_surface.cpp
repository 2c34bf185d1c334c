#include "render/pixel_surface.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace vornalis {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A line's pixels from `from` up to, not including, `to`, the minor coordinate of pixel k
// being the major step's share k * minor / major rounded half up. Only the steps whose major
// coordinate lies inside the picture are walked, so an end a million pixels away costs
// nothing.
struct LineWalk {
  bool xMajor = true;
  int majorStep = 1;
  int minorStep = 1;
  std::int64_t minorSize = 0;
  std::int64_t first = 0;
  std::int64_t last = -1;
  std::int64_t minor2 = 0;  // twice the minor extent
  std::int64_t twoMajor = 0;
  std::int64_t majorAt = 0;
  std::int64_t minorAt = 0;
  std::int64_t remainder = 0;

  LineWalk(PixelPoint from, PixelPoint to, int width, int height) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady;
    const std::int64_t minor = xMajor ? ady : adx;
    if (major == 0) return;
    majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t majorSize = xMajor ? width : height;
    minorSize = xMajor ? height : width;

    last = major - 1;
    if (majorStep > 0) {
      first = std::max(first, -majorStart);
      last = std::min(last, majorSize - 1 - majorStart);
    } else {
      first = std::max(first, majorStart - (majorSize - 1));
      last = std::min(last, majorStart);
    }
    if (first > last) return;

    twoMajor = 2 * major;
    minor2 = 2 * minor;
    const std::int64_t numerator = 2 * first * minor + major;
    minorAt = minorStart + minorStep * (numerator / twoMajor);
    remainder = numerator % twoMajor;
    majorAt = majorStart + majorStep * first;
  }

  // Calls step(majorAt, minorAt) for each step inside, until it returns false. The walk's
  // state in locals: the pixel and tile stores could alias it in memory.
  template <typename Step>
  void Run(Step step) const {
    std::int64_t majorAt = this->majorAt;
    std::int64_t minorAt = this->minorAt;
    std::int64_t remainder = this->remainder;
    const std::int64_t majorStep = this->majorStep;
    const std::int64_t minorStep = this->minorStep;
    const std::int64_t minor2 = this->minor2;
    const std::int64_t twoMajor = this->twoMajor;
    for (std::int64_t k = first; k <= last; ++k) {
      if (!step(majorAt, minorAt)) break;
      majorAt += majorStep;
      remainder += minor2;
      if (remainder >= twoMajor) {
        remainder -= twoMajor;
        minorAt += minorStep;
      }
    }
  }
};

}  // namespace

void PixelSurface::Resize(int width, int height, double ratio) {
  if (sized_ && width_ == width && height_ == height && ratio_ == ratio) return;
  sized_ = true;
  width_ = width;
  height_ = height;
  ratio_ = ratio;
  deviceWidth_ = std::max(0, static_cast<int>(std::ceil(width * ratio)));
  deviceHeight_ = std::max(0, static_cast<int>(std::ceil(height * ratio)));
  pixels_.assign(static_cast<std::size_t>(deviceWidth_) * deviceHeight_, kWhite);
  background_ = kWhite;
  written_.Resize(deviceWidth_, deviceHeight_);
  filled_.Resize(deviceWidth_, deviceHeight_);
  filled_.MarkAll();
}

std::vector<std::uint32_t> PixelSurface::HandOverPixels() {
  std::vector<std::uint32_t> given = std::move(pixels_);
  pixels_ = given;
  return given;
}

std::uint32_t PixelSurface::Rgb(TColor color) {
  if (IsSystemColor(color)) return host_.SystemRgb(color);
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// A system colour follows the palette, which may change between two segments' drawings.
std::uint32_t PixelSurface::LineRgb(TColor color) {
  if (color != lineColor_ || IsSystemColor(color)) {
    lineColor_ = color;
    lineRgb_ = Rgb(color);
  }
  return lineRgb_;
}

// Every device pixel the logical rectangle touches.
PixelRect PixelSurface::ToDevice(const PixelRect& logical) const {
  if (ratio_ == 1.0) return logical;
  const double left = logical.left * ratio_;
  const double top = logical.top * ratio_;
  const double width = (logical.right - logical.left) * ratio_;
  const double height = (logical.bottom - logical.top) * ratio_;
  return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
          static_cast<int>(std::ceil(left + width)), static_cast<int>(std::ceil(top + height))};
}

void PixelSurface::DrawSegment(const DrawnSegment& segment) {
  const PixelPoint from = ToDevice(segment.from);
  const PixelPoint to = ToDevice(segment.to);
  if (segment.width == 1 && ratio_ == 1.0) [[likely]] {
    DrawThinLine(from, to, LineRgb(segment.color));
    return;
  }
  // The width counts pixels of the drawing area, so that the picture has the same weight at
  // any resolution: across the line the same device pixels as a pixel's own, scaled.
  const int across = std::max(1, RoundToInt(segment.width * ratio_));
  const int before = RoundToInt((segment.width - 1) / 2 * ratio_);
  DrawWideLine(from, to, -before, across - before - 1, LineRgb(segment.color));
}

// A host drawing a label through its own painter paints synchronously into the same pixels,
// so lines and labels stay in order.
void PixelSurface::DrawThinLine(PixelPoint from, PixelPoint to, std::uint32_t color) {
  const LineWalk walk(from, to, deviceWidth_, deviceHeight_);
  std::uint32_t* const pixels = pixels_.data();
  const std::int64_t stride = deviceWidth_;
  const bool xMajor = walk.xMajor;
  const std::int64_t minorSize = walk.minorSize;
  const bool minorUp = walk.minorStep > 0;
  walk.Run([=, this](std::int64_t majorAt, std::int64_t minorAt) {
    if (minorAt >= 0 && minorAt < minorSize) {
      const std::int64_t px = xMajor ? majorAt : minorAt;
      const std::int64_t py = xMajor ? minorAt : majorAt;
      pixels[py * stride + px] = color;
      written_.MarkPixel(static_cast<int>(px), static_cast<int>(py));
      return true;
    }
    return minorUp != (minorAt >= minorSize);  // false: gone past the picture for good
  });
}

// The thin line's walk, each of its pixels drawn as a run across the longer axis from
// `low` to `high` device pixels beside it: every column (or row) the line crosses gets the
// same count of pixels, and the line still ends where the thin one does. The runs of
// steps outside the picture are not walked, those that reach in from beside it are.
void PixelSurface::DrawWideLine(PixelPoint from, PixelPoint to, int low, int high,
                                std::uint32_t color) {
  const LineWalk walk(from, to, deviceWidth_, deviceHeight_);
  std::uint32_t* const pixels = pixels_.data();
  const std::int64_t stride = deviceWidth_;
  const bool xMajor = walk.xMajor;
  const std::int64_t minorSize = walk.minorSize;
  const bool minorUp = walk.minorStep > 0;
  walk.Run([=, this](std::int64_t majorAt, std::int64_t minorAt) {
    const std::int64_t runFirst = std::max<std::int64_t>(minorAt + low, 0);
    const std::int64_t runLast = std::min<std::int64_t>(minorAt + high, minorSize - 1);
    if (runFirst <= runLast) {
      const int at = static_cast<int>(majorAt);
      const int lo = static_cast<int>(runFirst);
      const int hi = static_cast<int>(runLast);
      if (xMajor) {
        for (int y = lo; y <= hi; ++y) pixels[y * stride + at] = color;
        written_.MarkRect({at, lo, at + 1, hi + 1});
      } else {
        std::fill_n(pixels + at * stride + lo, hi - lo + 1, color);
        written_.MarkRect({lo, at, hi + 1, at + 1});
      }
      return true;
    }
    return !(minorUp ? runFirst >= minorSize : runLast < 0);  // false: gone past for good
  });
}

void PixelSurface::DrawLabel(const DrawnLabel& label) {
  host_.DrawLabel(*this, label);
}

std::int32_t PixelSurface::TextWidth(std::string_view text, std::int32_t size) {
  return host_.TextWidth(text, size);
}

std::int32_t PixelSurface::TextHeight(std::string_view text, std::int32_t size) {
  return host_.TextHeight(text, size);
}

PixelRect PixelSurface::ClipRect() const {
  return {0, 0, width_, height_};
}

void PixelSurface::FillRect(const PixelRect& rect, TColor fill) {
  const PixelRect device = ToDevice(rect);
  const PixelRect area{std::max(device.left, 0), std::max(device.top, 0),
                       std::min(device.right, deviceWidth_),
                       std::min(device.bottom, deviceHeight_)};
  if (area.left >= area.right || area.top >= area.bottom) return;
  const std::uint32_t color = Rgb(fill);
  if (area != PixelRect{0, 0, deviceWidth_, deviceHeight_}) {
    FillDevice(area, color);
    written_.MarkRect(area);
    filled_.MarkRect(area);
    return;
  }
  if (background_ == color) {
    // Outside the written tiles the picture already has this colour.
    for (const PixelRect& tile : written_.Rects()) FillDevice(tile, color);
    filled_.Merge(written_);
  } else {
    FillDevice(area, color);
    filled_.MarkAll();
  }
  written_.Clear();
  background_ = color;
}

void PixelSurface::FillDevice(const PixelRect& area, std::uint32_t color) {
  const int width = area.right - area.left;
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* line = pixels_.data() + static_cast<std::size_t>(y) * deviceWidth_ + area.left;
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
      // The C library's wide fill is vectorised; the loop the compiler makes is not.
      std::wmemset(reinterpret_cast<wchar_t*>(line), static_cast<wchar_t>(color), width);
    } else {
      std::fill(line, line + width, color);
    }
  }
}

void PixelSurface::MarkWritten(const PixelRect& logical) {
  written_.MarkRect(ToDevice(logical));
}

std::vector<PixelRect> PixelSurface::TakeChangedRects() {
  filled_.Merge(written_);
  // A copy to the screen costs as much as some thousands of pixels, so the changed tiles go
  // in a few bands rather than one rectangle each.
  std::vector<PixelRect> bands = filled_.Bands(kBandRows / TileMask::kTileHeight);
  filled_.Clear();
  return bands;
}

std::vector<PixelSurface::RowRange> PixelSurface::TakeChangedBands() {
  std::vector<RowRange> rows;
  for (const PixelRect& band : TakeChangedRects()) {
    if (!rows.empty() && rows.back().end == band.top) {
      rows.back().end = band.bottom;
    } else {
      rows.push_back({band.top, band.bottom});
    }
  }
  return rows;
}

std::vector<PixelRect> PixelSurface::TakeChangedRuns() {
  filled_.Merge(written_);
  std::vector<PixelRect> runs = filled_.Runs(kBandRows / TileMask::kTileHeight, kRunGap);
  filled_.Clear();
  return runs;
}

}  // namespace vornalis
