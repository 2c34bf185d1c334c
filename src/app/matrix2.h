#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/form.h"
#include "field/field_lines.h"
#include "render/renderer.h"
#include "ui_matrix2.h"
#include "view/view_geometry.h"

class QPrinter;

namespace vornalis {

class TApplication;

// Where the pointer was last seen on an image, and whether a mouse button is held there.
struct MouseState {
  std::int32_t MouseX = 0;
  std::int32_t MouseY = 0;
  bool MouseHeld = false;
};

// All state of the main window's module, one instance per running program: charges and
// field lines, the view chain, the display state and drawing-area size, the mouse.
struct Matrix2 {
  FieldLineComputation Field;
  ViewGeometry View;
  Renderer Render{View, Field};
  MouseState Mouse;
};

// Shows the print dialog for the printer; true when the user confirms.
using PrintDialogRunner = std::function<bool(QPrinter& printer)>;

// The main window. Its controls, captions, tab order and the bindings of their events to
// the handlers below come from matrix2.ui.
class TForm1 : public TForm, public Ui::TForm1 {
  Q_OBJECT

 public:
  /// Builds the window from its description; `application` receives the idle handler.
  TForm1(Matrix2& state, TApplication* application);
  ~TForm1() override;

  Matrix2& State() { return state_; }
  /// The decimal separator of the user's locale, used in the grid and the labels.
  char DecimalSeparator() const { return decimalSeparator_; }
  /// Replaces the print dialog (tests confirm or cancel without a person).
  void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

  // View changes: rebuild what depends on the parameter, show it, compose.
  void OnLongitudeChanged(QObject* Sender = nullptr);
  void OnLatitudeChanged(QObject* Sender = nullptr);
  void OnDistanceChanged(QObject* Sender = nullptr);
  void OnProjectionPlaneChanged(QObject* Sender = nullptr);
  void OnZoomChanged(QObject* Sender = nullptr);

  // Drawing.
  void Figure();
  void DrawFigure();
  void EraseFigure();
  void ChangeView(QObject* Sender = nullptr);

  void FillChargeGrid();
  void SpinTheDamnThing(QObject* Sender, int X, int Y);
  void AppIdle(QObject* Sender, bool& Done);
  /// Prints the window's client area as one page on the printer.
  void PrintForm(QPrinter& printer);

 public slots:
  void FormActivate(QObject* Sender = nullptr);
  void FormResize(QObject* Sender = nullptr);
  void FormPaint(QObject* Sender = nullptr);
  void FormDestroy(QObject* Sender = nullptr);

  void LongitudeSpinBtnUpClick(QObject* Sender = nullptr);
  void LongitudeSpinBtnDownClick(QObject* Sender = nullptr);
  void LatitudeSpinBtnUpClick(QObject* Sender = nullptr);
  void LatitudeSpinBtnDownClick(QObject* Sender = nullptr);
  void DistanceSpinBtnUpClick(QObject* Sender = nullptr);
  void DistanceSpinBtnDownClick(QObject* Sender = nullptr);
  void ZoomSpinBtnUpClick(QObject* Sender = nullptr);
  void ZoomSpinBtnDownClick(QObject* Sender = nullptr);

  void StereoBtn1Click(QObject* Sender = nullptr);
  void StereoSpinButtonDownClick(QObject* Sender = nullptr);
  void SpinButton1UpClick(QObject* Sender = nullptr);
  void SpinButton1DownClick(QObject* Sender = nullptr);

  void Image1MouseDown(QObject* Sender, int Button, int Shift, int X, int Y);
  void Image1MouseMove(QObject* Sender, int Shift, int X, int Y);
  void Image1MouseUp(QObject* Sender, int Button, int Shift, int X, int Y);

  void RecalculateBtnClick(QObject* Sender = nullptr);
  void PrintButton1Click(QObject* Sender = nullptr);
  void PrintLabelClick(QObject* Sender = nullptr);
  void PanicBtnClick(QObject* Sender = nullptr);

 private:
  template <class Step>
  void StepView(Step step, void (TForm1::*changed)(QObject*), QObject* sender);
  void ShowModeName();

  Matrix2& state_;
  FieldLineComputation& field_;
  ViewGeometry& view_;
  Renderer& render_;
  MouseState& mouse_;
  TApplication* application_;
  char decimalSeparator_ = '.';
  PrintDialogRunner printDialog_;
};

}  // namespace vornalis
