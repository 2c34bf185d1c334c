/*
 * Turns step, wheel, mode, line width and pointer events into changes of the view or the renderer,
 * and returns what changed. Wheel turns, clicks and steering all end in Step, the latter two by
 * way of TurnAt. A drag goes through DragTo instead, which takes many steps between one erase and
 * one draw. A press resets the counters that later moves and turns rely on, and once one of these
 * decides the hold, it stays decided until the next press.
 */
#include <algorithm>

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
  // Division truncates towards zero, so the remainder keeps its sign: 300 gives two notches and
  // leaves 60; a following -100 makes -40, no notch yet.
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
  // The renderer has the last word on the width, so reading it back tells whether the request took
  // effect.
  if (LineWidth() == before) return {};
  return Redraw() | Changes::kLineWidth;
}

Changes FigureSession::PressPointer(std::int32_t x, std::int32_t y) {
  pointer_ = {x, y, true, dragTurns_ ? Hold::kUndecided : Hold::kSteer};
  pressX_ = x;
  pressY_ = y;
  stillTurns_ = 0;
  draggedLongitude_ = draggedLatitude_ = 0;
  return dragTurns_ ? Changes() : TurnAt(x, y);
}

// Unheld, the place is only kept.
Changes FigureSession::MovePointer(std::int32_t x, std::int32_t y) {
  pointer_.x = x;
  pointer_.y = y;
  if (!pointer_.held) return {};
  if (pointer_.hold == Hold::kUndecided) {
    // Widened to 64 bits, since the difference of two 32-bit places can overflow. The larger of
    // the two distances counts: 6 pixels still wait, 7 start a drag.
    const std::int64_t dx = std::int64_t{x} - pressX_, dy = std::int64_t{y} - pressY_;
    if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) <= kDragThreshold) return {};
    pointer_.hold = Hold::kDrag;
  }
  return pointer_.hold == Hold::kDrag ? DragTo(x, y) : TurnAt(x, y);
}

Changes FigureSession::ReleasePointer() {
  if (!pointer_.held) return {};
  CancelPointer();
  // Cancelling clears only the held flag, so the hold can still be read here. A click steps from
  // the press, not from where the pointer drifted to.
  return pointer_.hold == Hold::kUndecided ? TurnAt(pressX_, pressY_) : Changes();
}

Changes FigureSession::TurnHeldPointer() {
  if (!pointer_.held) return {};
  if (pointer_.hold == Hold::kUndecided) {
    // The twelfth undecided turn makes the hold a steer and takes its first step in the same call.
    if (++stillTurns_ < kSteerFrames) return {};
    pointer_.hold = Hold::kSteer;
  }
  return pointer_.hold == Hold::kSteer ? TurnAt(pointer_.x, pointer_.y) : Changes();
}

Changes FigureSession::SetDragTurns(bool on) {
  CancelPointer();
  if (on == dragTurns_) return {};
  dragTurns_ = on;
  return Changes::kPointerMode;
}

// The steps are counted from the press, so that the figure follows the pointer back; each is
// counted once taken, so that a failed one leaves the count true to the view.
Changes FigureSession::DragTo(std::int32_t x, std::int32_t y) {
  // Whole degrees from the press, truncated towards zero: 7 pixels right are 3 steps, and coming
  // back to 5 takes one off.
  const std::int64_t longitude = (std::int64_t{x} - pressX_) / kDragPixelsPerDegree;
  const std::int64_t latitude = (std::int64_t{y} - pressY_) / kDragPixelsPerDegree;
  if (longitude == draggedLongitude_ && latitude == draggedLatitude_) return {};
  Erase();
  Changes changes = Changes::kPicture;
  const auto walk = [&](std::int64_t& taken, std::int64_t target, ViewStep up, ViewStep down) {
    for (; taken != target; taken += target > taken ? 1 : -1) {
      changes |= Changes::Of(scene_.View().Step(target > taken ? up : down));
    }
  };
  walk(draggedLongitude_, longitude, ViewStep::kLongitudeUp, ViewStep::kLongitudeDown);
  walk(draggedLatitude_, latitude, ViewStep::kLatitudeUp, ViewStep::kLatitudeDown);
  Draw();
  return changes;
}

Changes FigureSession::TurnAt(std::int32_t x, std::int32_t y) {
  const Renderer& render = scene_.Render();
  const std::optional<ViewStep> step =
      JoystickStepAt(x, y, render.ImageWidth(), render.ImageHeight());
  return step ? Step(*step) : Changes();
}

}  // namespace vornalis
