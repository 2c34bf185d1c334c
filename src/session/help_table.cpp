/*
 * Holds the help as constant tables and serves it in two forms: as sections whose rows a caller
 * can lay out itself, and as one plain text. Both come from the same section list, so a changed
 * row shows up in each.
 */
#include "session/help_table.h"

#include <array>
#include <string>

namespace vornalis {

namespace {
// The array's length follows from its rows, so one can be added without touching a count.
constexpr std::array kKeys{
    HelpRow{"Alt+Right, Alt+Left", "turn: longitude one degree up, down"},
    HelpRow{"Alt+Up, Alt+Down", "tilt: latitude one degree up, down"},
    HelpRow{"Alt+PgUp, Alt+PgDown", "move the eye farther, nearer"},
    HelpRow{"Ctrl++ (or Ctrl+=), Ctrl+-", "zoom in, out"},
    HelpRow{"Ctrl+0", "back to the start view (the mode and the field lines stay)"},
    HelpRow{"Alt+F", "Fit: zoom so that the charges and their lines fill the figure"},
    HelpRow{"Alt+X, Alt+W", "show or hide the axes, the field's arrowheads"},
    HelpRow{"Alt+J", "Drag turns: on, a drag turns the figure; off, a held pointer only steers"},
    HelpRow{"Ctrl+Shift+Up, Ctrl+Shift+Down", "lines one pixel wider, narrower (1 to 3 pixels)"},
    HelpRow{"Ctrl+S, Ctrl+Shift+C", "save the picture, copy it"},
    HelpRow{"F11, Esc", "the figure alone on the whole screen, and back; Esc only leaves it"},
    HelpRow{"Alt+V, Alt+P, Alt+R, Alt+E", "View, Print, Recalculate E-field, Examples"},
    HelpRow{"F1", "the help: these keys, the mouse and the touch gestures"},
    HelpRow{"Delete", "empty the current charge cell (while editing it: delete a character)"},
};

constexpr std::array kMouse{
    HelpRow{"drag on the figure", "turn it with the pointer: a degree per two pixels"},
    HelpRow{"hold a button still on the figure",
            "steer it: the pointer's place decides the direction, like a joystick"},
    HelpRow{"click on the figure", "one step, as a still hold's first"},
    HelpRow{"wheel over the figure", "zoom in (away from you), out (towards you)"},
};

constexpr std::array kTouch{
    HelpRow{"drag a finger on the figure", "turn it, as a mouse drag does"},
    HelpRow{"hold a finger still on the figure", "steer it, as a held mouse button does"},
    HelpRow{"pinch", "zoom a step each time the fingers' distance grows or shrinks by a quarter"},
};

// The sections hold spans of the arrays above, not copies; those arrays live as long as the
// program, which keeps the spans valid. The order here is the order of the text.
constexpr std::array kSections{
    HelpSection{"Keys", kKeys},
    HelpSection{"Mouse", kMouse},
    HelpSection{"Touch", kTouch},
};

std::string MakeText() {
  std::string text;
  for (const HelpSection& section : kSections) {
    // The text is still empty at the first title, so the blank line only separates sections.
    if (!text.empty()) text += '\n';
    text.append(section.title).append("\n");
    for (const HelpRow& row : section.rows)
      text.append(row.keys).append("\t").append(row.does) += '\n';
  }
  return text;
}
}  // namespace

std::span<const HelpSection> HelpSections() {
  return kSections;
}

std::string_view HelpText() {
  // Built on the first call and kept to the program's end, so the returned view stays valid.
  static const std::string text = MakeText();
  return text;
}

}  // namespace vornalis
