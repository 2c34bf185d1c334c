#include "cli_charges.h"

#include <algorithm>
#include <stdexcept>

#include "field/charge_text.h"

namespace vornalis::cli {

void LoadCharges(FieldLineComputation& field, const std::vector<std::string>& sixteenTexts) {
  ChargeTexts texts;
  if (sixteenTexts.size() != texts.size()) {
    throw std::invalid_argument("a charge table takes 16 texts");
  }
  std::copy(sixteenTexts.begin(), sixteenTexts.end(), texts.begin());
  StoreChargeTable(field, ParseChargeTable(texts));
}

}  // namespace vornalis::cli
