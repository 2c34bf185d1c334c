#include <QLabel>

#include "render/qimage_surface.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

constexpr const char* kNote = "Field lines start at positive charges: this table has none.";

class ChargeNoteTest : public WindowTest {
 protected:
  QLabel* Note() const { return form->findChild<QLabel*>(QStringLiteral("ChargeNote")); }

  /// Types the four charges into the grid's first column and recalculates.
  void Recalculate(const char* const charges[4]) {
    for (int r = 1; r <= 4; ++r) form->Controls().StringGrid1->SetCells(1, r, charges[r - 1]);
    QTest::mouseClick(form->Controls().RecalculateBtn, Qt::LeftButton);
  }

  QImage Expected() const {
    QImageSurface surface(Render().ImageWidth(), Render().ImageHeight());
    Render().EraseFigure(surface);
    Render().DrawFigure(surface);
    return surface.Image().copy();
  }
};

// The note comes with a table that has no positive charge and goes with the next that has
// one; a recalculation that fails changes nothing. The figure's picture never holds it.
TEST_F(ChargeNoteTest, SaysSoWhileTheTableHasNoPositiveCharge) {
  ASSERT_NE(Note(), nullptr);
  EXPECT_FALSE(Note()->isVisible()) << "the start-up charges have positive ones";

  const struct {
    const char* name;
    const char* charges[4];
    bool shown;
  } cases[] = {
      {"all negative", {"-1", "-1", "-2", "-1"}, true},
      {"a bad cell", {"1", "x", "1", "1"}, true},
      {"one positive", {"-1", "0", "-1", "3"}, false},
      {"all zero", {"0", "0", "0", "0"}, true},
      {"a bad cell again", {"2", "2", "2", "2.5"}, true},
      {"the start-up charges", {"1", "-1", "-1", "1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    Recalculate(c.charges);
    EXPECT_EQ(errors.empty(), std::string(c.name).find("bad") == std::string::npos);
    EXPECT_EQ(Note()->isVisible(), c.shown);
    EXPECT_EQ(Note()->text(), QString::fromUtf8(kNote));
    EXPECT_EQ(Picture(), Expected());
  }
}

// One line over the drawing area, clear of the figure's centre, in the mode's font colour.
TEST_F(ChargeNoteTest, OneLineInTheModesColourAwayFromTheCentre) {
  const char* none[4] = {"-1", "0", "0", "-1"};
  Recalculate(none);
  ASSERT_TRUE(Note()->isVisible());
  QWidget* area = form->Controls().Image1;
  const QRect placed(Note()->mapTo(area, QPoint(0, 0)), Note()->size());
  EXPECT_TRUE(area->rect().contains(placed));
  EXPECT_FALSE(placed.contains(area->rect().center()));
  EXPECT_LT(placed.height(), 2 * Note()->fontMetrics().height());
  EXPECT_GE(placed.width(), Note()->fontMetrics().horizontalAdvance(QString::fromUtf8(kNote)));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(std::string(ModeNames(Render().StereoMode())));
    EXPECT_EQ(Note()->palette().color(QPalette::WindowText), ToQColor(Render().DrawColor()));
    form->StereoBtn1Click();
  }
}

}  // namespace
}  // namespace vornalis::testing
