#include <QLabel>

#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
// From the drawing area's top-left corner, clear of the figure's centre at any size.
constexpr int kNoteMargin = 4;
}  // namespace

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
