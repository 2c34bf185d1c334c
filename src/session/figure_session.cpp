/*
 * Runs a scene on a front end's canvas. Start prepares the field lines and the view and draws the
 * first picture; after that, Resize, Paint and Redraw erase or draw through the canvas and return
 * what the front end has to show anew. Drawing goes through Draw and erasing through Erase, so the
 * canvas gets its notices around both.
 */
#include "session/figure_session.h"

#include "render/figure_caption.h"
#include "view/format_general.h"

namespace vornalis {

FigureSession::FigureSession(FigureCanvas& canvas, char decimalSeparator)
    : canvas_(canvas), decimalSeparator_(decimalSeparator) {
  scene_.Render().SetMarks(ClassroomMarks(0, 0));
}

Changes FigureSession::Start() {
  PrepareFieldLines();
  scene_.View().AllocateMatrixStore();
  FillCells();
  SetUpStartView();
  pointer_.held = false;
  scene_.Render().SetStereoMode(DisplayMode::Mono);
  // A portrait area would leave bands empty above and below the start view's figure.
  if (scene_.Render().ImageHeight() > scene_.Render().ImageWidth()) SetZoom(FittedZoom());
  Redraw();
  return Changes::kEverything;
}

// Until the first activation has set up the view, only the size is taken.
Changes FigureSession::Resize(std::int32_t width, std::int32_t height, bool drawLater) {
  scene_.Render().SetImageSize(width, height);
  scene_.View().Reshape(width, height);
  // The size, the view's shape and the marks follow the area even before the start, so Start finds
  // them current.
  FollowAreaWithMarks();
  if (!IsStarted()) return {};
  // The old figure goes at once, and a later Paint, which does not erase, can draw the new one.
  if (drawLater) {
    Erase();
    return Changes::kPicture;
  }
  return Redraw();
}

Changes FigureSession::Paint() {
  if (!IsStarted()) return {};
  Draw();
  return Changes::kPicture;
}

Changes FigureSession::Redraw() {
  Erase();
  Draw();
  return Changes::kPicture;
}

// The canvas is told after the fill, so it can drop what it had drawn over the picture.
void FigureSession::Erase() {
  scene_.Render().EraseFigure(canvas_.Surface());
  canvas_.Erased();
}

// DrawingStarts is matched by DrawingEnds on both paths; a failure is reported as incomplete and
// then passed on to the caller.
void FigureSession::Draw() {
  canvas_.DrawingStarts();
  try {
    scene_.Render().DrawFigure(canvas_.Surface());
  } catch (...) {
    canvas_.DrawingEnds(false);
    throw;
  }
  canvas_.DrawingEnds(true);
}

std::string FigureSession::ViewText(ViewValue value) const {
  const ViewGeometry& view = scene_.View();
  switch (value) {
    case ViewValue::kLongitude:
      return FormatGeneral(view.Longitude(), kAngleDigits, decimalSeparator_);
    case ViewValue::kLatitude:
      return FormatGeneral(view.Latitude(), kAngleDigits, decimalSeparator_);
    case ViewValue::kDistance:
      return FormatGeneral(view.Distance(), kDistanceZoomDigits, decimalSeparator_);
    case ViewValue::kZoom:
      return FormatGeneral(view.Zoom(), kDistanceZoomDigits, decimalSeparator_);
  }
  // Reached only by a value outside the four named ones.
  return {};
}

std::string FigureSession::Caption() const {
  return FigureCaption(scene_.Field().Charges(), scene_.View(), Mode(), decimalSeparator_);
}

// Records the figure with the metrics surface it is given and leaves the session's canvas alone.
PaperFigure FigureSession::Paper(DrawingSurface& metrics, const PaperFigure::RgbOf& rgb) const {
  PaperFigure paper;
  paper.Record(scene_.Render(), metrics, rgb);
  return paper;
}

}  // namespace vornalis
