#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/figure_indicator.h"
#include "render/qimage_surface.h"
#include "support/file_size_limit.h"
#include "support/ink_comparison.h"
#include "support/picture_files.h"
#include "window_fixture.h"

namespace vornalis::testing {
namespace {

// Saving the drawing area through the keys, with the file chosen by the test. The keys are
// pressed where the user is most likely to be: in a charge cell's editor, mid-edit.
class SavePictureTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  QStringList Files() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  void Choose(const QString& file) {
    form->SetSaveDialogRunner([this, file] {
      ++asked;
      return file;
    });
  }

  /// Opens the editor of the first charge cell; the keys then go to it.
  QLineEdit* EditCell() {
    form->Controls().StringGrid1->setFocus();
    form->Controls().StringGrid1->setCurrentCell(0, 0);
    QTest::keyClick(form->Controls().StringGrid1, Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  // What saving must leave as it was.
  struct Snapshot {
    QStringList labels;
    DisplayMode mode;
    QImage picture;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {{form->Controls().LatitudeLabel->text(), form->Controls().LongitudeLabel->text(),
             form->Controls().DistanceLabel->text(), form->Controls().ZoomLabel->text(),
             form->Controls().StereoLabel->text()},
            Render().StereoMode(),
            Picture()};
  }

  QTemporaryDir dir;
  int asked = 0;
};

// The picture as shown, in the mode and view shown: the PNG its pixels, the SVG and the PDF
// the same figure as vectors; the name may hold anything a name can, "%1" included.
TEST_F(SavePictureTest, SavesTheDrawingAreaAsShownInEachFormat) {
  form->StereoSpinButtonDownClick();
  ASSERT_EQ(Render().StereoMode(), DisplayMode::RedGreen);
  form->LongitudeSpinBtnUpClick();
  form->LatitudeSpinBtnDownClick();
  const QRgb background = ToQColor(Render().BackColor()).rgb();
  const std::vector<QRgb> inks{ToQColor(clRed).rgb(), ToQColor(clGreen).rgb()};
  for (const char* name : {"figure.png", "figure %1 %2.svg", "figure.PDF"}) {
    SCOPED_TRACE(name);
    const QString file = Path(QString::fromUtf8(name));
    Choose(file);
    ASSERT_NE(EditCell(), nullptr);
    const Snapshot before = Take();
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    asked = 0;
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Take() == before);
    const QImage shown = Picture().convertToFormat(QImage::Format_RGB32);
    if (file.endsWith(QLatin1String(".png"))) {
      EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), shown);
    } else {
      // The files are on white: the red and green lines stay, the black background goes.
      QImage onWhite = shown;
      for (int y = 0; y < onWhite.height(); ++y) {
        for (int x = 0; x < onWhite.width(); ++x) {
          if (onWhite.pixel(x, y) == background) onWhite.setPixel(x, y, qRgb(255, 255, 255));
        }
      }
      const QImage redrawn = file.endsWith(QLatin1String(".svg"))
                                 ? RenderSvgFile(file, shown.size())
                                 : RenderPdfFile(file, Path(QStringLiteral("page")));
      ExpectSameFigure(onWhite, redrawn, qRgb(255, 255, 255), inks);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

TEST_F(SavePictureTest, CancellingSavesNothing) {
  Choose(QString());
  form->setFocus();
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(Files().isEmpty());
}

// A name that is not a picture's, a place that cannot hold a file, a disk that fills up while
// writing: one message that names the file and says why, the file as it was, no temporary
// beside it, and the window as it was.
TEST_F(SavePictureTest, AFailedSaveSaysWhyAndLeavesNothing) {
  const QString notAFolder = Path(QStringLiteral("file"));
  const QString existing = Path(QStringLiteral("existing.svg"));
  for (const QString& name : {notAFolder, existing}) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as it was");
  }
  const QStringList before = Files();
  const struct {
    QString file;
    bool fullDisk;
    QString reason;  // empty: any the system gives
  } cases[] = {
      {Path(QStringLiteral("figure %1.jpg")), false,
       QStringLiteral("the name must end in .png, .svg or .pdf")},
      {Path(QStringLiteral("figure")), false,
       QStringLiteral("the name must end in .png, .svg or .pdf")},
      {notAFolder + QStringLiteral("/figure.png"), false, {}},
      {Path(QStringLiteral("missing/figure.pdf")), false, {}},
      {existing, true, QStringLiteral("File too large")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    errors.clear();
    Choose(c.file);
    ASSERT_NE(EditCell(), nullptr);
    const Snapshot shown = Take();
    {
      std::optional<FileSizeLimit> limit;
      if (c.fullDisk) limit.emplace(100);
      Press(Qt::Key_S, Qt::ControlModifier);
    }
    ASSERT_EQ(errors.size(), 1u);
    const QString start = QStringLiteral("Cannot save the picture as '") + c.file + "': ";
    EXPECT_TRUE(errors[0].startsWith(start)) << errors[0].toStdString();
    const QString reason = errors[0].mid(start.size());
    EXPECT_TRUE(c.reason.isEmpty() ? reason.size() > 1 : reason == c.reason + ".")
        << reason.toStdString();
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Take() == shown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "as it was");
}

// Copying takes Ctrl+Shift+C, so that Ctrl+C in a cell still copies the cell's text.
TEST_F(SavePictureTest, CopyPutsThePictureOnTheClipboardAndCtrlCStaysTheCells) {
  form->StereoBtn1Click();
  QLineEdit* editor = EditCell();
  ASSERT_NE(editor, nullptr);
  Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            Picture().convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(form->Indicator()->isVisible());
  EXPECT_EQ(form->Indicator()->text(), QString::fromUtf8(TForm1::kCopiedText));

  editor->selectAll();
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1"));
  EXPECT_EQ(editor->text(), QStringLiteral("1"));
}

// Copy says what happened: a note over the figure once the picture is on the clipboard, a
// message when the clipboard did not take it; the figure stays as it was either way.
TEST_F(SavePictureTest, CopySaysWhetherThePictureWasCopied) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"taken", true}, {"refused", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    errorDetails.clear();
    form->Indicator()->hide();
    QImage given;
    form->SetClipboardWriter([&](const QImage& picture) {
      given = picture;
      return c.taken;
    });
    ASSERT_NE(EditCell(), nullptr);
    const Snapshot before = Take();
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(given, before.picture);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(form->Indicator()->isVisible(), c.taken);
    if (c.taken) {
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(form->Indicator()->text(), QString::fromUtf8(TForm1::kCopiedText));
    } else {
      ASSERT_EQ(errors.size(), 1U);
      EXPECT_EQ(errors.front(), QString::fromUtf8(TForm1::kNotCopiedText) + u'.');
      EXPECT_FALSE(errorDetails.front().isEmpty());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace vornalis::testing
