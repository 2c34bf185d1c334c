#include <QAbstractButton>

#include "window_fixture.h"

// The window as its description builds it: a stray edit of the description shows here.

namespace vornalis::testing {
namespace {

struct ControlCase {
  const char* name;
  QRect geometry;
  const char* caption;  // a button's text or a label's, nullptr where there is none
  bool enabled;
};

TEST_F(WindowTest, EveryControlHasItsPlaceCaptionAndState) {
  const ControlCase cases[] = {
      {"LatitudeBtn", {8, 8, 65, 17}, "Latitude", false},
      {"LatitudeLabel", {8, 24, 49, 17}, "0", true},
      {"LatitudeSpinBtn", {56, 24, 17, 17}, nullptr, true},
      {"LongitudeBtn", {8, 40, 65, 17}, "Longitude", false},
      {"LongitudeLabel", {8, 56, 49, 17}, "0", true},
      {"LongitudeSpinBtn", {56, 56, 17, 17}, nullptr, true},
      {"DistanceBtn", {80, 8, 65, 17}, "Distance", false},
      {"DistanceLabel", {80, 24, 49, 17}, "10", true},
      {"DistanceSpinBtn", {128, 24, 17, 17}, nullptr, true},
      {"ZoomBtn", {80, 40, 65, 17}, "Zoom", false},
      {"ZoomLabel", {80, 56, 49, 17}, "1", true},
      {"ZoomSpinBtn", {128, 56, 17, 17}, nullptr, true},
      {"StereoBtn1", {152, 8, 192, 17}, "&View", true},
      {"StereoLabel", {152, 24, 177, 17}, "Mono", true},
      {"StereoSpinButton", {327, 24, 17, 17}, nullptr, true},
      {"PanicBtn", {352, 8, 145, 17}, "Panic Button", true},
      {"PrintButton1", {352, 32, 145, 17}, "&Print", true},
      {"RecalculateBtn", {352, 56, 145, 17}, "&Recalculate E-field", true},
      {"ExamplesBtn", {152, 56, 192, 17}, "&Examples", true},
      {"StringGrid1", {504, 8, 249, 97}, nullptr, true},
      {"Image1", {0, 75, 799, 479}, nullptr, true},
      {"Image2", {8, 83, 799, 479}, nullptr, true},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), form.get());
    EXPECT_EQ(control->geometry(), c.geometry);
    EXPECT_EQ(control->isEnabled(), c.enabled);
    EXPECT_TRUE(control->isVisible());
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      ASSERT_NE(c.caption, nullptr);
      EXPECT_EQ(button->text(), c.caption);
      // Headings only carry their caption: they take no focus.
      EXPECT_EQ(button->focusPolicy() != Qt::NoFocus && button->isEnabled(), c.enabled);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      ASSERT_NE(c.caption, nullptr);
      EXPECT_EQ(label->text(), c.caption);
      EXPECT_EQ(label->alignment(), Qt::AlignCenter);
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    } else {
      EXPECT_EQ(c.caption, nullptr);
    }
  }
  // Image2 lies over Image1, and the controls over both.
  const QObjectList& children = form->children();
  EXPECT_GT(children.indexOf(form->Controls().Image2), children.indexOf(form->Controls().Image1));
  EXPECT_GT(children.indexOf(form->Controls().StringGrid1),
            children.indexOf(form->Controls().Image2));
  EXPECT_EQ(form->windowTitle(), "Vornalis");
}

// Tab goes round the controls that can take the focus in their order, starting from the
// grid, which has the focus when the window opens: the button before it is a heading.
TEST_F(WindowTest, FocusStartsInTheGridAndTabFollowsTheOrder) {
  EXPECT_EQ(QApplication::focusWidget(), form->Controls().StringGrid1);
  const std::vector<QWidget*> order = {
      form->Controls().RecalculateBtn,  form->Controls().ExamplesBtn,
      form->Controls().DistanceSpinBtn, form->Controls().LongitudeSpinBtn,
      form->Controls().LatitudeSpinBtn, form->Controls().ZoomSpinBtn,
      form->Controls().StereoBtn1,      form->Controls().PrintButton1,
      form->Controls().PanicBtn,        form->Controls().StereoSpinButton,
      form->Controls().StringGrid1,
  };
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
  }
}

// The program opens its window maximised; restored, it has its described place and size.
TEST(WindowAtStart, OpensMaximisedAndRestoresToItsDescribedGeometry) {
  auto state = std::make_unique<Matrix2>();
  TForm1 form(*state, qobject_cast<TApplication*>(qApp));
  EXPECT_EQ(form.geometry(), QRect(46, 147, 807, 562));
  form.ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  form.showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form.size(), QSize(807, 562));
}

}  // namespace
}  // namespace vornalis::testing
