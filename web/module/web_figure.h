#pragma once

#include <cstdint>

#include "label_recorder.h"
#include "render/pixel_surface.h"
#include "session/figure_session.h"

namespace vornalis::web {

// The page's picture: pixels the page copies band by band, and the labels it draws over them
// with canvas text.
class WebCanvas final : public FigureCanvas {
 public:
  WebCanvas() : surface_(labels_) {}
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  DrawingSurface& Surface() override { return surface_; }
  /// An erase takes the labels off the picture.
  void Erased() override { labels_.Clear(); }

  PixelSurface& Picture() { return surface_; }
  const PixelSurface& Picture() const { return surface_; }
  const LabelRecorder& Labels() const { return labels_; }

 private:
  LabelRecorder labels_;
  PixelSurface surface_;
};

// The page's figure: a session drawing on the page's canvas.
class WebFigure {
 public:
  WebFigure() : session_(canvas_) {}

  FigureSession& Session() { return session_; }
  const FigureSession& Session() const { return session_; }
  WebCanvas& Canvas() { return canvas_; }
  const WebCanvas& Canvas() const { return canvas_; }

  /// The drawing area's logical size and the device pixel ratio: the picture takes it, then
  /// the figure.
  Changes Resize(std::int32_t width, std::int32_t height, double ratio) {
    canvas_.Picture().Resize(width, height, ratio);
    return session_.Resize(width, height);
  }

 private:
  WebCanvas canvas_;
  FigureSession session_;
};

}  // namespace vornalis::web
