#include "app/tform1.h"

#include <QFont>
#include <QLocale>

#include "app/tapplication.h"

namespace vornalis {

namespace {
// The window's face has no equivalent here: the desktop's face at this character height.
constexpr int kFontPixelHeight = 13;
// Room for every control and the whole drawing area, Image2's rectangle included.
constexpr int kRestoredClientWidth = 807;
constexpr int kRestoredClientHeight = 562;
// A failed computation belongs to no cell; it publishes nothing.
constexpr const char* kFigureKeptText =
    "The field lines of these charges could not be traced; the previous figure is kept.";

char LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}
}  // namespace

TForm1::TForm1(Matrix2& state, TApplication* application)
    : state_(state),
      field_(state.Scene.Field()),
      view_(state.Scene.View()),
      render_(state.Scene.Render()),
      mouse_(state.Mouse),
      application_(application),
      decimalSeparator_(LocaleDecimalSeparator()) {
  setupUi(this);
  InstallKeys();
  InstallToolTips();
  QFont face = font();
  face.setPixelSize(kFontPixelHeight);
  setFont(face);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setGeometry(46, 147, kRestoredClientWidth, kRestoredClientHeight);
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

void TForm1::FormActivate(QObject*) {
  try {
    field_.PrepareFieldLines(StringGrid1->Cells(1, 0) != QStringLiteral("charge"));
  } catch (const Error& error) {
    throw Error(error.Text(), kFigureKeptText);
  }
  if (application_) {
    application_->SetOnIdle([this](QObject* sender, bool& done) { AppIdle(sender, done); });
  }
  view_.AllocateMatrixStore();
  FillChargeGrid();
  SetUpStartView();
  Image1->Canvas().SetPenWidth(1);
  mouse_.MouseHeld = false;
  render_.SetStereoMode(kMono);
  EraseFigure();
  DrawFigure();
  ShowDisplayMode();
}

// Until the first activation has set up the view, only the drawing area's size is taken.
void TForm1::FormResize(QObject*) {
  render_.SetImageSize(Image1->width(), Image1->height());
  if (!view_.IsReady()) return;
  OnLatitudeChanged();
  OnLongitudeChanged();
  OnDistanceChanged();
  OnZoomChanged();
  EraseFigure();
  DrawFigure();
}

void TForm1::FormPaint(QObject*) {
  if (!view_.IsReady()) return;
  DrawFigure();
}

void TForm1::FormDestroy(QObject*) {
  view_.ReleaseMatrixStore();
}

}  // namespace vornalis
