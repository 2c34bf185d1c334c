#include "app/tform1.h"

#include <QFont>
#include <QLabel>
#include <QLocale>

#include "app/figure_indicator.h"
#include "app/tapplication.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
// The window's face has no equivalent here: the desktop's face at this character height.
constexpr int kFontPixelHeight = 13;

char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}
}  // namespace

TForm1::TForm1(TApplication* application)
    : ui_(std::make_unique<Ui::TForm1>()), application_(application) {
  ui_->setupUi(this);
  session_ = std::make_unique<FigureSession>(*ui_->Image1, LocaleDecimalSeparator());
  InstallKeys();
  InstallToolTips();
  InstallExamples();
  QFont face = font();
  face.setPixelSize(kFontPixelHeight);
  setFont(face);
  InstallChargeNote();
  InstallFigureControls();
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  SetUpWindowSize();
}

TForm1Controls TForm1::Controls() const {
  const Ui::TForm1& u = *ui_;
  return {u.DistanceBtn,      u.LongitudeBtn,    u.LatitudeBtn,   u.DistanceSpinBtn,
          u.LongitudeSpinBtn, u.LatitudeSpinBtn, u.DistanceLabel, u.LongitudeLabel,
          u.LatitudeLabel,    u.ZoomBtn,         u.ZoomSpinBtn,   u.ZoomLabel,
          u.PrintButton1,     u.StereoBtn1,      u.PanicBtn,      u.StereoLabel,
          u.StereoSpinButton, u.Image1,          u.Image2,        u.StringGrid1,
          u.RecalculateBtn,   u.ExamplesBtn,     u.AxesBox,       u.ArrowsBox,
          u.FitBtn,           u.HelpBtn,         u.DragBox};
}

void TForm1::ShowAtStart() {
  showMaximized();
  activateWindow();  // showing activates it, also where no window manager does so
}

TForm1::~TForm1() {
  Destroy();
  // The idle handler calls into this window; nothing may call it once the window is gone.
  if (application_) application_->SetOnIdle(nullptr);
}

// A failed action may have changed some of what is shown on its way: all of it is shown
// again, but the grid, whose texts the user may be typing.
void TForm1::Apply(const std::function<Changes()>& action, Changes onFailure) {
  Changes changes;
  try {
    changes = action();
  } catch (...) {
    Show((Changes::kEverything & ~Changes::kCells) | onFailure.Bits());
    throw;
  }
  Show(changes);
  FlashChange(changes);
  ShowTurnHint(changes);
}

void TForm1::Show(Changes changes) {
  TLabel* const labels[] = {ui_->LongitudeLabel, ui_->LatitudeLabel, ui_->DistanceLabel,
                            ui_->ZoomLabel};
  for (int i = 0; i < kViewValueCount; ++i) {
    const auto value = static_cast<ViewValue>(i);
    if (changes.Has(value)) {
      labels[i]->SetCaption(QString::fromStdString(session_->ViewText(value)));
    }
  }
  if (changes.Has(Changes::kMode)) ShowDisplayMode();
  if (changes.Has(Changes::kCells)) FillChargeGrid();
  if (changes.Has(Changes::kCharges)) chargeNote_->setVisible(session_->ShowsChargeNote());
  if (changes.Has(Changes::kMarks)) {
    ui_->AxesBox->setChecked(session_->ShowsAxes());
    ui_->ArrowsBox->setChecked(session_->ShowsArrowheads());
  }
  if (changes.Has(Changes::kPointerMode)) ui_->DragBox->setChecked(session_->DragTurns());
}

void TForm1::FormActivate(QObject*) {
  if (application_) {
    application_->SetOnIdle([this](QObject* sender, bool& done) { AppIdle(sender, done); });
  }
  Apply([this] { return session_->Start(); });
}

// A shown window paints after every resize, and its paint draws the figure: drawing here
// too would draw each resize twice.
void TForm1::FormResize(QObject*) {
  LayOutControls();
  const bool painted = isVisible() && !isMinimized();
  Apply([&] { return session_->Resize(ui_->Image1->width(), ui_->Image1->height(), painted); });
  if (hint_ != nullptr && hint_->isVisible()) {
    hint_->Hold(QString::fromUtf8(kTurnHintText), ui_->Image1->rect());
  }
  // The figure alone covers the whole window, which then gets no paint of its own to draw
  // in: the drawing comes once the resizes of this turn of the event loop are done.
  if (painted && IsPresenting() && !drawQueued_) {
    drawQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          drawQueued_ = false;
          DrawFigure();
        },
        Qt::QueuedConnection);
  }
}

void TForm1::FormPaint(QObject*) {
  DrawFigure();
}

void TForm1::DrawFigure() {
  Apply([this] { return session_->Paint(); });
}

long TForm1::FigureDrawings() const {
  return ui_->Image1->Drawings();
}

void TForm1::FormDestroy(QObject*) {
  session_->Close();
}

}  // namespace vornalis
