#pragma once

#include <string>
#include <vector>

#include "field/charge_table.h"

namespace vornalis::cli {

/// The sixteen texts of a charge table given on the command line, entry by entry in the
/// order charge, x, y, z, as the grid's rows. Raises std::invalid_argument for another count.
ChargeTexts ChargeTextsOf(const std::vector<std::string>& sixteenTexts);

/// The sixteen texts of the example called `name`, in the same order. Raises
/// std::invalid_argument naming every example for an unknown name.
std::vector<std::string> ExampleTexts(const std::string& name);

}  // namespace vornalis::cli
