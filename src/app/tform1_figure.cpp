#include "app/tform1.h"
#include "ui_tform1.h"

namespace vornalis {

// The picture is drawn while the control shows no half-drawn state; if the drawing fails
// the control stays hidden until a drawing completes, and shows the window's background
// at once, as a hidden control does, not the picture from before.
void TForm1::DrawFigure() {
  ++figureDrawings_;
  ui_->Image1->SetPictureHidden(true);
  QImageSurface& canvas = ui_->Image1->Canvas();
  try {
    render_.DrawFigure(canvas);
  } catch (...) {
    ui_->Image1->RepaintPicture();
    throw;
  }
  canvas.Finish();
  ui_->Image1->SetPictureHidden(false);
  ui_->Image1->RepaintPicture();
}

void TForm1::EraseFigure() {
  render_.EraseFigure(ui_->Image1->Canvas());
}

}  // namespace vornalis
