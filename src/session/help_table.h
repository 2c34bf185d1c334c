#pragma once

#include <span>
#include <string_view>

namespace vornalis {

// One line of the help: what to press or do, and what it does.
struct HelpRow {
  std::string_view keys;
  std::string_view does;
};

struct HelpSection {
  std::string_view title;
  std::span<const HelpRow> rows;
};

/// The keys, the mouse and the touch gestures, as both front ends' help lists them and the
/// README's key table gives them.
std::span<const HelpSection> HelpSections();

/// The same as plain text: a section's title on a line of its own after a blank line, then
/// its rows as "keys<TAB>does", one a line.
std::string_view HelpText();

}  // namespace vornalis
