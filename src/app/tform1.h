#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/tbutton.h"
#include "app/tform.h"
#include "app/timage.h"
#include "app/tlabel.h"
#include "app/tspin_button.h"
#include "app/tstring_grid.h"
#include "field/charge_examples.h"
#include "session/figure_session.h"

class QPrinter;
class QShortcut;

namespace Ui {
class TForm1;
}

namespace vornalis {

class FigureIndicator;
class HelpDialog;
class PresentationCorner;
class TApplication;

// Shows the print dialog for the printer; true when the user confirms.
using PrintDialogRunner = std::function<bool(QPrinter& printer)>;
// Shows the dialog that asks where to save the picture: the chosen file's name, or an empty
// text when the user cancels.
using SaveDialogRunner = std::function<QString()>;
// Puts the picture on the clipboard; false when the clipboard did not take it.
using ClipboardWriter = std::function<bool(const QImage& picture)>;

/// The main window's controls, as its description makes them.
struct TForm1Controls {
  TButton *DistanceBtn, *LongitudeBtn, *LatitudeBtn;
  TSpinButton *DistanceSpinBtn, *LongitudeSpinBtn, *LatitudeSpinBtn;
  TLabel *DistanceLabel, *LongitudeLabel, *LatitudeLabel;
  TButton* ZoomBtn;
  TSpinButton* ZoomSpinBtn;
  TLabel* ZoomLabel;
  TButton *PrintButton1, *StereoBtn1, *PanicBtn;
  TLabel* StereoLabel;
  TSpinButton* StereoSpinButton;
  TImage *Image1, *Image2;
  TStringGrid* StringGrid1;
  TButton* RecalculateBtn;
  TButton* ExamplesBtn;
  QCheckBox *AxesBox, *ArrowsBox;
  TButton *FitBtn, *HelpBtn;
  QCheckBox* DragBox;
};

// The main window. Its controls, captions, tab order and the bindings of their events to
// the handlers below come from tform1.ui.
class TForm1 : public TForm {
  Q_OBJECT

 public:
  /// Builds the window from its description; `application` receives the idle handler.
  explicit TForm1(TApplication* application);
  ~TForm1() override;

  /// Shows the window as the program opens it: maximised and active.
  void ShowAtStart();

  /// The figure and what every action does to it; the window shows what it says.
  FigureSession& Session() { return *session_; }
  const FigureSession& Session() const { return *session_; }
  TForm1Controls Controls() const;
  /// The decimal separator of the user's locale, used in the grid and the labels.
  char DecimalSeparator() const { return session_->DecimalSeparator(); }
  /// Replaces the print dialog (tests confirm or cancel without a person).
  void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
  /// Replaces the save dialog (tests choose the file without a person).
  void SetSaveDialogRunner(SaveDialogRunner runner) { saveDialog_ = std::move(runner); }
  /// Replaces the system's clipboard (tests make it refuse).
  void SetClipboardWriter(ClipboardWriter writer) { clipboardWriter_ = std::move(writer); }

  /// Draws the figure over the picture, as a paint does.
  void DrawFigure();
  /// How many figures the window has drawn so far: redundant drawing shows here.
  long FigureDrawings() const;
  /// A fresh picture in the mode's colours.
  void ChangeView(QObject* Sender = nullptr);

  /// Fills the grid with the example's texts and recalculates as the button does.
  void ExampleClick(const ChargeExample& example, QObject* Sender = nullptr);
  void AppIdle(QObject* Sender, bool& Done);
  /// Prints the figure as vectors on one page, with a caption naming the charges and the view.
  void PrintForm(QPrinter& printer);

  /// The open help, if any.
  HelpDialog* Help() const;
  /// The note over the figure of a setting just changed.
  FigureIndicator* Indicator() const { return indicator_; }
  /// The hint of how to turn the figure, shown until it is first turned.
  FigureIndicator* TurnHint() const { return hint_; }
  static constexpr const char* kTurnHintText =
      "Drag the figure to turn it, or hold a mouse button still to steer; the wheel zooms. F1 "
      "lists the keys.";
  /// The note over the figure once Copy has put the picture on the clipboard, and the
  /// message when the clipboard did not take it.
  static constexpr const char* kCopiedText = "Picture copied";
  static constexpr const char* kNotCopiedText = "The picture could not be copied";
  /// The button over the figure that brings the controls back in presentation view.
  PresentationCorner* Corner() const { return corner_; }
  /// Full screen shows the figure alone, every control hidden but the corner button.
  bool IsPresenting() const;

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

