/*
 * Keeps the picture size, display mode and line width, and works out the stereo offset again
 * whenever the width or the mode changes.
 */
#include <algorithm>

#include "render/renderer.h"

namespace vornalis {

void Renderer::SetImageSize(std::int32_t width, std::int32_t height) {
  imageWidth_ = width;
  // The offset depends on the width alone, so the height can follow.
  UpdateStereoOffset();
  imageHeight_ = height;
}

void Renderer::SetStereoMode(DisplayMode mode) {
  stereoMode_ = mode;
  UpdateStereoOffset();
}

void Renderer::SetLineWidth(int width) {
  lineWidth_ = std::clamp(width, kMinLineWidth, kMaxLineWidth);
}

void Renderer::UpdateStereoOffset() {
  const std::int32_t divisor = Describe(stereoMode_).shiftDivisor;
  stereoOffset_ = divisor != 0 ? imageWidth_ / divisor : 0;
}

}  // namespace vornalis
