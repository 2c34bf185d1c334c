/*
 * Shows or hides the axes and arrowheads, matches the labels to the drawing area, and zooms the
 * figure to fit. Both toggles change a copy of the renderer's marks and hand it to one helper,
 * which redraws a started view. Fitting works out the zoom before anything is erased, so an
 * unchanged zoom costs no drawing.
 */
#include "session/figure_fit.h"
#include "session/figure_session.h"

namespace vornalis {

namespace {
// Room around a fitted figure besides the labels': a fiftieth of the shorter side.
constexpr std::int32_t kFitMarginDivisor = 50;
}  // namespace

void FigureSession::FollowAreaWithMarks() {
  Renderer& render = scene_.Render();
  const FigureMarks& shown = render.Marks();
  render.SetMarks(
      ClassroomMarks(render.ImageWidth(), render.ImageHeight(), shown.axes, shown.arrowheads));
}

Changes FigureSession::ToggleAxes() {
  FigureMarks marks = scene_.Render().Marks();
  marks.axes = !marks.axes;
  return SwitchMarks(marks);
}

Changes FigureSession::ToggleArrowheads() {
  FigureMarks marks = scene_.Render().Marks();
  marks.arrowheads = !marks.arrowheads;
  return SwitchMarks(marks);
}

Changes FigureSession::SwitchMarks(const FigureMarks& marks) {
  scene_.Render().SetMarks(marks);
  return (IsStarted() ? Redraw() : Changes()) | Changes::kMarks;
}

Real6 FigureSession::FittedZoom() const {
  const Renderer& render = scene_.Render();
  const std::int32_t shorter = std::min(render.ImageWidth(), render.ImageHeight());
  // Integer division: a shorter side of 500 adds 10 to the label size; below 50 pixels the label
  // size alone is the margin.
  const std::int32_t margin = render.Marks().labelSize + shorter / kFitMarginDivisor;
  return FittingZoom(scene_, margin);
}

void FigureSession::SetZoom(Real6 zoom) {
  const ViewGeometry& view = scene_.View();
  const Renderer& render = scene_.Render();
  // Angles and distance are read back from the view, so only the zoom differs.
  scene_.View().SetUpView({view.Longitude(), view.Latitude(), view.Distance(), zoom},
                          render.ImageWidth(), render.ImageHeight());
}

Changes FigureSession::Fit() {
  if (!IsStarted()) return {};
  const Real6 zoom = FittedZoom();
  if (zoom == scene_.View().Zoom()) return {};
  return RedrawZoomed(zoom);
}

Changes FigureSession::RedrawZoomed(Real6 zoom) {
  Erase();
  SetZoom(zoom);
  Draw();
  return Changes::kPicture | Changes::kZoom;
}

}  // namespace vornalis
