#include "app/tform1.h"

namespace vornalis {

// The picture is drawn while the control shows no half-drawn state; if the drawing fails
// the control stays hidden until a drawing completes, and shows the window's background
// at once, as a hidden control does, not the picture from before.
void TForm1::DrawFigure() {
  ++figureDrawings_;
  Image1->SetPictureHidden(true);
  QImageSurface& canvas = Image1->Canvas();
  try {
    render_.DrawFigure(canvas);
  } catch (...) {
    Image1->RepaintPicture();
    throw;
  }
  canvas.Finish();
  Image1->SetPictureHidden(false);
  Image1->RepaintPicture();
}

void TForm1::EraseFigure() {
  render_.EraseFigure(Image1->Canvas());
}

}  // namespace vornalis
