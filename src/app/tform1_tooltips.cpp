/*
 * Builds the tooltips of the window's controls. Key names mostly come from WindowKeys, which
 * InstallKeys also asks for the shortcuts themselves. The four view parameters share one
 * description each, from which the texts for caption button and spin button are composed; the
 * other controls get their texts one by one.
 */
#include "app/tform1.h"
#include "app/window_keys.h"
#include "ui_tform1.h"

namespace vornalis {

namespace {
using C = WindowCommand;

// Overloaded for commands and view steps, so the texts below name either kind in the same way.
QString Keys(C command) {
  return WindowKeys::TextOf(command);
}

QString Keys(ViewStep step) {
  return WindowKeys::TextOf(step);
}

// A view parameter: what it does, then what each half of its spin button does and its key.
struct Parameter {
  // A whole sentence with its full stop, since Caption and Spin both start a new line straight
  // after it.
  QString what;
  // A phrase without a capital or full stop, because Spin puts it after "Upper half: " and before
  // the key in brackets.
  QString up;
  ViewStep upKey;
  QString down;
  ViewStep downKey;

  // Gives two lines: the sentence, then both keys with the upper half's first.
  QString Caption() const {
    return what + QStringLiteral("\nKeys: ") + Keys(upKey) + ", " + Keys(downKey);
  }
  // Gives three lines. For longitude the second reads "Upper half: longitude one degree up",
  // followed by the key in brackets and a full stop.
  QString Spin() const {
    return what + QStringLiteral("\nUpper half: ") + up + " (" + Keys(upKey) +
           QStringLiteral(").\nLower half: ") + down + " (" + Keys(downKey) + ").";
  }
};
}  // namespace

void TForm1::InstallToolTips() {
  const Parameter longitude{QStringLiteral("Turn the figure about the vertical axis."),
                            QStringLiteral("longitude one degree up"), ViewStep::kLongitudeUp,
                            QStringLiteral("one degree down"), ViewStep::kLongitudeDown};
  const Parameter latitude{QStringLiteral("Tilt the figure towards or away from you."),
                           QStringLiteral("latitude one degree up"), ViewStep::kLatitudeUp,
                           QStringLiteral("one degree down"), ViewStep::kLatitudeDown};
  // Up means a larger distance, so the upper half reads "farther", whereas for zoom it reads "zoom
  // in".
  const Parameter distance{QStringLiteral("Move the eye nearer to the figure or farther away."),
                           QStringLiteral("farther"), ViewStep::kDistanceUp,
                           QStringLiteral("nearer"), ViewStep::kDistanceDown};
  const Parameter zoom{QStringLiteral("Enlarge or shrink the picture; the mouse wheel over the "
                                      "figure does the same."),
                       QStringLiteral("zoom in"), ViewStep::kZoomUp, QStringLiteral("zoom out"),
                       ViewStep::kZoomDown};
  // One row per view parameter, tying its three widgets to their texts. A new parameter needs a
  // description above and a row here.
  const struct {
    QWidget* caption;
    QWidget* label;
    QWidget* spin;
    // Refers to the local descriptions above, so the table must not outlive this function.
    const Parameter& parameter;
    const char* value;
  } parameters[] = {
      {ui_->LongitudeBtn, ui_->LongitudeLabel, ui_->LongitudeSpinBtn, longitude,
       "Longitude of the eye, in degrees"},
      {ui_->LatitudeBtn, ui_->LatitudeLabel, ui_->LatitudeSpinBtn, latitude,
       "Latitude of the eye, in degrees"},
      {ui_->DistanceBtn, ui_->DistanceLabel, ui_->DistanceSpinBtn, distance,
       "Distance of the eye from the origin"},
      {ui_->ZoomBtn, ui_->ZoomLabel, ui_->ZoomSpinBtn, zoom, "Zoom factor"},
  };
  for (const auto& p : parameters) {
    p.caption->setToolTip(p.parameter.Caption());
    // The label shows only a number, so its tip says what the number measures and leaves the keys
    // to the other two widgets.
    p.label->setToolTip(QString::fromUtf8(p.value));
    p.spin->setToolTip(p.parameter.Spin());
  }

  // Alt+V is plain text here, as are Alt+P, Alt+R and Alt+E below, so a change to those keys must
  // be repeated in these strings. The line width keys are looked up.
  ui_->StereoBtn1->setToolTip(
      QStringLiteral("Next display mode: Mono, then Stereogram, then Red/Green (Alt+V)\n"
                     "Line width for projectors, 1 to 3 pixels: ") +
      Keys(C::kLineWidthUp) + QStringLiteral(" wider, ") + Keys(C::kLineWidthDown) +
      QStringLiteral(" thinner"));
  ui_->StereoLabel->setToolTip(
      QStringLiteral("Display mode: Mono, Stereogram (two pictures side by side) or Red/Green "
                     "(for glasses with a red and a green glass)"));
  ui_->StereoSpinButton->setToolTip(
      QStringLiteral("Display mode.\nUpper half: next mode, as View does (Alt+V).\n"
                     "Lower half: the mode before."));
  ui_->PanicBtn->setToolTip(QStringLiteral("Close the program at once"));
  // The keys for saving and copying are named here, beside printing, as the other ways to take the
  // picture out of the program.
  ui_->PrintButton1->setToolTip(QStringLiteral("Print the window (Alt+P).\n") +
                                Keys(C::kSavePicture) +
                                QStringLiteral(" saves the picture (PNG, SVG or PDF); ") +
                                Keys(C::kCopyPicture) + QStringLiteral(" copies it."));
  ui_->RecalculateBtn->setToolTip(
      QStringLiteral("Trace the field lines of the charges in the grid and draw them in the same "
                     "view and mode (Alt+R)"));
  ui_->ExamplesBtn->setToolTip(
      QStringLiteral("Fill the grid with a ready set of charges and draw its field lines in the "
                     "same view and mode (Alt+E)"));
  // States the rules for a row that a user cannot read off the grid itself, such as a zero charge
  // leaving its row out.
  ui_->StringGrid1->setToolTip(
      QStringLiteral("The charges: per row a whole-number charge and its x, y, z position; a "
                     "charge of 0 leaves the row out.\nType into a cell to replace its text, or "
                     "press F2 to change it; Enter keeps it.\nRecalculate E-field (Alt+R) draws "
                     "them."));

  ui_->AxesBox->setToolTip(QStringLiteral("Show or hide the x, y and z axes in the figure's "
                                          "corner (") +
                           Keys(C::kToggleAxes) + QStringLiteral(")"));
  ui_->ArrowsBox->setToolTip(
      QStringLiteral("Show or hide the arrowheads that point along the field (") +
      Keys(C::kToggleArrowheads) + QStringLiteral(")"));
  ui_->DragBox->setToolTip(
      QStringLiteral("Checked, dragging the figure turns it with the pointer and a button held "
                     "still steers it; unchecked, a held button only steers, like a joystick (") +
      Keys(C::kToggleDragTurns) + QStringLiteral(")"));
  // Fit also has a key, bound in InstallKeys to the same FitClick handler.
  ui_->FitBtn->setToolTip(
      QStringLiteral("Zoom so that the charges and their lines fill the figure (") + Keys(C::kFit) +
      QStringLiteral(")"));
  ui_->HelpBtn->setToolTip(QStringLiteral("The keys, the mouse and the touch gestures (") +
                           Keys(C::kHelp) + QStringLiteral(")"));

  // One line: a longer text would cover the figure in front of a class. The keys are in the
  // other controls' tooltips and in the manual.
  const QString figure = QStringLiteral("Drag to turn, hold still to steer; the wheel zooms; ") +
                         Keys(C::kResetView) + QStringLiteral(" the start view");
  // Image2 is shifted right and down from Image1, which leaves a strip of Image1 uncovered at the
  // left and top. Both get the same text, so the tip does not depend on which one the pointer
  // meets.
  ui_->Image1->setToolTip(figure);
  ui_->Image2->setToolTip(figure);
}

}  // namespace vornalis
