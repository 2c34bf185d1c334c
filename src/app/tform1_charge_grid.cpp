#include <QLabel>

#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
// From the drawing area's top-left corner, clear of the figure's centre at any size.
constexpr int kNoteMargin = 4;
}  // namespace

void TForm1::FillChargeGrid() {
  TStringGrid& grid = *ui_->StringGrid1;
  for (int column = 1; column <= 4; ++column) {
    grid.SetCells(column, 0, QString::fromUtf8(FigureSession::ColumnHeading(column)));
  }
  for (int i = 1; i <= kChargeEntries; ++i) {
    grid.SetCells(0, i, QString::number(i));
    for (int column = 1; column <= 4; ++column) {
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

// A control over the drawing area rather than text in its picture: the picture stays the
// figure alone, as saved and as the CLI draws it. The mouse goes through it to the figure.
void TForm1::InstallChargeNote() {
  chargeNote_ = new QLabel(QString::fromUtf8(kNoPositiveChargeText), ui_->Image1);
  chargeNote_->setObjectName(QStringLiteral("ChargeNote"));
  chargeNote_->setAttribute(Qt::WA_TransparentForMouseEvents);
  chargeNote_->move(kNoteMargin, kNoteMargin);
  chargeNote_->adjustSize();
  chargeNote_->hide();
}

}  // namespace vornalis
