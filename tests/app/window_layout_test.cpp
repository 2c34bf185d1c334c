#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "window_fixture.h"

// The window as its description builds it: a stray edit of the description shows here.

namespace vornalis::testing {
namespace {

struct ControlCase {
  const char* name;
  QRect geometry;       // the grid's and the images' follow the window: checked on their own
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
      {"AxesBox", {8, 80, 60, 17}, "Axes", true},
      {"ArrowsBox", {72, 80, 76, 17}, "Arrows", true},
      {"FitBtn", {152, 80, 192, 17}, "Fit", true},
      {"HelpBtn", {352, 80, 17, 17}, "?", true},
      {"DragBox", {376, 80, 121, 17}, "Drag turns", true},
      {"StringGrid1", {}, nullptr, true},
      {"Image1", {}, nullptr, true},
      {"Image2", {}, nullptr, true},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), form.get());
    if (!c.geometry.isNull()) {
      EXPECT_EQ(control->geometry(), c.geometry);
    }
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
      form->Controls().AxesBox,         form->Controls().ArrowsBox,
      form->Controls().FitBtn,          form->Controls().HelpBtn,
      form->Controls().DragBox,         form->Controls().StringGrid1,
  };
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
  }
}

// The grid shows its headings and all sixteen cells whole, with no scroll bar, at its
// place; its size comes from its sections, so another font or style keeps it whole.
TEST_F(WindowTest, GridShowsEveryCellWithoutScrollBars) {
  TStringGrid* grid = form->Controls().StringGrid1;
  EXPECT_EQ(grid->pos(), QPoint(504, 8));
  EXPECT_EQ(grid->size(), grid->WholeSize());
  EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
  const QRect viewport = grid->viewport()->rect();
  for (int r = 0; r < TStringGrid::kRows - 1; ++r) {
    for (int c = 0; c < TStringGrid::kColumns - 1; ++c) {
      EXPECT_TRUE(viewport.contains(grid->visualRect(grid->model()->index(r, c)))) << c << "," << r;
    }
  }
  EXPECT_EQ(grid->horizontalHeader()->length() + grid->verticalHeader()->width(),
            grid->width() - 2 * grid->frameWidth());
}

// The window's controls: its child widgets but the two images and any window of its own.
std::vector<const QWidget*> ControlsAbove(const TForm1& form) {
  std::vector<const QWidget*> controls;
  for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && child != form.Controls().Image1 && child != form.Controls().Image2) {
      controls.push_back(child);
    }
  }
  return controls;
}

// The controls' bottom edge, which the drawing area starts two pixels below.
int ControlsBottom(const TForm1& form) {
  int bottom = 0;
  for (const QWidget* control : ControlsAbove(form)) {
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  return bottom;
}

// At every window size the drawing area is everything below the controls, Image2 lies
// 8 pixels right of and below it, no control covers it, and the renderer's size, the view's
// bounds and the stereogram's shift follow it.
TEST_F(WindowTest, DrawingAreaFillsTheClientAreaBelowTheControls) {
  form->StereoBtn1Click();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::Stereogram);
  const int top = ControlsBottom(*form) + 2;
  const QSize sizes[] = {{799, 600}, {1920, 1000}, {780, 1400}, {2400, 300}, {1000, 700}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
    form->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(form->size(), size);
    const QRect area(0, top, size.width(), size.height() - top);
    EXPECT_EQ(form->Controls().Image1->geometry(), area);
    EXPECT_EQ(form->Controls().Image2->geometry(), area.translated(8, 8));
    for (const QWidget* control : ControlsAbove(*form)) {
      EXPECT_FALSE(control->geometry().intersects(area)) << control->objectName().toStdString();
    }
    EXPECT_EQ(Render().ImageWidth(), area.width());
    EXPECT_EQ(Render().ImageHeight(), area.height());
    EXPECT_EQ(Render().StereoOffset(), area.width() / 9);
    EXPECT_EQ(static_cast<Extended>(View().Window().YMin),
              static_cast<Extended>(
                  Real6(Real6(-0.005L / View().Zoom()) * static_cast<Extended>(area.height()) /
                        static_cast<Extended>(area.width()))));
    EXPECT_EQ(Picture().size(), area.size());
  }
  EXPECT_TRUE(errors.empty());
}

// A resize draws the figure once, and nothing draws it again while the window rests.
TEST_F(WindowTest, ResizeDrawsOnceAndThenRests) {
  RunEventLoopFor(50);
  for (const QSize& size : {QSize(1200, 800), QSize(900, 650)}) {
    const long before = form->FigureDrawings();
    form->resize(size);
    RunEventLoopFor(50);
    EXPECT_EQ(form->FigureDrawings() - before, 1) << size.width();
    const long rested = form->FigureDrawings();
    RunEventLoopFor(100);
    EXPECT_EQ(form->FigureDrawings(), rested);
  }
}

// The smallest window keeps every control whole, the Examples button's place included.
TEST_F(WindowTest, MinimumSizeKeepsEveryControlWhole) {
  form->resize(1, 1);
  QApplication::processEvents();
  const QSize smallest = form->size();
  EXPECT_EQ(smallest, form->minimumSize());
  const QRect client(QPoint(0, 0), smallest);
  for (const QWidget* control : ControlsAbove(*form)) {
    EXPECT_TRUE(client.contains(control->geometry())) << control->objectName().toStdString();
  }
  EXPECT_TRUE(client.contains(QRect(152, 56, 192, 17)));
  EXPECT_GE(form->Controls().Image1->height(), 1);
  EXPECT_TRUE(errors.empty());
}

// The program opens its window maximised; restored, it is at its place and shows every
// control and a drawing area of the size the figure was first drawn for.
TEST(WindowAtStart, OpensMaximisedAndRestoresToItsPlaceWithTheWholeDrawingArea) {
  TForm1 form(qobject_cast<TApplication*>(qApp));
  const int top = ControlsBottom(form) + 2;
  EXPECT_EQ(form.geometry(), QRect(46, 147, 799, top + 479));
  form.ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(form.Controls().Image1->geometry(), QRect(0, top, form.width(), form.height() - top));
  form.showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form.size(), QSize(799, top + 479));
  EXPECT_EQ(form.Controls().Image1->size(), QSize(799, 479));
}

}  // namespace
}  // namespace vornalis::testing
