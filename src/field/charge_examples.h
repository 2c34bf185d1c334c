#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "field/charge_table.h"

namespace vornalis {

// A ready charge table to show a class: the grid's sixteen texts, so that choosing it reads
// exactly as typing it would.
struct ChargeExample {
  /// Short, for the command line: lower case, no spaces.
  const char* Name;
  /// For the menu, in UTF-8.
  const char* Title;
  /// Entry by entry: charge, x, y, z.
  std::array<std::array<const char*, 4>, kChargeEntries> Cells;

  ChargeTexts Texts() const;
};

/// Every example, in menu order; the first is the table the program starts with.
std::span<const ChargeExample> ChargeExamples();

/// The example called `name`, or nullptr.
const ChargeExample* FindChargeExample(std::string_view name);

/// The examples' names parted by ", ", for messages and usage texts.
std::string ChargeExampleNames();

}  // namespace vornalis
