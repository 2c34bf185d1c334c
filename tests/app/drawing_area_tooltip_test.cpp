#include <QHelpEvent>
#include <QToolTip>

#include "window_fixture.h"

namespace vornalis::testing {
namespace {

// Asks the drawing area for its tooltip as hovering does.
bool ShowsToolTip(QWidget* area) {
  const QPoint at(200, 200);
  QHelpEvent event(QEvent::ToolTip, at, area->mapToGlobal(at));
  QApplication::sendEvent(area, &event);
  return QToolTip::isVisible();
}

TEST_F(WindowTest, DrawingAreaToolTipIsOneShortLine) {
  for (QWidget* area : {form->Controls().Image1, form->Controls().Image2}) {
    const QString tip = area->toolTip();
    EXPECT_FALSE(tip.contains('\n')) << tip.toStdString();
    EXPECT_LE(tip.size(), 80) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Ctrl+0")) << tip.toStdString();
  }
}

// While a button turns the figure, no tooltip covers it, and one already shown goes.
TEST_F(WindowTest, DrawingAreaToolTipIsNotShownWhileAButtonIsHeld) {
  QWidget* area = form->Controls().Image2;
  ASSERT_TRUE(ShowsToolTip(area));
  EXPECT_EQ(QToolTip::text(), area->toolTip());
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_FALSE(ShowsToolTip(area));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(700, 240));
  EXPECT_TRUE(ShowsToolTip(area));
  QToolTip::hideText();
}

}  // namespace
}  // namespace vornalis::testing
