#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "render/drawing_surface.h"
#include "render/tile_mask.h"

namespace vornalis {

// A picture in plain memory that keeps its contents between drawings: device pixels
// 0xAARRGGBB in a uint32_t each, rows top to bottom, stride DeviceWidth(). Lines are written
// here; text and the system palette come from a host, the window's or the web page's.
// Coordinates are in pixels of the drawing area; at a device pixel ratio above 1 the picture
// holds that many device pixels per pixel; lines keep their width in pixels, and are drawn
// at the device's resolution.
class PixelSurface final : public DrawingSurface {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    virtual std::int32_t TextWidth(std::string_view text, std::int32_t size) = 0;
    virtual std::int32_t TextHeight(std::string_view text, std::int32_t size) = 0;
    /// Draws one label; writing into surface.Pixels() it marks the box with MarkWritten, or
    /// it keeps the label to draw elsewhere.
    virtual void DrawLabel(PixelSurface& surface, const DrawnLabel& label) = 0;
    /// The pixel of a colour for which IsSystemColor holds.
    virtual std::uint32_t SystemRgb(TColor systemColor) = 0;
  };

  explicit PixelSurface(Host& host) : host_(host) {}

  /// Makes the picture width * ratio by height * ratio device pixels, rounded up, if it has
  /// another size or ratio; its contents are then white.
  void Resize(int width, int height, double ratio = 1.0);
  int Width() const { return width_; }
  int Height() const { return height_; }
  double Ratio() const { return ratio_; }
  int DeviceWidth() const { return deviceWidth_; }
  int DeviceHeight() const { return deviceHeight_; }
  std::uint32_t* Pixels() { return pixels_.data(); }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  /// Gives away the buffer, as it is, and goes on drawing in a copy of it: for a reader that
  /// must keep the picture as it was while the next one is drawn.
  std::vector<std::uint32_t> HandOverPixels();

  /// Records that the device pixels of a rectangle of the drawing area were drawn on, so that
  /// an erase and TakeChanged*() see them.
  void MarkWritten(const PixelRect& logical);

  struct RowRange {
    int first = 0, end = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
  };
  /// Device rows that changed since the last call (or TakeChangedRects), as row ranges in
  /// whole bands of kBandRows rows (the last band may be shorter), adjacent ones merged; the
  /// first call after a Resize gives the whole picture. What was drawn on counts until an
  /// erase clears it.
  std::vector<RowRange> TakeChangedBands();
  /// The same changes, one device rectangle per band, from its first to its last changed
  /// column.
  std::vector<PixelRect> TakeChangedRects();
  /// The same changes, as the runs of changed tiles in each band, runs closer than
  /// kRunGap tiles joined: for a reader that converts what it copies, where a band's
  /// whole rows would be several times the pixels that changed.
  std::vector<PixelRect> TakeChangedRuns();
  static constexpr int kRunGap = 4;
  static constexpr int kBandRows = 16;

  /// A colour as a pixel; system colours come from the host.
  std::uint32_t Rgb(TColor color);

  void DrawSegment(const DrawnSegment& segment) override;
  void DrawLabel(const DrawnLabel& label) override;
  std::int32_t TextWidth(std::string_view text, std::int32_t size) override;
  std::int32_t TextHeight(std::string_view text, std::int32_t size) override;
  PixelRect ClipRect() const override;
  void FillRect(const PixelRect& rect, TColor color) override;

 private:
  // A pixel's top-left device pixel: the line between two of them keeps the geometry and is
  // one device pixel wide. At ratio 1 the pixels are drawn exactly as they always were.
  PixelPoint ToDevice(PixelPoint p) const {
    if (ratio_ == 1.0) return p;
    return {RoundToInt(p.x * ratio_), RoundToInt(p.y * ratio_)};
  }
  // Halves away from zero, as the window's toolkit rounds on the processors it runs on here.
  static int RoundToInt(double d) {
    return d >= 0.0 ? static_cast<int>(d + 0.5) : static_cast<int>(d - 0.5);
  }
  PixelRect ToDevice(const PixelRect& logical) const;
  std::uint32_t LineRgb(TColor color);
  void DrawThinLine(PixelPoint from, PixelPoint to, std::uint32_t color);
  void DrawWideLine(PixelPoint from, PixelPoint to, int low, int high, std::uint32_t color);
  void FillDevice(const PixelRect& area, std::uint32_t color);

  Host& host_;
  bool sized_ = false;
  int width_ = 0;
  int height_ = 0;
  double ratio_ = 1.0;
  int deviceWidth_ = 0;
  int deviceHeight_ = 0;
  std::vector<std::uint32_t> pixels_;
  // The last line colour and its pixel value, converted once rather than for each segment.
  TColor lineColor_ = clBlack;
  std::uint32_t lineRgb_ = 0xFF000000u;
  // The picture is `background_` outside the tiles of `written_`; `filled_` holds what was
  // filled since the changes were last taken. An erase then fills only what was drawn on,
  // and showing the picture copies only what an erase or a drawing touched. Both in device
  // pixels.
  std::optional<std::uint32_t> background_;
  TileMask written_;
  TileMask filled_;
};

}  // namespace vornalis
