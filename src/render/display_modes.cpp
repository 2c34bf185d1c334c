/*
 * Sets the renderer's drawing colours and stereo shift from its current StereoMode.
 */
#include "render/renderer.h"

namespace vornalis {

namespace {
constexpr std::int32_t kStereoShiftDivisor = 9;
}  // namespace

void Renderer::UpdateStereoOffset() {
  // A stereogram 900 pixels wide gets a shift of 100; the other modes get 0.
  StereoOffset = StereoMode == kStereogram ? ImageWidth / kStereoShiftDivisor : 0;
}

void Renderer::ApplyDisplayMode() {
  DrawColor = StereoMode == kRedGreen ? clRed : clBlack;
  BackColor = StereoMode == kRedGreen ? clBlack : clBtnFace;
  UpdateStereoOffset();
}

}  // namespace vornalis
