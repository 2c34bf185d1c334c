#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "field/charge_examples.h"
#include "field/charge_table.h"
#include "render/scene.h"
#include "session/cell_error.h"
#include "session/changes.h"
#include "session/figure_canvas.h"
#include "session/paper_figure.h"
#include "view/view_step.h"

namespace vornalis {

/// Shown over the figure while the table has no positive charge; the figure stays the
/// figure alone.
inline constexpr const char* kNoPositiveChargeText =
    "Field lines start at positive charges: this table has none.";

/// A wheel's notch in the units both front ends hand in: eighths of a degree.
inline constexpr std::int64_t kWheelNotch = 120;

/// A held pointer that moves further than this from its press, in x or in y (logical
/// pixels), drags the figure; one that stays within it this many turns of the held pointer
/// steers it like a joystick.
inline constexpr std::int32_t kDragThreshold = 6;
inline constexpr int kSteerFrames = 12;
/// A drag turns the view a degree per this many logical pixels from its press.
inline constexpr std::int32_t kDragPixelsPerDegree = 2;

// One figure as a user works with it: the scene, the grid's texts, the display settings and
// the held pointer, and what every user action does to them. Both front ends hand in their
// events and show what each action says it changed; errors are raised with the user's texts.
// Every change that is shown follows one cycle: erase, change, rebuild, draw.
class FigureSession {
 public:
  explicit FigureSession(FigureCanvas& canvas, char decimalSeparator = '.');
  FigureSession(const FigureSession&) = delete;
  FigureSession& operator=(const FigureSession&) = delete;

  // --- What is shown ---
  const vornalis::Scene& Scene() const { return scene_; }
  /// For tests that set up a state no action reaches.
  vornalis::Scene& Scene() { return scene_; }
  char DecimalSeparator() const { return decimalSeparator_; }
  /// Entry 1..4, column 1 charge, 2 x, 3 y, 4 z; others raise std::out_of_range.
  const std::string& Cell(int entry, int column) const;
  const ChargeTexts& Cells() const { return cells_; }
  /// The grid's heading of a column: "charge", "x", "y", "z".
  static const char* ColumnHeading(int column);
  DisplayMode Mode() const { return scene_.Render().StereoMode(); }
  int LineWidth() const { return scene_.Render().LineWidth(); }
  /// A view value as the controls show it.
  std::string ViewText(ViewValue value) const;
  bool ShowsAxes() const { return scene_.Render().Marks().axes; }
  bool ShowsArrowheads() const { return scene_.Render().Marks().arrowheads; }
  /// Whether the note that no line can start shows.
  bool ShowsChargeNote() const;
  /// The line a printout puts under the figure.
  std::string Caption() const;
  /// The figure again as vectors for paper, label boxes measured by `metrics`.
  PaperFigure Paper(DrawingSurface& metrics, const PaperFigure::RgbOf& rgb) const;
  /// Whether the first activation has set up the view.
  bool IsStarted() const { return scene_.View().IsReady(); }
  /// What a held pointer does: undecided until it moves past the threshold (a drag) or
  /// stays within it for kSteerFrames turns (a steer); then that until let go.
  enum class Hold { kUndecided, kDrag, kSteer };
  struct Pointer {
    std::int32_t x = 0, y = 0;
    bool held = false;
    Hold hold = Hold::kUndecided;
  };
  const Pointer& HeldPointer() const { return pointer_; }
  /// Whether a held pointer may drag; without, it steers at once, as a joystick alone.
  bool DragTurns() const { return dragTurns_; }

  // --- The grid's texts, as the user types them ---
  /// The user's locale's, for the grid and the view texts.
  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
  void SetCell(int entry, int column, std::string text);
  void SetCells(const ChargeTexts& texts);

  // --- Actions ---
  /// The first activation: the start-up charges traced (later activations keep the table),
  /// the grid filled, the start view in Mono, drawn.
  Changes Start();
  /// The drawing area's size in pixels; the canvas has it already. A started view follows
  /// the new shape and is erased and drawn again; with `drawLater`, only erased, for a front
  /// end that paints after every resize (Paint) to draw it once.
  Changes Resize(std::int32_t width, std::int32_t height, bool drawLater = false);
  /// Draws the figure over the picture, once the view is set up.
  Changes Paint();
  /// The end of the figure: its matrices go, and nothing is drawn until it starts again.
  void Close() { scene_.View().ReleaseMatrixStore(); }
  /// `count` steps of the view, each erased and drawn; a step that fails drops the rest.
  Changes Step(ViewStep step, int count = 1);
  /// Wheel turns in eighths of a degree: a zoom step per whole notch, in (away from the
  /// user) or out; parts of a notch wait until they make a whole one.
  Changes Wheel(std::int64_t delta);
  /// The start view; the mode, the table and the field lines stay.
  Changes ResetView();
  Changes NextMode();
  Changes PreviousMode();
  /// One pixel wider or thinner; at either end nothing, not even a drawing.
  Changes LineWidthUp();
  Changes LineWidthDown();
  /// The axes' triad, the field's arrowheads: shown or hidden, the figure drawn again.
  Changes ToggleAxes();
  Changes ToggleArrowheads();
  /// The zoom at which the charges and the lines near them fill the drawing area's shorter
  /// side with a margin for the labels; the rest of the view stays.
  Changes Fit();
  /// Erases and draws the whole figure again.
  Changes Redraw();

