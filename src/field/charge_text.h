#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/real6.h"
#include "field/field_lines.h"

namespace vornalis {

// A charge table as read from text, before it replaces the one the field is computed from.
struct ChargeTable {
  std::array<std::int32_t, kChargeEntries + 1> Charge{};
  std::array<Real6, kChargeEntries + 1> ChargeX{}, ChargeY{}, ChargeZ{};
};

/// Texts of entry i (1..4) in the order charge, x, y, z: texts[4 * (i - 1) + k].
using ChargeTexts = std::array<std::string, 4 * kChargeEntries>;

/// Converts all sixteen texts, row by row. The first text that does not convert, or whose
/// position overflows the stored real, raises its error; nothing is half-read.
ChargeTable ParseChargeTable(const ChargeTexts& texts, char decimalSeparator = '.');

/// Replaces the field's charge table.
void StoreChargeTable(FieldLineComputation& field, const ChargeTable& table);

}  // namespace vornalis
