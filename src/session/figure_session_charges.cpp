#include <cstring>
#include <utility>

#include "session/figure_session.h"
#include "view/format_general.h"

namespace vornalis {

namespace {
constexpr const char* kFigureKeptText =
    "The field lines of these charges could not be traced; the previous figure is kept.";
constexpr const char* kTraceIncompleteText = "The traced field lines are incomplete";
constexpr const char* kColumnHeadings[] = {"charge", "x", "y", "z"};

std::string& CellOf(ChargeTexts& cells, int entry, int column) {
  return cells.at(static_cast<std::size_t>(entry - 1)).at(static_cast<std::size_t>(column - 1));
}
}  // namespace

const char* FigureSession::ColumnHeading(int column) {
  return column >= 1 && column <= 4 ? kColumnHeadings[column - 1] : "";
}

const std::string& FigureSession::Cell(int entry, int column) const {
  return cells_.at(static_cast<std::size_t>(entry - 1)).at(static_cast<std::size_t>(column - 1));
}

void FigureSession::SetCell(int entry, int column, std::string text) {
  CellOf(cells_, entry, column) = std::move(text);
  fitNewTable_ = false;  // no longer the example's table
}

void FigureSession::SetCells(const ChargeTexts& texts) {
  cells_ = texts;
}

bool FigureSession::ShowsChargeNote() const {
  return !HasPositiveCharge(scene_.Field().Charges());
}

// A failed computation publishes nothing, so the figure on show stays; the message says so.
void FigureSession::PrepareFieldLines() {
  try {
    scene_.Field().PrepareFieldLines(!defaultsInstalled_);
  } catch (const Error& error) {
    throw Error(error.Text(), kFigureKeptText);
  }
  defaultsInstalled_ = true;
}

// Even before the first activation, the table read is the one: the start-up charges are
// never installed over it.
void FigureSession::StoreTable(const ChargeTable& table) {
  scene_.Field().StoreChargeTable(table);
  defaultsInstalled_ = true;
}

Changes FigureSession::FillCells() {
  const ChargeTable& charges = scene_.Field().Charges();
  constexpr Real6 ChargeEntry::*kPositions[] = {&ChargeEntry::ChargeX, &ChargeEntry::ChargeY,
                                                &ChargeEntry::ChargeZ};
  for (int i = 1; i <= kChargeEntries; ++i) {
    SetCell(i, 1, std::to_string(charges[i].Charge));
    for (int column = 2; column <= 4; ++column) {
      SetCell(
          i, column,
          FormatGeneral(charges[i].*kPositions[column - 2], kPositionDigits, decimalSeparator_));
    }
  }
  return Changes::kCells;
}

ChargeTable FigureSession::ReadCells() const {
  try {
    return ParseChargeTable(cells_, decimalSeparator_);
  } catch (const ChargeCellError& error) {
    const std::string cell =
        "Row " + std::to_string(error.Entry()) + ", " + ColumnHeading(error.Column());
    throw CellError(error.Text(), cell, error.Entry(), error.Column());
  }
}

// The view and the mode stay as the user left them: only the field lines are new.
Changes FigureSession::Recalculate() {
  const bool fit = std::exchange(fitNewTable_, false);
  StoreTable(ReadCells());
  PrepareFieldLines();
  return ShowNewTable(fit);
}

void FigureSession::TakeExample(const ChargeExample& example) {
  SetCells(example.Texts());
  fitNewTable_ = true;
}

Changes FigureSession::ChooseExample(const ChargeExample& example) {
  TakeExample(example);
  return Recalculate();
}

// A held pointer lets go; the grid shows the table as stored. The first activation draws
// the lines when it comes.
Changes FigureSession::ShowNewTable(bool fit) {
  pointer_.held = false;
  const Changes changes = FillCells() | Changes::kCharges;
  if (!IsStarted()) return changes;
  if (fit) {
    const Real6 zoom = FittedZoom();
    if (zoom != scene_.View().Zoom()) return changes | RedrawZoomed(zoom);
  }
  return changes | Redraw();
}

std::vector<std::byte> FigureSession::TraceCells() {
  StoreTable(ReadCells());
  PrepareFieldLines();
  const FieldLineComputation& field = scene_.Field();
  const std::int32_t count = field.SegmentCount();
  std::vector<std::byte> bytes(sizeof(count) + sizeof(Segment) * static_cast<std::size_t>(count));
  std::memcpy(bytes.data(), &count, sizeof(count));
  // Slots 1..count follow each other in the store.
  if (count > 0) {
    std::memcpy(bytes.data() + sizeof(count), &field.Segments(1),
                sizeof(Segment) * static_cast<std::size_t>(count));
  }
  return bytes;
}

Changes FigureSession::ApplyTrace(std::span<const std::byte> bytes) {
  const bool fit = std::exchange(fitNewTable_, false);
  const ChargeTable table = ReadCells();
  std::int32_t count = 0;
  if (bytes.size() < sizeof(count)) throw Error(kTraceIncompleteText);
  std::memcpy(&count, bytes.data(), sizeof(count));
  if (count < 0 ||
      bytes.size() != sizeof(count) + sizeof(Segment) * static_cast<std::size_t>(count)) {
    throw Error(kTraceIncompleteText);
  }
  std::vector<Segment> segments(static_cast<std::size_t>(count));
  if (count > 0)
    std::memcpy(segments.data(), bytes.data() + sizeof(count), sizeof(Segment) * segments.size());
  // Publishing checks the segments before it changes anything; the table follows it.
  scene_.Field().PublishSegments(segments);
  StoreTable(table);
  return ShowNewTable(fit);
}

}  // namespace vornalis
