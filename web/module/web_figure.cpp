/*
 * Turns the grid's cell texts into charges, traced field lines and a drawn figure. Recalculate
 * does this in one go, while TraceCells packs the traced lines into bytes that ApplyTrace unpacks
 * and publishes, reading the cells again for the charge table. Both ways end by writing the stored
 * charges back into the cells and redrawing if the view is ready. Resize has to come before Start,
 * because the start view is set up from the image size the renderer holds.
 */
#include "web_figure.h"

#include <cstring>

#include "field/field_line_computation.h"
#include "view/format_general.h"

namespace vornalis::web {

namespace {
// The window's headings, word for word.
constexpr const char* kColumnHeadings[] = {"charge", "x", "y", "z"};
}  // namespace

WebFigure::WebFigure() : surface_(labels_) {}

void WebFigure::PrepareFieldLines(bool installDefaults) {
  try {
    scene_.Field().PrepareFieldLines(installDefaults);
  } catch (const Error& error) {
    // The message stays and kFigureKeptText joins it. In Recalculate this throw skips FillCells
    // and Redraw, so the typed cells and the picture stay as they were.
    throw Error(error.Text(), kFigureKeptText);
  }
}

void WebFigure::Start() {
  PrepareFieldLines(true);
  scene_.View().AllocateMatrixStore();
  // Reads the field's charges, so it has to follow the call that installs the defaults.
  FillCells();
  SetUpStartView();
  scene_.Render().SetStereoMode(DisplayMode::Mono);
  Redraw();
}

void WebFigure::Resize(std::int32_t width, std::int32_t height, double ratio) {
  surface_.Resize(width, height, ratio);
  scene_.Render().SetImageSize(width, height);
  ViewGeometry& view = scene_.View();
  // Before Start only the sizes are kept; there is no view to rebuild or draw yet.
  if (!view.IsReady()) return;
  view.LatitudeChanged();
  view.LongitudeChanged();
  view.DistanceChanged();
  view.ZoomChanged(width, height);
  Redraw();
}

void WebFigure::SetCell(int entry, int column, std::string text) {
  // Entries and columns count from 1. An entry of 0 becomes -1, a huge size_t, so at() throws
  // std::out_of_range just as for a number past the end.
  cells_.at(static_cast<std::size_t>(entry - 1)).at(static_cast<std::size_t>(column - 1)) =
      std::move(text);
}

const std::string& WebFigure::Cell(int entry, int column) const {
  return cells_.at(static_cast<std::size_t>(entry - 1)).at(static_cast<std::size_t>(column - 1));
}

ChargeTable WebFigure::ReadCells() const {
  try {
    return ParseChargeTable(cells_, decimalSeparator_);
  } catch (const ChargeCellError& error) {
    // An error at entry 2, column 3 gives "Row 2, y".
    const std::string cell =
        "Row " + std::to_string(error.Entry()) + ", " + kColumnHeadings[error.Column() - 1];
    throw CellError(error.Text(), cell, error.Entry(), error.Column());
  }
}

void WebFigure::StoreTable(const ChargeTable& table) {
  scene_.Field().StoreChargeTable(table);
}

void WebFigure::Recalculate() {
  // Parsed before anything is stored: a bad cell throws here and leaves the field's charges alone.
  const ChargeTable table = ReadCells();
  StoreTable(table);
  PrepareFieldLines(false);
  FillCells();
  if (scene_.View().IsReady()) Redraw();
}

// Stores and traces but draws nothing. The segments travel as raw memory, so the side that applies
// them needs the same Segment layout.
std::vector<std::byte> WebFigure::TraceCells() {
  StoreTable(ReadCells());
  PrepareFieldLines(false);
  const FieldLineComputation& field = scene_.Field();
  const std::int32_t count = field.SegmentCount();
  std::vector<std::byte> bytes(sizeof(count) + sizeof(Segment) * static_cast<std::size_t>(count));
  // The count leads the block; with no segments the block is these 4 bytes alone.
  std::memcpy(bytes.data(), &count, sizeof(count));
  // Slots 1..count follow each other in the store.
  if (count > 0) {
    std::memcpy(bytes.data() + sizeof(count), &field.Segments(1),
                sizeof(Segment) * static_cast<std::size_t>(count));
  }
  return bytes;
}

void WebFigure::ApplyTrace(std::span<const std::byte> bytes) {
  // Read first, so that a bad cell throws before the published lines change.
  const ChargeTable table = ReadCells();
  std::int32_t count = 0;
  if (bytes.size() < sizeof(count)) throw Error("The traced field lines are incomplete");
  std::memcpy(&count, bytes.data(), sizeof(count));
  // The sign is tested before the cast, which would turn -1 into a huge size. A count of 3 needs
  // exactly 4 + 3 * sizeof(Segment) bytes; one byte more or less is refused.
  if (count < 0 ||
      bytes.size() != sizeof(count) + sizeof(Segment) * static_cast<std::size_t>(count)) {
    throw Error("The traced field lines are incomplete");
  }
  // Copied into real Segments, because the bytes behind the 4-byte count need not be aligned for
  // that type.
  std::vector<Segment> segments(static_cast<std::size_t>(count));
  if (count > 0)
    std::memcpy(segments.data(), bytes.data() + sizeof(count), sizeof(Segment) * segments.size());
  // Publishing checks the segments before it changes anything; the table follows it.
  scene_.Field().PublishSegments(segments);
  StoreTable(table);
  FillCells();
  if (scene_.View().IsReady()) Redraw();
}

bool WebFigure::HasPositiveCharge() const {
  return vornalis::HasPositiveCharge(scene_.Field().Charges());
}

void WebFigure::FillCells() {
  const ChargeTable& charges = scene_.Field().Charges();
  // Indexed by column - 2: column 2 takes ChargeX, 3 ChargeY and 4 ChargeZ.
  constexpr Real6 ChargeEntry::*kPositions[] = {&ChargeEntry::ChargeX, &ChargeEntry::ChargeY,
                                                &ChargeEntry::ChargeZ};
  for (int i = 1; i <= kChargeEntries; ++i) {
    SetCell(i, 1, std::to_string(charges[i].Charge));
    for (int column = 2; column <= 4; ++column) {
      // Written with the same separator that ReadCells parses with, so the filled cells can be
      // read back.
      SetCell(
          i, column,
          FormatGeneral(charges[i].*kPositions[column - 2], kPositionDigits, decimalSeparator_));
    }
  }
}

void WebFigure::SetUpStartView() {
  const Renderer& render = scene_.Render();
  scene_.View().SetUpView(kDefaultView, render.ImageWidth(), render.ImageHeight());
}

void WebFigure::Step(ViewStep step) {
  struct Change {
    void (ViewGeometry::*step)();
    ViewValue changed;
  };
  // Indexed by the ViewStep value, so the rows must keep that enum's order. Step 5 calls
  // DistanceDown, and its kDistance then selects DistanceChanged below.
  static constexpr Change kChanges[] = {
      {&ViewGeometry::LongitudeUp, ViewValue::kLongitude},
      {&ViewGeometry::LongitudeDown, ViewValue::kLongitude},
      {&ViewGeometry::LatitudeUp, ViewValue::kLatitude},
      {&ViewGeometry::LatitudeDown, ViewValue::kLatitude},
      {&ViewGeometry::DistanceUp, ViewValue::kDistance},
      {&ViewGeometry::DistanceDown, ViewValue::kDistance},
      {&ViewGeometry::ZoomUp, ViewValue::kZoom},
      {&ViewGeometry::ZoomDown, ViewValue::kZoom},
  };
  const Change& change = kChanges[static_cast<int>(step)];
  ViewGeometry& view = scene_.View();
  // As the window's: one erase, one change, one rebuild, one drawing.
  Erase();
  (view.*change.step)();
  switch (change.changed) {
    case ViewValue::kLongitude:
      view.LongitudeChanged();
      break;
    case ViewValue::kLatitude:
      view.LatitudeChanged();
      break;
    case ViewValue::kDistance:
      view.DistanceChanged();
      break;
    case ViewValue::kZoom:
      view.ZoomChanged(scene_.Render().ImageWidth(), scene_.Render().ImageHeight());
      break;
  }
  Draw();
}

void WebFigure::ResetView() {
  if (!scene_.View().IsReady()) return;
  Erase();
  SetUpStartView();
  Draw();
}

void WebFigure::NextMode() {
  // Set before Redraw, so that erasing and drawing both run in the new mode.
  scene_.Render().SetStereoMode(NextDisplayMode(scene_.Render().StereoMode()));
  Redraw();
}

void WebFigure::PreviousMode() {
  scene_.Render().SetStereoMode(PreviousDisplayMode(scene_.Render().StereoMode()));
  Redraw();
}

void WebFigure::SwitchLineWidth(int width) {
  Renderer& render = scene_.Render();
  const int before = render.LineWidth();
  render.SetLineWidth(width);
  // Compares what the renderer holds before and after, not the width asked for: a request that
  // leaves the width as it was costs no redraw.
  if (render.LineWidth() != before) Redraw();
}

std::string WebFigure::ViewText(ViewValue value) const {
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
  // Reached only by a value outside the enum.
  return {};
}

void WebFigure::Erase() {
  scene_.Render().EraseFigure(surface_);
  // The labels lie in a list beside the pixels and each drawing appends to it; without this the
  // old ones would stay and pile up.
  labels_.Clear();
}

void WebFigure::Draw() {
  scene_.Render().DrawFigure(surface_);
}

void WebFigure::Redraw() {
  Erase();
  Draw();
}

}  // namespace vornalis::web
