/*
 * Picks the mode from the first argument and passes the rest to that mode's function, whose result
 * becomes the exit code. Help and version are answered here through FinishOutput, so a failed
 * write turns into code 1. A missing or unknown mode gives a message on standard error and code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli_modes.h"
#include "field/charge_examples.h"

namespace {
#ifdef VORNALIS_CLI_RENDER
// Carries its own newline because PrintUsage inserts it with a bare %s; the empty text of the
// other branch then leaves no blank line.
constexpr const char* kRenderUsage =
    "       vornalis-cli render [options] -o FILE.png|FILE.svg|FILE.pdf\n";
constexpr const char* kExampleModes = "pixels and render";
#else
// render draws with Qt, which this build has not.
constexpr const char* kRenderUsage = "";
constexpr const char* kExampleModes = "pixels";
#endif

void PrintUsage(std::FILE* to) {
  const std::string examples = vornalis::ChargeExampleNames();
  std::fprintf(to,
               "usage: vornalis-cli segments [Q1 X1 Y1 Z1 ... Q4 X4 Y4 Z4]\n"
               "       vornalis-cli pixels LON LAT DIST ZOOM IW IH MODE\n"
               "         [16 charge texts | --example NAME]\n"
               "%s"
               "       vornalis-cli MODE --help | --help | --version\n"
               "examples (--example NAME of %s): %s\n",
               kRenderUsage, kExampleModes, examples.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "vornalis-cli: no mode given\n");
    PrintUsage(stderr);
    return 2;
  }
  const std::string mode = argv[1];
  // With argc 2 both pointers are equal and args is empty.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (mode == "--help" || mode == "-h") {
    PrintUsage(stdout);
    return vornalis::cli::FinishOutput(0);
  }
  if (mode == "--version") {
    std::printf("vornalis-cli %s\n", VORNALIS_VERSION);
    return vornalis::cli::FinishOutput(0);
  }
  if (mode == "segments") return vornalis::cli::RunSegments(args);
  if (mode == "pixels") return vornalis::cli::RunPixels(args);
  if (mode == "render") {
#ifdef VORNALIS_CLI_RENDER
    return vornalis::cli::RunRender(args);
#else
    std::fprintf(stderr, "vornalis-cli: render is not in this build\n");
    return 2;
#endif
  }
  std::fprintf(stderr, "vornalis-cli: unknown mode '%s'\n", mode.c_str());
  PrintUsage(stderr);
  return 2;
}
