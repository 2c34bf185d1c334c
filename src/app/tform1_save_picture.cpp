#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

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
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromUtf8(kChoices[index].suffix));
  });
  dialog.setDirectory(folder);
  dialog.selectFile(QStringLiteral("field-lines"));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}
}  // namespace

void TForm1::SavePictureClick(QObject*) {
  if (pictureFolder_.isEmpty()) {
    pictureFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  }
  const QString fileName = saveDialog_ ? saveDialog_() : RunQtSaveDialog(this, pictureFolder_);
  if (fileName.isEmpty()) return;
  pictureFolder_ = QFileInfo(fileName).absolutePath();
  const std::optional<PictureFormat> format = PictureFormatOf(fileName);
  if (!format) {
    throw PictureWriteError(
        fileName, QStringLiteral("the name must end in ") + QString::fromUtf8(kPictureExtensions));
  }
  PictureWriter(session_->Scene().Render()).Write(fileName, *format, ui_->Image1->Canvas().Image());
}

void TForm1::CopyPictureClick(QObject*) {
  QApplication::clipboard()->setImage(ui_->Image1->Canvas().Image());
}

}  // namespace vornalis
