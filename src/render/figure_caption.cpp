/*
 * Builds a figure's caption as one string: the charges in table order, then the view's angles,
 * distance and zoom, and the mode's name.
 */
#include "render/figure_caption.h"

#include "view/format_general.h"

namespace vornalis {

std::string FigureCaption(const ChargeTable& charges, const ViewGeometry& view, DisplayMode mode,
                          char decimalSeparator) {
  const auto position = [&](Real6 value) {
    return FormatGeneral(value, kPositionDigits, decimalSeparator);
  };
  std::string caption;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const ChargeEntry& entry = charges[i];
    // Entries without charge are skipped, so a table of zeros gives a caption that starts at
    // "Longitude".
    if (entry.Charge == 0) continue;
    // The three trailing spaces set each charge apart from the next, and the last one from the
    // view.
    caption += std::to_string(entry.Charge) + " at (" + position(entry.ChargeX) + ", " +
               position(entry.ChargeY) + ", " + position(entry.ChargeZ) + ")   ";
  }
  caption += "Longitude " + FormatGeneral(view.Longitude(), kAngleDigits, decimalSeparator) +
             ", Latitude " + FormatGeneral(view.Latitude(), kAngleDigits, decimalSeparator) +
             ", Distance " + FormatGeneral(view.Distance(), kDistanceZoomDigits, decimalSeparator) +
             ", Zoom " + FormatGeneral(view.Zoom(), kDistanceZoomDigits, decimalSeparator) + ", " +
             std::string(ModeNames(mode));
  return caption;
}

}  // namespace vornalis
