#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "app/window_keys.h"
#include "render/qimage_surface.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

class LineWidthKeysTest : public WindowTest {
 protected:
  static void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | Qt::ShiftModifier);
  }

  /// The figure as the renderer draws it now into a picture of its own.
  QImage Expected() const {
    const QImage& shown = form->Controls().Image1->Canvas().Image();
    QImageSurface surface(Render().ImageWidth(), Render().ImageHeight(), shown.devicePixelRatio());
    Render().EraseFigure(surface);
    Render().DrawFigure(surface);
    return surface.Image().copy();
  }
};

// Ctrl+Shift+Up and Ctrl+Shift+Down step the width by one between 1 and 3 and show it at
// once, wherever the focus is; at either end the key changes nothing and draws nothing. A
// cell being edited keeps its text, and a recalculation keeps the width.
TEST_F(LineWidthKeysTest, TheKeysStepTheWidthWithinItsLimitsWhereverTheFocusIs) {
  const std::vector<FocusPlace> places = FocusPlaces();
  const struct {
    Qt::Key key;
    int width;
  } steps[] = {{Qt::Key_Up, 2},   {Qt::Key_Up, 3},   {Qt::Key_Up, 3},
               {Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Down, 1}};
  const QString startLatitude = form->Controls().LatitudeLabel->text();
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    ASSERT_EQ(Render().LineWidth(), 1);
    p.focus();
    QWidget* focused = QApplication::focusWidget();
    for (const auto& s : steps) {
      SCOPED_TRACE(std::to_string(s.width));
      const int before = Render().LineWidth();
      const long drawings = form->FigureDrawings();
      Press(s.key);
      EXPECT_EQ(Render().LineWidth(), s.width);
      EXPECT_EQ(form->FigureDrawings(), drawings + (s.width != before ? 1 : 0));
      EXPECT_EQ(Picture(), Expected());
      EXPECT_EQ(QApplication::focusWidget(), focused);
    }
    if (auto* editor = qobject_cast<QLineEdit*>(focused)) {
      EXPECT_EQ(editor->text(), QStringLiteral("1"));
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    EXPECT_EQ(form->Controls().LatitudeLabel->text(), startLatitude);
  }
  form->LineWidthUpClick();
  form->RecalculateBtnClick();
  EXPECT_EQ(Render().LineWidth(), 2);
  EXPECT_EQ(Picture(), Expected());
  EXPECT_TRUE(errors.empty());
}

// Width 1 is the picture as it always was; a wider one covers every pixel of it and more.
TEST_F(LineWidthKeysTest, AWiderLineCoversTheThinOne) {
  form->Session().ToggleAxes();
  form->Session().ToggleArrowheads();
  const QImage thin = Picture();
  const QRgb background = ToQColor(Render().BackColor()).rgb();
  form->LineWidthUpClick();
  const QImage wide = Picture();
  int thinInk = 0, wideInk = 0, lost = 0;
  for (int y = 0; y < thin.height(); ++y) {
    for (int x = 0; x < thin.width(); ++x) {
      const bool t = thin.pixel(x, y) == qRgb(0, 0, 0);
      const bool w = wide.pixel(x, y) == qRgb(0, 0, 0);
      thinInk += t;
      wideInk += w;
      lost += t && wide.pixel(x, y) == background;
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(wideInk, thinInk * 3 / 2);
}

// The View button's tip names both keys; a saved drawing has the width as its pen's.
TEST_F(LineWidthKeysTest, TheViewButtonNamesTheKeysAndASavedDrawingHasTheWidth) {
  const QString tip = form->Controls().StereoBtn1->toolTip();
  EXPECT_TRUE(tip.contains(WindowKeys::TextOf(WindowCommand::kLineWidthUp))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(WindowKeys::TextOf(WindowCommand::kLineWidthDown))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QStringLiteral("Ctrl+Shift+Up"))) << tip.toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const int width : {1, 3}) {
    const QString file = dir.filePath(QStringLiteral("w%1.svg").arg(width));
    while (Render().LineWidth() < width) form->LineWidthUpClick();
    form->SetSaveDialogRunner([file] { return file; });
    form->SavePictureClick();
    QFile svg(file);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    const QByteArray stroke = "stroke-width=\"" + QByteArray::number(width) + "\"";
    EXPECT_TRUE(text.contains(stroke)) << width;
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace vornalis::testing
