/*
 * Saves the shown figure to a file or copies it to the clipboard. A dialog, or a function set in
 * its place, supplies the file name, and the name's ending picks the format. Failures leave as
 * exceptions for the caller to report.
 */
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>

#include "app/figure_indicator.h"
#include "app/tform1.h"
#include "core/error.h"
#include "render/picture_writer.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
struct Choice {
  const char* filter;
  const char* suffix;
};
// The dialog's filters are built in this order, so an index into them is also an index here. The
// first entry gives the starting suffix.
constexpr Choice kChoices[] = {
    {"PNG picture, the pixels shown (*.png)", "png"},
    {"SVG drawing, sharp at any size (*.svg)", "svg"},
    {"PDF document, sharp at any size (*.pdf)", "pdf"},
};

// A name typed without an extension gets the chosen type's.
QString RunQtSaveDialog(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent, QStringLiteral("Save picture"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const Choice& choice : kChoices) filters.push_back(QString::fromUtf8(choice.filter));
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromUtf8(kChoices[0].suffix));
  // Keeps the suffix in step with the filter: choosing the SVG entry gives index 1, so a typed
  // "lines" becomes "lines.svg".
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromUtf8(kChoices[index].suffix));
  });
  dialog.setDirectory(folder);
  dialog.selectFile(QStringLiteral("field-lines"));
  // An empty name stands for a cancelled dialog, and SavePictureClick then stops without an error.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

// The clipboard reports no failure (an X selection it could not own, a Wayland compositor
// that refuses a window without focus): what it holds afterwards tells.
bool WriteSystemClipboard(const QImage& picture) {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->setImage(picture);
  const QMimeData* data = clipboard->mimeData();
  return data && data->hasImage();
}
}  // namespace

void TForm1::SavePictureClick(QObject*) {
  if (pictureFolder_.isEmpty()) {
    pictureFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  }
  const QString fileName = saveDialog_ ? saveDialog_() : RunQtSaveDialog(this, pictureFolder_);
  if (fileName.isEmpty()) return;
  // Remembered before the format check and the write, so the next dialog opens here even if this
  // save fails.
  pictureFolder_ = QFileInfo(fileName).absolutePath();
  const std::optional<PictureFormat> format = PictureFormatOf(fileName);
  if (!format) {
    throw PictureWriteError(
        fileName, QStringLiteral("the name must end in ") + QString::fromUtf8(kPictureExtensions));
  }
  PictureWriter(session_->Scene().Render()).Write(fileName, *format, ui_->Image1->Canvas().Image());
}

void TForm1::CopyPictureClick(QObject*) {
  const QImage& picture = ui_->Image1->Canvas().Image();
  // A writer that has been set replaces the system clipboard; either one returns false for a
  // failed copy.
  if (!(clipboardWriter_ ? clipboardWriter_(picture) : WriteSystemClipboard(picture))) {
    throw Error(kNotCopiedText, "The system's clipboard did not take it");
  }
  indicator_->Flash(QString::fromUtf8(kCopiedText), ui_->Image1->rect());
}

}  // namespace vornalis
