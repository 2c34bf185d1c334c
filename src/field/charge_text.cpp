/*
 * Converts the grid's texts into a separate table, which a second call copies into the field, so a
 * text that throws leaves the field's charges unchanged.
 */
#include "field/charge_text.h"

#include "core/parse_number.h"

namespace vornalis {

ChargeTable ParseChargeTable(const ChargeTexts& texts, char decimalSeparator) {
  ChargeTable table;
  for (int i = 1; i <= kChargeEntries; ++i) {
    // Entries count from 1, texts from 0: entry 3 starts at texts[8].
    const std::string* row = &texts[static_cast<std::size_t>(4 * (i - 1))];
    table.Charge[i] = ParseInteger(row[0]);
    table.ChargeX[i] = ParseReal(row[1], decimalSeparator);
    table.ChargeY[i] = ParseReal(row[2], decimalSeparator);
    table.ChargeZ[i] = ParseReal(row[3], decimalSeparator);
  }
  return table;
}

void StoreChargeTable(FieldLineComputation& field, const ChargeTable& table) {
  field.Charge = table.Charge;
  field.ChargeX = table.ChargeX;
  field.ChargeY = table.ChargeY;
  field.ChargeZ = table.ChargeZ;
}

}  // namespace vornalis
