/*
 * Checks the window through Qt's accessibility interfaces instead of its widgets' own methods.
 * Each test starts from a widget of the form, asks Qt for its interface and compares names, roles,
 * values, geometry or actions with what the window shows. Presses are sent as accessibility
 * actions and judged by the value labels. The spin button tests share one list of buttons and
 * names, from which the names of the halves are built.
 */
#include <QAccessible>
#include <QAccessibleWidget>

#include "window_fixture.h"

// What a screen reader finds in the window: every control named, the halves of each spin
// button as buttons it can press, the charge cells read with their row and column.

namespace vornalis::testing {
namespace {

// A missing interface gives a placeholder text, so a comparison fails with a readable message
// instead of dereferencing null.
QString Name(QAccessibleInterface* iface) {
  return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class AccessibilityTest : public WindowTest {
 protected:
  static QAccessibleInterface* Of(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
  }

  // The name is both the button's accessible name and the prefix of its halves: "Zoom" leads to
  // "Zoom up" and "Zoom down".
  struct Spin {
    TSpinButton* button;
    const char* name;
  };
  std::vector<Spin> Spins() const {
    return {{form->Controls().LongitudeSpinBtn, "Longitude"},
            {form->Controls().LatitudeSpinBtn, "Latitude"},
            {form->Controls().DistanceSpinBtn, "Distance"},
            {form->Controls().ZoomSpinBtn, "Zoom"},
            {form->Controls().StereoSpinButton, "Display mode"}};
  }
};

TEST_F(AccessibilityTest, EveryControlHasAName) {
  const struct {
    QWidget* widget;
    const char* name;
    QAccessible::Role role;
  } cases[] = {
      {form->Controls().LongitudeSpinBtn, "Longitude", QAccessible::Grouping},
      {form->Controls().LatitudeSpinBtn, "Latitude", QAccessible::Grouping},
      {form->Controls().DistanceSpinBtn, "Distance", QAccessible::Grouping},
      {form->Controls().ZoomSpinBtn, "Zoom", QAccessible::Grouping},
      {form->Controls().StereoSpinButton, "Display mode", QAccessible::Grouping},
      {form->Controls().LongitudeLabel, "Longitude value", QAccessible::StaticText},
      {form->Controls().LatitudeLabel, "Latitude value", QAccessible::StaticText},
      {form->Controls().DistanceLabel, "Distance value", QAccessible::StaticText},
      {form->Controls().ZoomLabel, "Zoom value", QAccessible::StaticText},
      {form->Controls().StereoLabel, "Display mode name", QAccessible::StaticText},
      {form->Controls().StringGrid1, "Charges", QAccessible::Table},
      {form->Controls().Image1, "Field lines figure", QAccessible::Graphic},
      {form->Controls().Image2, "Field lines figure", QAccessible::Graphic},
      // Buttons are named by their captions, without the mnemonic's ampersand.
      {form->Controls().StereoBtn1, "View", QAccessible::Button},
      {form->Controls().RecalculateBtn, "Recalculate E-field", QAccessible::Button},
      {form->Controls().PanicBtn, "Panic Button", QAccessible::Button},
      {form->Controls().ExamplesBtn, "Examples", QAccessible::ButtonMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* iface = Of(c.widget);
    // An ASSERT leaves the whole test, so the cases after a control without an interface are not
    // checked; a wrong name or role lets the loop go on.
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(Name(iface), c.name);
    EXPECT_EQ(iface->role(), c.role);
  }
}

// The label's name says which parameter it belongs to, and its value is the text on show. The
// expected 0 and 10 match the longitude and distance of kDefaultView.
TEST_F(AccessibilityTest, ValueLabelsReadTheirValue) {
  EXPECT_EQ(Of(form->Controls().LongitudeLabel)->text(QAccessible::Value), "0");
  EXPECT_EQ(Of(form->Controls().DistanceLabel)->text(QAccessible::Value), "10");
  EXPECT_EQ(Of(form->Controls().StereoLabel)->text(QAccessible::Value), "Mono");
}

TEST_F(AccessibilityTest, SpinButtonHalvesAreButtonsThatPress) {
  for (const Spin& spin : Spins()) {
    SCOPED_TRACE(spin.name);
    QAccessibleInterface* iface = Of(spin.button);
    // Guards the child(0) and child(1) lookups below.
    ASSERT_EQ(iface->childCount(), 2);
    const struct {
      int index;
      QString name;
      TSpinButton::Half half;
    } halves[] = {{0, QString(spin.name) + " up", TSpinButton::Half::kUp},
                  {1, QString(spin.name) + " down", TSpinButton::Half::kDown}};
    for (const auto& h : halves) {
      QAccessibleInterface* half = iface->child(h.index);
      ASSERT_NE(half, nullptr);
      EXPECT_EQ(Name(half), h.name);
      EXPECT_EQ(half->role(), QAccessible::Button);
      // Navigation has to agree both ways: from the half up to its button, and from the button
      // back to the same index.
      EXPECT_EQ(half->parent(), iface);
      EXPECT_EQ(iface->indexOfChild(half), h.index);
      // The same interface every time, so a screen reader can hold on to it.
      EXPECT_EQ(iface->child(h.index), half);
      ASSERT_NE(half->actionInterface(), nullptr);
      EXPECT_TRUE(half->actionInterface()->actionNames().contains(
          QAccessibleActionInterface::pressAction()));
      // HalfRect is relative to the button while an accessible rectangle is in screen coordinates,
      // so the corner is mapped and the size kept.
      const QRect on = spin.button->HalfRect(h.half);
      EXPECT_EQ(half->rect(), QRect(spin.button->mapToGlobal(on.topLeft()), on.size()));
      const QPoint centre = half->rect().center();
      // The hit test takes screen coordinates as well; the centre of a half must lead back to that
      // half and not to its neighbour.
      EXPECT_EQ(iface->childAt(centre.x(), centre.y()), half);
    }
  }
}

// The cases run in one window and build on each other: "Longitude down" shows 0 because the case
// before it left 1, and "Display mode down" returns to Mono from Stereogram. Reordering them
// changes the expected texts.
TEST_F(AccessibilityTest, PressingAHalfActsLikeItsClick) {
  const struct {
    const char* half;
    QLabel* label;
    const char* shown;
  } cases[] = {
      {"Longitude up", form->Controls().LongitudeLabel, "1"},
      {"Longitude down", form->Controls().LongitudeLabel, "0"},
      {"Zoom up", form->Controls().ZoomLabel, "1.1"},
      {"Display mode up", form->Controls().StereoLabel, "Stereogram"},
      {"Display mode down", form->Controls().StereoLabel, "Mono"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.half);
    QAccessibleInterface* found = nullptr;
    // Looks the half up by its accessible name among all the spin buttons, so a renamed half
    // leaves the pointer null and stops at the check below.
    for (const Spin& spin : Spins()) {
      for (int i = 0; i < 2; ++i) {
        if (Name(Of(spin.button)->child(i)) == c.half) found = Of(spin.button)->child(i);
      }
    }
    ASSERT_NE(found, nullptr);
    found->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // No events are processed between the press and this read, so the label has to be updated
    // within doAction itself.
    EXPECT_EQ(c.label->text(), c.shown);
  }
}

// A disabled button must report its state and also refuse the action. Longitude starts at 0, so a
// press that got through would show 1.
TEST_F(AccessibilityTest, DisabledSpinButtonIgnoresPress) {
  form->Controls().LongitudeSpinBtn->setEnabled(false);
  QAccessibleInterface* up = Of(form->Controls().LongitudeSpinBtn)->child(0);
  EXPECT_TRUE(up->state().disabled);
  up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(form->Controls().LongitudeLabel->text(), "0");
}

TEST_F(AccessibilityTest, ChargeCellsReadWithTheirHeadings) {
  QAccessibleTableInterface* table = Of(form->Controls().StringGrid1)->tableInterface();
  ASSERT_NE(table, nullptr);
  // Headings count rows from 1 while the cells count from 0: row 3, column 3 is read as "4" and
  // "z". The cases cover the first and last rows, the charge column and two coordinate columns.
  const struct {
    int row, column;  // of the editable cells, from 0
    const char* rowHeading;
    const char* columnHeading;
  } cases[] = {{0, 0, "1", "charge"}, {3, 0, "4", "charge"}, {0, 1, "1", "x"}, {3, 3, "4", "z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cell " << c.row << ", " << c.column);
    QAccessibleInterface* cell = table->cellAt(c.row, c.column);
    ASSERT_NE(cell, nullptr);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    const auto rows = place->rowHeaderCells();
    const auto columns = place->columnHeaderCells();
    // Qt 6.4 makes new header cells on each call and keeps none; registering them hands
    // them to its cache, which frees them (a newer Qt returns ones it already holds).
    for (QAccessibleInterface* heading : rows + columns) QAccessible::uniqueId(heading);
    // These checks follow the registration because a failing ASSERT returns at once and would skip
    // it. They also guard the [0] accesses below.
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(columns.size(), 1);
    EXPECT_EQ(Name(rows[0]), c.rowHeading);
    EXPECT_EQ(Name(columns[0]), c.columnHeading);
  }
  // The cell's own text is the charge it holds.
  EXPECT_EQ(table->cellAt(3, 0)->text(QAccessible::Name),
            form->Controls().StringGrid1->Cells(1, 4));
}

}  // namespace
}  // namespace vornalis::testing
