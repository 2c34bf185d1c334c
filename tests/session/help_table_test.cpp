#include "session/help_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace vornalis {
namespace {

// The README's tables of keys, mouse and touch are the help's rows, in the help's order.
TEST(HelpTable, TheReadmeListsEveryRowInOrder) {
  std::ifstream in(std::string(VORNALIS_PROJECT_DIR) + "/README.md");
  ASSERT_TRUE(in) << VORNALIS_PROJECT_DIR;
  const std::string readme{std::istreambuf_iterator<char>(in), {}};
  std::size_t at = readme.find("## Keys");
  ASSERT_NE(at, std::string::npos);
  for (const HelpSection& section : HelpSections()) {
    for (const HelpRow& row : section.rows) {
      const std::string line =
          "\n| " + std::string(row.keys) + " | " + std::string(row.does) + " |\n";
      const std::size_t found = readme.find(line, at);
      EXPECT_NE(found, std::string::npos) << section.title << ": " << row.keys;
      if (found != std::string::npos) at = found;
    }
  }
}

// The text the page reads: each section's title, then its rows parted by a tab.
TEST(HelpTable, TheTextHoldsEachSectionAndRow) {
  const std::string text(HelpText());
  for (const HelpSection& section : HelpSections()) {
    EXPECT_NE(text.find(std::string(section.title) + "\n"), std::string::npos);
    for (const HelpRow& row : section.rows) {
      EXPECT_NE(text.find(std::string(row.keys) + "\t" + std::string(row.does) + "\n"),
                std::string::npos)
          << row.keys;
    }
  }
}

}  // namespace
}  // namespace vornalis
