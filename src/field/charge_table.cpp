#include "field/charge_table.h"

#include "core/parse_number.h"

namespace vornalis {

namespace {
// Converts the text of one cell; its error names the cell.
template <class Convert>
auto ConvertCell(int entry, int column, Convert convert) {
  try {
    return convert();
  } catch (const Error& error) {
    throw ChargeCellError(error.Text(), entry, column);
  }
}
}  // namespace

bool HasPositiveCharge(const ChargeTable& table) {
  for (int i = 1; i <= kChargeEntries; ++i) {
    if (table[i].Charge > 0) return true;
  }
  return false;
}

ChargeTable ParseChargeTable(const ChargeTexts& texts, char decimalSeparator) {
  ChargeTable table;
  for (int i = 1; i <= kChargeEntries; ++i) {
    const auto& row = texts[static_cast<std::size_t>(i - 1)];
    const auto position = [&](int column) {
      // Stored right away: a value beyond the stored range is its cell's error too.
      return ConvertCell(i, column, [&] {
        return Real6(ParseReal(row[static_cast<std::size_t>(column - 1)], decimalSeparator));
      });
    };
    ChargeEntry& entry = table[i];
    entry.Charge = ConvertCell(i, 1, [&] { return ParseInteger(row[0]); });
    entry.ChargeX = position(2);
    entry.ChargeY = position(3);
    entry.ChargeZ = position(4);
  }
  return table;
}

}  // namespace vornalis