  void Image1MouseDown(QObject* Sender, int Button, int Shift, int X, int Y);
  void Image1MouseMove(QObject* Sender, int Shift, int X, int Y);
  void Image1MouseUp(QObject* Sender, int Button, int Shift, int X, int Y);
  void Image1MouseWheel(QObject* Sender, int Shift, int WheelDelta, int X, int Y);

  void RecalculateBtnClick(QObject* Sender = nullptr);
  void PrintButton1Click(QObject* Sender = nullptr);
  void PanicBtnClick(QObject* Sender = nullptr);

  /// Back to the start view with its labels, in the same mode and with the same field lines.
  void ResetViewClick(QObject* Sender = nullptr);
  /// Asks for a file and saves the drawing area in it as shown: PNG, SVG or PDF by the
  /// file's extension.
  void SavePictureClick(QObject* Sender = nullptr);
  /// The drawing area's picture to the clipboard, and a note over the figure that it is
  /// there; an error when the clipboard did not take it.
  void CopyPictureClick(QObject* Sender = nullptr);
  /// The field lines one pixel wider or thinner, within kMinLineWidth to kMaxLineWidth.
  void LineWidthUpClick(QObject* Sender = nullptr);
  void LineWidthDownClick(QObject* Sender = nullptr);
  /// Full screen on or off; leaving it returns to the window's previous state.
  void ToggleFullScreenClick(QObject* Sender = nullptr);
  void LeaveFullScreenClick(QObject* Sender = nullptr);
  /// The axes' triad and the field's arrowheads shown or hidden; the check boxes follow.
  void AxesClick(QObject* Sender = nullptr);
  void ArrowsClick(QObject* Sender = nullptr);
  /// The zoom at which the charges and their lines fill the drawing area.
  void FitClick(QObject* Sender = nullptr);
  /// The keys, the mouse and the touch gestures, in a dialog of their own.
  void HelpClick(QObject* Sender = nullptr);
  /// Whether a held button may drag the figure or only steers it; the check box follows.
  void DragTurnsClick(QObject* Sender = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  /// The window's own keys (see WindowKeys), working wherever the focus is.
  void InstallKeys();
  /// What each control does, and its keys.
  void InstallToolTips();
  /// The grid at its whole size and the drawing area below the controls, filling the rest.
  void LayOutControls();
  /// The bounding rectangle of every control but the images.
  QRect ControlsBounds() const;
  /// The smallest window that keeps every control whole, and the restored place and size.
  void SetUpWindowSize();
  /// The Examples button's menu, one entry per example.
  void InstallExamples();
  /// The note over the drawing area, in the mode's font colour, that no line can start.
  void InstallChargeNote();
  /// The check boxes' clicks, the overlays over the figure and its grab cursor.
  void InstallFigureControls();
  /// Every control hidden or shown again as full screen starts or ends, the figure laid
  /// out anew; the keys go to the window while the controls are hidden.
  void ShowPresentation(bool presenting);
  /// What changed of the mode, the line width or the zoom, briefly over the figure.
  void FlashChange(Changes changes);
  /// How to turn the figure, over it from the start until it is first turned.
  void ShowTurnHint(Changes changes);

  /// Runs one of the session's actions and shows what it changed; when it fails, shows
  /// what it may have changed on the way (the grid only where `onFailure` says so).
  void Apply(const std::function<Changes()>& action, Changes onFailure = {});
  void Show(Changes changes);
  /// The grid's texts into the session, as Recalculate reads them.
  void ReadGrid();
  /// The session's texts into the grid, under their headings.
  void FillChargeGrid();
  /// The mode's name in its label, the window in the mode's background colour.
  void ShowDisplayMode();

  std::unique_ptr<Ui::TForm1> ui_;
  // Esc leaves full screen and does nothing else, so it is only taken while full screen.
  QShortcut* leaveFullScreenKey_ = nullptr;
  std::unique_ptr<FigureSession> session_;
  TApplication* application_;
  PrintDialogRunner printDialog_;
  SaveDialogRunner saveDialog_;
  ClipboardWriter clipboardWriter_;
  QString pictureFolder_;
  QLabel* chargeNote_ = nullptr;
  // Alt+V, taken while the View button is hidden.
  QShortcut* presentingModeKey_ = nullptr;
  FigureIndicator* indicator_ = nullptr;
  FigureIndicator* hint_ = nullptr;
  bool turnHintShown_ = false;
  PresentationCorner* corner_ = nullptr;
  QPointer<HelpDialog> help_;
  // Where the focus was before the controls were hidden, given back with them.
  QPointer<QWidget> focusBeforePresenting_;
  // A drawing waits for the resizes of full screen to end.
  bool drawQueued_ = false;
};

}  // namespace vornalis
