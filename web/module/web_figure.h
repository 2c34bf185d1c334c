#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "field/charge_table.h"
#include "label_recorder.h"
#include "render/pixel_surface.h"
#include "render/scene.h"

namespace vornalis::web {

// A bad cell of the grid: the library's text, the cell named as the window names it, and its
// place for the page to select.
class CellError : public Error {
 public:
  CellError(const std::string& text, const std::string& cell, int entry, int column)
      : Error(text, cell), entry_(entry), column_(column) {}
  int Entry() const { return entry_; }
  int Column() const { return column_; }

 private:
  int entry_;
  int column_;
};

/// The view parameters in the order of the page's labels.
enum class ViewValue { kLongitude = 0, kLatitude = 1, kDistance = 2, kZoom = 3 };

/// The eight spin-button halves.
enum class ViewStep {
  kLongitudeUp = 0,
  kLongitudeDown,
  kLatitudeUp,
  kLatitudeDown,
  kDistanceUp,
  kDistanceDown,
  kZoomUp,
  kZoomDown,
};

// What the window owns, for the page: the scene, the grid's texts, and the picture. Every
// change that the window draws after draws here too; the page then copies the changed bands.
class WebFigure {
 public:
  WebFigure();
  WebFigure(const WebFigure&) = delete;
  WebFigure& operator=(const WebFigure&) = delete;

  /// The first activation: the start-up charges traced, the grid filled, the start view in
  /// Mono, drawn.
  void Start();
  /// The drawing area's logical size and the device pixel ratio; a set-up view follows the
  /// new shape and is drawn again.
  void Resize(std::int32_t width, std::int32_t height, double ratio);

  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
  /// Entry 1..4, column 1 charge, 2 x, 3 y, 4 z.
  void SetCell(int entry, int column, std::string text);
  const std::string& Cell(int entry, int column) const;

  /// The grid read as Recalculate reads it; a bad cell raises its error naming the cell.
  ChargeTable ReadCells() const;
  /// Recalculate E-field here and now: read, trace, refill the grid, draw. A failure keeps
  /// the figure and the table.
  void Recalculate();
  /// A worker's half of Recalculate: read and trace, the lines as bytes for ApplyTrace.
  std::vector<std::byte> TraceCells();
  /// The page's half: the same cells' table and the traced lines, then as Recalculate.
  void ApplyTrace(std::span<const std::byte> bytes);
  bool HasPositiveCharge() const;

  void Step(ViewStep step);
  /// Ctrl+0: the start view, same mode and lines.
  void ResetView();
  void NextMode();
  void PreviousMode();
  /// One pixel wider or thinner; at either end nothing, not even a redraw.
  void LineWidthUp() { SwitchLineWidth(scene_.Render().LineWidth() + 1); }
  void LineWidthDown() { SwitchLineWidth(scene_.Render().LineWidth() - 1); }

  /// A label's text as the window shows it.
  std::string ViewText(ViewValue value) const;
  const Renderer& Render() const { return scene_.Render(); }
  /// The table, view and renderer, for the printout's caption.
  const vornalis::Scene& TheScene() const { return scene_; }
  char DecimalSeparator() const { return decimalSeparator_; }
  PixelSurface& Surface() { return surface_; }
  const LabelRecorder& Labels() const { return labels_; }
  /// Erases and draws the whole figure again.
  void Redraw();

 private:
  void PrepareFieldLines(bool installDefaults);
  void FillCells();
  void SetUpStartView();
  void SwitchLineWidth(int width);
  void StoreTable(const ChargeTable& table);
  void Erase();
  void Draw();

  Scene scene_;
  LabelRecorder labels_;
  PixelSurface surface_;
  ChargeTexts cells_;
  char decimalSeparator_ = '.';
};

}  // namespace vornalis::web
