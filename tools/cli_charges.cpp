#include "cli_charges.h"

#include <stdexcept>

namespace vornalis::cli {

ChargeTexts ChargeTextsOf(const std::vector<std::string>& sixteenTexts) {
  ChargeTexts texts;
  if (sixteenTexts.size() != 4 * texts.size()) {
    throw std::invalid_argument("a charge table takes 16 texts");
  }
  auto text = sixteenTexts.begin();
  for (auto& row : texts) {
    for (std::string& cell : row) cell = *text++;
  }
  return texts;
}

}  // namespace vornalis::cli
