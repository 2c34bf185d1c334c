#include "app/tform1.h"

namespace vornalis {

namespace {
// One notch of a common wheel; finer wheels send parts of it.
constexpr std::int64_t kWheelNotch = 120;
}  // namespace

// The wheel zooms as the zoom spin button does, a step per notch turned away from the user
// (zoom in) or towards (zoom out); parts of a notch wait until they make a whole one. The
// whole notches are taken before stepping, so a step that fails drops the rest of its event.
void TForm1::Image1MouseWheel(QObject* Sender, int, int WheelDelta, int, int) {
  wheelDelta_ += WheelDelta;
  const std::int64_t notches = wheelDelta_ / kWheelNotch;
  wheelDelta_ -= notches * kWheelNotch;
  for (std::int64_t i = 0; i < notches; ++i) ZoomSpinBtnUpClick(Sender);
  for (std::int64_t i = 0; i > notches; --i) ZoomSpinBtnDownClick(Sender);
}

}  // namespace vornalis
