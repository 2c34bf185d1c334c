#include "field/charge_table.h"

#include "core/parse_number.h"

namespace vornalis {

ChargeTable ParseChargeTable(const ChargeTexts& texts, char decimalSeparator) {
  ChargeTable table;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const auto& row = texts[static_cast<std::size_t>(i - 1)];
    ChargeEntry& entry = table[i];
    entry.Charge = ParseInteger(row[0]);
    entry.ChargeX = ParseReal(row[1], decimalSeparator);
    entry.ChargeY = ParseReal(row[2], decimalSeparator);
    entry.ChargeZ = ParseReal(row[3], decimalSeparator);
  }
  return table;
}

}  // namespace vornalis
