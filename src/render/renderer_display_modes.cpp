#include "render/renderer.h"

namespace vornalis {

namespace {
constexpr std::int32_t kStereoShiftDivisor = 9;
}  // namespace

void Renderer::SetImageSize(std::int32_t width, std::int32_t height) {
  imageWidth_ = width;
  UpdateStereoOffset();
  imageHeight_ = height;
}

void Renderer::SetStereoMode(std::int32_t mode) {
  stereoMode_ = mode;
  drawColor_ = mode == kRedGreen ? clRed : clBlack;
  backColor_ = mode == kRedGreen ? clBlack : clBtnFace;
  UpdateStereoOffset();
}

void Renderer::UpdateStereoOffset() {
  stereoOffset_ = stereoMode_ == kStereogram ? imageWidth_ / kStereoShiftDivisor : 0;
}

}  // namespace vornalis