  /// The grid read as Recalculate reads it; a bad cell raises a CellError.
  ChargeTable ReadCells() const;
  /// Recalculate E-field: all sixteen texts read (a bad cell changes nothing), traced, the
  /// grid filled with the table as stored, drawn in the same view and mode. A failed trace
  /// keeps the figure shown and says so.
  Changes Recalculate();
  /// The example's texts in the grid, then Recalculate: read exactly as typed texts, and
  /// fitted, since an example's charges may lie anywhere.
  Changes ChooseExample(const ChargeExample& example);
  /// The first half of ChooseExample, for a front end that traces elsewhere: the next
  /// recalculation or applied trace of these texts is fitted. A typed cell cancels that.
  void TakeExample(const ChargeExample& example);
  /// Recalculate's tracing alone, for a worker: the lines as bytes for ApplyTrace.
  std::vector<std::byte> TraceCells();
  /// The rest of Recalculate, with lines that TraceCells made of the same texts.
  Changes ApplyTrace(std::span<const std::byte> bytes);

  // --- The held pointer: a drag turns with it, a still hold steers like a joystick ---
  /// Held at a point of the drawing area. Steering alone, one step at once; else nothing
  /// until the hold is decided.
  Changes PressPointer(std::int32_t x, std::int32_t y);
  /// Moved: a drag follows it, a steer takes one step, an undecided hold may become a drag.
  Changes MovePointer(std::int32_t x, std::int32_t y);
  /// Let go; a hold still undecided was a click, and takes one step.
  Changes ReleasePointer();
  /// Let go without a step: a pinch's second finger or a cancelled pointer.
  void CancelPointer() { pointer_.held = false; }
  /// Once per display frame while held: a steer's step, or an undecided hold's wait.
  Changes TurnHeldPointer();
  /// Whether a held pointer may drag (the default) or only steers; a held pointer lets go.
  Changes SetDragTurns(bool on);
  /// One step from a point, held or not: the triangle it lies in decides which.
  Changes TurnAt(std::int32_t x, std::int32_t y);

 private:
  void PrepareFieldLines();
  void StoreTable(const ChargeTable& table);
  Changes FillCells();
  /// After a new table is published: the texts, the note and the picture follow it, fitted
  /// if asked.
  Changes ShowNewTable(bool fit);
  void SetUpStartView();
  Changes SwitchLineWidth(int width);
  Changes SwitchMode(DisplayMode mode);
  /// The labels follow the drawing area's size.
  void FollowAreaWithMarks();
  Changes SwitchMarks(const FigureMarks& marks);
  /// The zoom Fit sets, and the view set up anew at a zoom, neither erased nor drawn.
  Real6 FittedZoom() const;
  void SetZoom(Real6 zoom);
  /// Erased, set up at `zoom`, drawn.
  Changes RedrawZoomed(Real6 zoom);
  /// The drag's steps that bring the view to the pointer's place, with one drawing.
  Changes DragTo(std::int32_t x, std::int32_t y);
  void Erase();
  void Draw();

  FigureCanvas& canvas_;
  vornalis::Scene scene_;
  ChargeTexts cells_;
  char decimalSeparator_;
  // Set once the first computation has installed the start-up charges: later ones keep them.
  bool defaultsInstalled_ = false;
  // Set by an example until its table is shown.
  bool fitNewTable_ = false;
  Pointer pointer_;
  bool dragTurns_ = true;
  // The held pointer's press, its turns while undecided, and the steps its drag has taken.
  std::int32_t pressX_ = 0, pressY_ = 0;
  int stillTurns_ = 0;
  std::int64_t draggedLongitude_ = 0, draggedLatitude_ = 0;
  // Wheel turns not yet a whole notch; wide so that no run of events overflows it.
  std::int64_t wheelDelta_ = 0;
};

}  // namespace vornalis
