/*
 * Turns a flat list of sixteen texts into the rows of a charge table, and an example's rows into
 * such a flat list, so that both sources can be handled alike.
 */
#include "cli_charges.h"

#include <stdexcept>

#include "field/charge_examples.h"

namespace vornalis::cli {

ChargeTexts ChargeTextsOf(const std::vector<std::string>& sixteenTexts) {
  ChargeTexts texts;
  // Must come before the loop, which advances text without looking for the end: 4 * 4 rows = 16.
  if (sixteenTexts.size() != 4 * texts.size()) {
    throw std::invalid_argument("a charge table takes 16 texts");
  }
  auto text = sixteenTexts.begin();
  for (auto& row : texts) {
    for (std::string& cell : row) cell = *text++;
  }
  return texts;
}

std::vector<std::string> ExampleTexts(const std::string& name) {
  const ChargeExample* example = FindChargeExample(name);
  if (example == nullptr) {
    throw std::invalid_argument("no example '" + name + "'; the examples are " +
                                ChargeExampleNames());
  }
  std::vector<std::string> texts;
  for (const auto& entry : example->Cells) texts.insert(texts.end(), entry.begin(), entry.end());
  return texts;
}

}  // namespace vornalis::cli
