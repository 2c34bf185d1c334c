#include "session/figure_session.h"
#include "view/joystick_step.h"

namespace vornalis {

// Each step is one erase, one change with its rebuild, and one drawing.
Changes FigureSession::Step(ViewStep step, int count) {
  Changes changes;
  for (int i = 0; i < count; ++i) {
    Erase();
    changes |= Changes::Of(scene_.View().Step(step)) | Changes::kPicture;
    Draw();
  }
  return changes;
}

// The whole notches are taken before stepping, so a step that fails drops the rest of its
// event.
Changes FigureSession::Wheel(std::int64_t delta) {
  wheelDelta_ += delta;
  const std::int64_t notches = wheelDelta_ / kWheelNotch;
  wheelDelta_ -= notches * kWheelNotch;
  if (notches == 0) return {};
  return Step(notches > 0 ? ViewStep::kZoomUp : ViewStep::kZoomDown,
              static_cast<int>(notches > 0 ? notches : -notches));
}

void FigureSession::SetUpStartView() {
  const Renderer& render = scene_.Render();
  scene_.View().SetUpView(kDefaultView, render.ImageWidth(), render.ImageHeight());
}

Changes FigureSession::ResetView() {
  if (!IsStarted()) return {};
  Erase();
  SetUpStartView();
  Draw();
  return Changes::kPicture | Changes::kViewValues;
}

Changes FigureSession::NextMode() {
  return SwitchMode(NextDisplayMode(Mode()));
}

Changes FigureSession::PreviousMode() {
  return SwitchMode(PreviousDisplayMode(Mode()));
}

Changes FigureSession::SwitchMode(DisplayMode mode) {
  scene_.Render().SetStereoMode(mode);
  return Redraw() | Changes::kMode;
}

Changes FigureSession::LineWidthUp() {
  return SwitchLineWidth(LineWidth() + 1);
}

Changes FigureSession::LineWidthDown() {
  return SwitchLineWidth(LineWidth() - 1);
}

Changes FigureSession::SwitchLineWidth(int width) {
  const int before = LineWidth();
  scene_.Render().SetLineWidth(width);
  if (LineWidth() == before) return {};
  return Redraw() | Changes::kLineWidth;
}

Changes FigureSession::PressPointer(std::int32_t x, std::int32_t y) {
  pointer_.held = true;
  pointer_.x = x;
  pointer_.y = y;
  return TurnAt(x, y);
}

Changes FigureSession::MovePointer(std::int32_t x, std::int32_t y) {
  pointer_.x = x;
  pointer_.y = y;
  return TurnHeldPointer();
}

Changes FigureSession::TurnHeldPointer() {
  if (!pointer_.held) return {};
  return TurnAt(pointer_.x, pointer_.y);
}

Changes FigureSession::TurnAt(std::int32_t x, std::int32_t y) {
  const Renderer& render = scene_.Render();
  const std::optional<ViewStep> step =
      JoystickStepAt(x, y, render.ImageWidth(), render.ImageHeight());
  return step ? Step(*step) : Changes();
}

}  // namespace vornalis
