#include "field/charge_examples.h"

namespace vornalis {

namespace {
// Each fits the start view's drawing area with room to spare, and traces without error. At the
// start view +x points to the left, so a positive charge at x = 1 is drawn left of the
// centre and a pair reads from left to right as listed.
constexpr ChargeExample kExamples[] = {
    {"start-up",
     "Start-up charges",
     {{{"1", "1", "0", "0"},
       {"-1", "0", "-1", "0"},
       {"-1", "0", "1", "0"},
       {"1", "-1", "0", "0"}}}},
    {"dipole",
     "Dipole",
     {{{"1", "1", "0", "0"}, {"-1", "-1", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}}},
    {"like",
     "Two like charges",
     {{{"1", "1", "0", "0"}, {"1", "-1", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}}},
    {"quadrupole",
     "Quadrupole",
     {{{"1", "1", "1", "0"},
       {"-1", "-1", "1", "0"},
       {"1", "-1", "-1", "0"},
       {"-1", "1", "-1", "0"}}}},
    {"single",
     "Single positive charge",
     {{{"1", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}}},
    {"plus2-minus1",
     "+2 and \u2212"
     "1",
     {{{"2", "1", "0", "0"}, {"-1", "-1", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}}},
};
}  // namespace

ChargeTexts ChargeExample::Texts() const {
  ChargeTexts texts;
  for (std::size_t entry = 0; entry < texts.size(); ++entry) {
    for (std::size_t column = 0; column < texts[entry].size(); ++column) {
      texts[entry][column] = Cells[entry][column];
    }
  }
  return texts;
}

std::span<const ChargeExample> ChargeExamples() {
  return kExamples;
}

const ChargeExample* FindChargeExample(std::string_view name) {
  for (const ChargeExample& example : kExamples) {
    if (name == example.Name) return &example;
  }
  return nullptr;
}

std::string ChargeExampleNames() {
  std::string names;
  for (const ChargeExample& example : kExamples) {
    if (!names.empty()) names += ", ";
    names += example.Name;
  }
  return names;
}

}  // namespace vornalis
