/*
 * Runs the command-line program through a shell and checks the exit code and output of its
 * segments command. The default figure is compared with one computed in this process; other runs
 * pass charge tables as text. Errors in the values or the computation give exit code 1 and one
 * line on standard output, while a wrong number of values gives 2 and a usage text on standard
 * error.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/parse_number.h"
#include "field_support.h"

namespace vornalis {
namespace {

struct CliRun {
  // Stays -1 when the pipe cannot be opened, and is -1 again if the shell does not exit normally.
  int exitCode = -1;
  std::vector<std::string> lines;
};

// Runs vornalis-cli with the arguments (one shell word each) and collects its output lines.
CliRun Cli(const std::string& args, const char* redirect = "2>/dev/null") {
  const std::string command =
      std::string(VORNALIS_CLI_EMULATOR) + " '" + VORNALIS_CLI + "' " + args + " " + redirect;
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // Called once the output is read to its end; it waits for the child and returns its wait status.
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

TEST(CliSegments, DefaultSetPrintsTheStoreExactly) {
  const CliRun run = Cli("segments");
  ASSERT_EQ(run.exitCode, 0);
  auto field = std::make_unique<FieldLineComputation>();
  field->PrepareFieldLines(true);
  ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(field->SegmentCount()) + 1);
  EXPECT_EQ(run.lines[0], "count 752");
  for (int i = 1; i <= field->SegmentCount(); ++i) {
    std::istringstream in(run.lines[static_cast<std::size_t>(i)]);
    int index = 0;
    std::string words[6];
    in >> index >> words[0] >> words[1] >> words[2] >> words[3] >> words[4] >> words[5];
    ASSERT_EQ(index, i);
    // Seventeen digits bring back the stored value exactly.
    const Segment& s = field->Segments(i);
    const Extended stored[6] = {s.Start.x, s.Start.y, s.Start.z, s.End.x, s.End.y, s.End.z};
    for (int k = 0; k < 6; ++k) {
      const Real6 back = ParseReal(words[k]);
      ASSERT_EQ(static_cast<Extended>(back), stored[k]) << "line " << i << " word " << k;
    }
  }
}

TEST(CliSegments, ChargeTableFromTexts) {
  // Four values per entry, charge first and then x, y, z. A lone charge gives 26 rays of one
  // segment each.
  const CliRun run = Cli("segments 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 27u);
  EXPECT_EQ(run.lines[0], "count 26");
  // Row 10 of the start offsets: the +x ray, from 0.01 as stored.
  char start[64];
  // 0.01 passes through Real6 to get the digits of the stored value. The closing space ends the
  // last zero, so a longer number cannot match.
  std::snprintf(start, sizeof start, "10 %.17g 0 0 ", Real6(0.01L).AsDouble());
  EXPECT_EQ(run.lines[10].rfind(start, 0), 0u) << run.lines[10];
}

struct FailingRun {
  const char* args;
  int exitCode;
  const char* firstLine;
};

TEST(CliSegments, ErrorsAndBadArguments) {
  // In the first run the three zero charges sit at x = 0.01, exactly where the tenth line starts.
  const FailingRun runs[] = {
      {"segments 1 0 0 0 0 0.01 0 0 0 0.01 0 0 0 0.01 0 0", 1,
       "error Invalid floating point operation"},
      {"segments 1 0 0 0 x 0 0 0 0 0 0 0 0 0 0 0", 1, "error 'x' is not a valid integer value"},
      {"segments 1 0 0 0 1 0 0 abc 0 0 0 0 0 0 0 0", 1,
       "error 'abc' is not a valid floating point value"},
      {"segments 1 0 0 0 1 2e38 0 0 0 0 0 0 0 0 0 0", 1, "error Floating point overflow"},
  };
  for (const FailingRun& r : runs) {
    SCOPED_TRACE(r.args);
    const CliRun run = Cli(r.args);
    EXPECT_EQ(run.exitCode, r.exitCode);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], r.firstLine);
  }
  // Three values and seventeen, where sixteen are needed.
  for (const char* args : {"segments 1 0 0", "segments 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 9"}) {
    SCOPED_TRACE(args);
    // The order matters: standard error joins the pipe before standard output is discarded.
    // Reversed, both would be lost.
    const CliRun run = Cli(args, "2>&1 >/dev/null");
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].rfind("vornalis-cli segments: ", 0), 0u);
    EXPECT_EQ(run.lines[1].rfind("usage:", 0), 0u);
  }
}

}  // namespace
}  // namespace vornalis
