#pragma once

#include <string>
#include <vector>

#include "field/field_lines.h"

namespace vornalis::cli {

/// Reads sixteen texts, entry by entry in the order charge, x, y, z, into the field's charge
/// table, with the conversions of the charge grid. Raises the conversion error of the first
/// bad text (or the overflow of a position beyond the stored range); the table is then
/// unchanged.
void LoadCharges(FieldLineComputation& field, const std::vector<std::string>& sixteenTexts);

}  // namespace vornalis::cli
