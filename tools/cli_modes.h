#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vornalis::cli {

// Each mode takes its arguments (after the mode's name) and returns the process's exit code:
// 0 done, 1 a computation or output error, 2 bad arguments. --help alone prints the mode's
// usage on standard output instead.
int RunSegments(const std::vector<std::string>& args);
int RunPixels(const std::vector<std::string>& args);
#ifdef VORNALIS_CLI_RENDER
int RunRender(const std::vector<std::string>& args);
#endif

/// True when the mode's arguments ask for its usage. Only alone: among other arguments it
/// is a text like any other, and a charge text's error line is what it was.
inline bool AsksForHelp(const std::vector<std::string>& args) {
  return args.size() == 1 && args[0] == "--help";
}

/// code, or 1 with a message when standard output did not take all that was printed: a
/// full non-blocking pipe refuses writes, and output lost must not pass for a result.
inline int FinishOutput(int code) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  std::fprintf(stderr, "vornalis-cli: could not write all of the output\n");
  return 1;
}

}  // namespace vornalis::cli
