/*
 * Moves the charge table as text between the session and the on-screen grid, in both directions.
 * Row 0 and column 0 hold headings and row numbers, so entries and columns count from 1.
 */
#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

void TForm1::FillChargeGrid() {
  TStringGrid& grid = *ui_->StringGrid1;
  for (int column = 1; column <= 4; ++column) {
    grid.SetCells(column, 0, QString::fromUtf8(FigureSession::ColumnHeading(column)));
  }
  for (int i = 1; i <= kChargeEntries; ++i) {
    grid.SetCells(0, i, QString::number(i));
    for (int column = 1; column <= 4; ++column) {
      // The grid takes column before row, the session entry before column.
      grid.SetCells(column, i, QString::fromStdString(session_->Cell(i, column)));
    }
  }
}

void TForm1::ReadGrid() {
  TStringGrid& grid = *ui_->StringGrid1;
  grid.CommitEdit();  // an open editor holds the text the user sees
  for (int i = 1; i <= kChargeEntries; ++i) {
    for (int column = 1; column <= 4; ++column) {
      session_->SetCell(i, column, grid.Cells(column, i).toStdString());
    }
  }
}

}  // namespace vornalis
