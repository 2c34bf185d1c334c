/*
 * Tests a five by five string grid whose first row and column are headings, both as an object on
 * its own and in a window under simulated keys and clicks. The grid's own calls take column then
 * row, headings included, while Qt's take row then column and count value cells from 0, so cell
 * (2, 3) is Qt's item (2, 1). Much of it concerns the open editor: a read must see text not yet
 * committed, a write must replace it, and leaving the grid must store it. Keys go to whichever
 * widget has the focus, so the window has to be active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "app/tstring_grid.h"
#include "qstring_printer.h"

namespace vornalis::testing {
namespace {

class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 150);
    grid = new TStringGrid(&window);
    // Slightly smaller than the 255 by 105 pixels the cells take, so both scroll bars are needed.
    grid->setGeometry(10, 10, 249, 97);
    next = new QPushButton(QStringLiteral("next"), &window);
    next->setGeometry(10, 120, 60, 20);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        // Each cell holds its own column and row, as in 2.3, so a misplaced read or write shows at
        // once. The corner stays empty.
        if (c != 0 || r != 0) grid->SetCells(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
      }
    }
    QApplication::processEvents();
  }

  // Keys go where the application routes them: to the grid or to its open editor.
  static void Type(const QString& text) {
    for (QChar ch : text) {
      // Looked up again for each character, because the first one opens an editor that takes the
      // focus from the grid.
      QWidget* target = QApplication::focusWidget();
      ASSERT_NE(target, nullptr);
      QTest::keyClick(target, ch.toLatin1());
    }
  }
  static void Press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    // The editor commits on Return through the event queue.
    QApplication::processEvents();
  }

  // Clicks value cell (c, r), c and r from 1, scrolled into view.
  void ClickCell(int c, int r) {
    // Scrolling comes first: the rectangle is in viewport coordinates and could lie outside the
    // visible part otherwise.
    const QModelIndex index = grid->model()->index(r - 1, c - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(index).center());
  }

  // Qt returns an open editor as the index widget of its cell, so null means that the current cell
  // is not being edited.
  bool Editing() const { return grid->indexWidget(grid->currentIndex()) != nullptr; }

  QWidget window;
  TStringGrid* grid = nullptr;
  QPushButton* next = nullptr;
};

TEST(StringGrid, StartsEmpty) {
  TStringGrid grid;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.Cells(c, r), QString()) << c << "," << r;
  }
}

TEST(StringGrid, CellsRoundTripForEveryCellCornerIncluded) {
  TStringGrid grid;
  // All 25 cells are written before any is read, so a write that lands in another cell is caught.
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) grid.SetCells(c, r, QStringLiteral("c%1 r%2").arg(c).arg(r));
  }
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(grid.Cells(c, r), QStringLiteral("c%1 r%2").arg(c).arg(r)) << c << "," << r;
    }
  }
  // Column first: heading row 0 is the horizontal header, heading column 0 the vertical one.
  EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), "c1 r0");
  EXPECT_EQ(grid.verticalHeaderItem(0)->text(), "c0 r1");
  EXPECT_EQ(grid.item(0, 1)->text(), "c2 r1");
}

TEST_F(StringGridTest, CellsAreFiftyByTwentyWithALineAndTheBoxScrolls) {
  const int pitch_x = TStringGrid::kCellWidth + TStringGrid::kLineWidth;
  const int pitch_y = TStringGrid::kCellHeight + TStringGrid::kLineWidth;
  EXPECT_EQ(grid->verticalHeader()->width(), pitch_x);
  EXPECT_EQ(grid->horizontalHeader()->height(), pitch_y);
  int width = grid->verticalHeader()->width();
  int height = grid->horizontalHeader()->height();
  // Adds the four value columns and rows to the headings: 5 * 51 is 255 and 5 * 21 is 105.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(grid->columnWidth(i), pitch_x);
    EXPECT_EQ(grid->rowHeight(i), pitch_y);
    width += grid->columnWidth(i);
    height += grid->rowHeight(i);
  }
  EXPECT_EQ(width, 255);
  EXPECT_EQ(height, 105);
  EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible());

  // The heading row stays in place while the rows scroll under it.
  const int header_y = grid->horizontalHeader()->geometry().y();
  // Row 4 is partly out of view at first, so clicking it makes the grid scroll.
  ClickCell(1, 4);
  EXPECT_GT(grid->verticalScrollBar()->value(), 0);
  EXPECT_EQ(grid->horizontalHeader()->geometry().y(), header_y);
}

TEST_F(StringGridTest, FixedCellsAreDrawnInTheButtonFace) {
  const QImage image = grid->grab().toImage();
  const QColor face = grid->palette().color(QPalette::Button);
  // The grabbed image includes the frame, so the cells start one frame width in. One cell further
  // is 51 pixels across or 21 down.
  const QPoint corner(grid->frameWidth(), grid->frameWidth());
  // Just inside the corner, the first heading of row 0 and that of column 0.
  for (QPoint at :
       {corner + QPoint(40, 3), corner + QPoint(51 + 40, 3), corner + QPoint(40, 21 + 3)}) {
    EXPECT_EQ(image.pixelColor(at), face) << at.x() << "," << at.y();
  }
}

TEST_F(StringGridTest, HeadingsAreNotEditable) {
  struct Case {
    QWidget* target;
    QPoint at;
  };
  // The corner belongs to neither header, so its rectangle is put together from the position and
  // size of both.
  const QRect corner(grid->verticalHeader()->geometry().x(),
                     grid->horizontalHeader()->geometry().y(), grid->verticalHeader()->width(),
                     grid->horizontalHeader()->height());
  const Case cases[] = {
      {grid->horizontalHeader(), {25, 10}},
      {grid->horizontalHeader(), {51 + 25, 10}},
      {grid->verticalHeader(), {25, 10}},
      {grid->verticalHeader(), {25, 21 + 10}},
      {grid, corner.center()},
  };
  for (const Case& c : cases) {
    QTest::mouseDClick(c.target, Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_FALSE(Editing()) << c.at.x() << "," << c.at.y();
    // After each double click both ways of starting an edit by key are tried: F2, then typing.
    // Escape closes what F2 may have opened, so that the 9 starts a new edit.
    Press(Qt::Key_F2);
    Press(Qt::Key_Escape);
    Type(QStringLiteral("9"));
    Press(Qt::Key_Return);
  }
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(grid->Cells(i, 0), QStringLiteral("%1.0").arg(i));
    EXPECT_EQ(grid->Cells(0, i), QStringLiteral("0.%1").arg(i));
  }
  EXPECT_EQ(grid->Cells(0, 0), QString());
  // Whatever the keys did, they went to value cells, never to a heading.
  EXPECT_GE(grid->currentRow(), 0);
  EXPECT_GE(grid->currentColumn(), 0);
}

TEST_F(StringGridTest, TypingReplacesAValueCellInPlace) {
  struct Case {
    int c;
    int r;
    const char* typed;
  };
  // The grid takes text as it is and judges no numbers: 0,5 and 1e3 are stored as typed.
  const Case cases[] = {{1, 1, "-1"}, {4, 4, "2.25"}, {2, 3, "1e3"}, {4, 1, "0,5"}};
  for (const Case& c : cases) {
    ClickCell(c.c, c.r);
    // The first character opens the editor and replaces the old text, so cell (1, 1) ends as -1
    // and not as 1.1 with something added.
    Type(QString::fromLatin1(c.typed));
    EXPECT_TRUE(Editing());
    Press(Qt::Key_Return);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(grid->Cells(c.c, c.r), QString::fromLatin1(c.typed));
    EXPECT_EQ(grid->item(c.r - 1, c.c - 1)->text(), QString::fromLatin1(c.typed));
  }
}

// Delete empties the current cell and nothing else; in the open editor it stays the key that
// deletes the character after the cursor.
TEST_F(StringGridTest, DeleteClearsTheCurrentCellButEditsInTheEditor) {
  ClickCell(2, 3);
  Press(Qt::Key_Delete);
  EXPECT_FALSE(Editing());
  EXPECT_EQ(grid->Cells(2, 3), "");
  EXPECT_EQ(grid->Cells(3, 3), "3.3");
  EXPECT_EQ(grid->Cells(2, 2), "2.2");
  EXPECT_EQ(grid->Cells(0, 3), "0.3") << "the heading stays";
  Press(Qt::Key_Delete);  // an empty cell stays empty
  EXPECT_EQ(grid->Cells(2, 3), "");

  ClickCell(4, 1);
  // F2 opens the editor with the old text kept. Home puts the cursor before 4.1, so Delete takes
  // the 4 and leaves .1, which is readable even before Return.
  Press(Qt::Key_F2);
  ASSERT_TRUE(Editing());
  Press(Qt::Key_Home);
  Press(Qt::Key_Delete);
  EXPECT_TRUE(Editing());
  EXPECT_EQ(grid->Cells(4, 1), ".1");
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(4, 1), ".1");
}

TEST_F(StringGridTest, ArrowKeysMoveAmongValueCellsOnly) {
  ClickCell(1, 1);
  // Already in the first value cell, so neither key may move into a heading, and the 5 must land
  // in (1, 1).
  Press(Qt::Key_Left);
  Press(Qt::Key_Up);
  Type(QStringLiteral("5"));
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(1, 1), "5");
  // Three steps each way reach (4, 4). The other two show that the selection stops at the edge and
  // does not wrap round.
  for (int i = 0; i < 5; ++i) {
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
  }
  Type(QStringLiteral("6"));
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(4, 4), "6");
}

TEST_F(StringGridTest, AnEditInProgressIsReadAndCommitted) {
  ClickCell(2, 2);
  Type(QStringLiteral("7.5"));
  ASSERT_TRUE(Editing());
  // The user typed and never left the cell: reading sees what is typed.
  EXPECT_EQ(grid->Cells(2, 2), "7.5");
  // Only the edited cell reads from the editor; its neighbour still gives the stored text.
  EXPECT_EQ(grid->Cells(2, 3), "2.3");

  grid->CommitEdit();
  EXPECT_FALSE(Editing());
  // Qt's item is read directly here, which shows that the text was really stored and not just seen
  // through the editor.
  EXPECT_EQ(grid->item(1, 1)->text(), "7.5");
  EXPECT_EQ(grid->Cells(2, 2), "7.5");
  grid->CommitEdit();  // nothing open: no effect
  EXPECT_EQ(grid->Cells(2, 2), "7.5");
}

TEST_F(StringGridTest, AccessKeyOfAButtonReadsWhatIsBeingTyped) {
  // An access key clicks its button without taking the focus from the editor.
  next->setText(QStringLiteral("&Read"));
  QString read;
  // Reads at the moment of the click, while the editor may still be open.
  QObject::connect(next, &QPushButton::clicked, [&] { read = grid->Cells(4, 3); });
  ClickCell(4, 3);
  Type(QStringLiteral("-2"));
  // Sent to the window rather than to a widget, so that it goes through shortcut handling as a
  // real key would. The click may come later, hence the wait of up to two seconds.
  QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !read.isEmpty(); }, 2000));
  EXPECT_EQ(read, "-2");
}

TEST_F(StringGridTest, WritingTheEditedCellReplacesTheTypedText) {
  ClickCell(3, 1);
  Type(QStringLiteral("abc"));
  ASSERT_TRUE(Editing());
  grid->SetCells(3, 1, QStringLiteral("0.5"));
  EXPECT_EQ(grid->Cells(3, 1), "0.5");
  // Committing after the write must not bring back the abc that was typed.
  grid->CommitEdit();
  EXPECT_EQ(grid->Cells(3, 1), "0.5");
}

TEST_F(StringGridTest, LeavingTheGridCommitsTheEdit) {
  ClickCell(1, 2);
  Type(QStringLiteral("3"));
  ASSERT_TRUE(Editing());
  // Tab is pressed inside the editor: it has to store the text and leave the grid in one step, not
  // go on to the next cell.
  Press(Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  EXPECT_FALSE(Editing());
  EXPECT_EQ(grid->item(1, 0)->text(), "3");
}

// The same with no editor open. A Qt table would by default move to the next cell on Tab.
TEST_F(StringGridTest, TabLeavesTheGrid) {
  ClickCell(1, 1);
  Press(Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
}

TEST_F(StringGridTest, SelectsARange) {
  ClickCell(1, 1);
  // Row 2, column 1 in Qt's count is cell (2, 3), so the range from (1, 1) is 3 rows by 2 columns.
  const QModelIndex far = grid->model()->index(2, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    grid->visualRect(far).center());
  const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
  ASSERT_EQ(ranges.size(), 1);
  EXPECT_EQ(ranges[0].rowCount(), 3);
  EXPECT_EQ(ranges[0].columnCount(), 2);
}

}  // namespace
}  // namespace vornalis::testing
