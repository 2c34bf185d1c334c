#include "app/tform1.h"

#include <QFont>
#include <QLocale>

#include "app/tapplication.h"
#include "field/field_line_computation.h"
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

TForm1::TForm1(Matrix2& state, TApplication* application)
    : ui_(std::make_unique<Ui::TForm1>()),
      state_(state),
      field_(state.Scene.Field()),
      view_(state.Scene.View()),
      render_(state.Scene.Render()),
      mouse_(state.Mouse),
      application_(application),
      decimalSeparator_(LocaleDecimalSeparator()) {
  ui_->setupUi(this);
  InstallKeys();
  InstallToolTips();
  InstallExamples();
  QFont face = font();
  face.setPixelSize(kFontPixelHeight);
  setFont(face);
  InstallChargeNote();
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
          u.RecalculateBtn,   u.ExamplesBtn};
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

void TForm1::PrepareFieldLines() {
  try {
    field_.PrepareFieldLines(!defaultsInstalled_);
  } catch (const Error& error) {
    throw Error(error.Text(), kFigureKeptText);
  }
  defaultsInstalled_ = true;
  ShowChargeNote();
}

void TForm1::FormActivate(QObject*) {
  PrepareFieldLines();
  if (application_) {
    application_->SetOnIdle([this](QObject* sender, bool& done) { AppIdle(sender, done); });
  }
  view_.AllocateMatrixStore();
  FillChargeGrid();  // where the grid gets its headings
  SetUpStartView();
  mouse_.MouseHeld = false;
  render_.SetStereoMode(DisplayMode::Mono);
  EraseFigure();
  DrawFigure();
  ShowDisplayMode();
}

// Until the first activation has set up the view, only the drawing area's size is taken.
void TForm1::FormResize(QObject*) {
  LayOutControls();
  render_.SetImageSize(ui_->Image1->width(), ui_->Image1->height());
  if (!view_.IsReady()) return;
  OnLatitudeChanged();
  OnLongitudeChanged();
  OnDistanceChanged();
  OnZoomChanged();
  EraseFigure();
  // A shown window paints after every resize, and its paint draws the figure: drawing here
  // too would draw each resize twice.
  if (!isVisible() || isMinimized()) DrawFigure();
}

void TForm1::FormPaint(QObject*) {
  if (!view_.IsReady()) return;
  DrawFigure();
}

void TForm1::FormDestroy(QObject*) {
  view_.ReleaseMatrixStore();
}

}  // namespace vornalis
