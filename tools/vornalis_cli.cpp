#include <cstdio>
#include <string>
#include <vector>

#include "cli_modes.h"

namespace {
void PrintUsage() {
  std::fprintf(stderr,
               "usage: vornalis-cli segments [Q1 X1 Y1 Z1 ... Q4 X4 Y4 Z4]\n"
               "       vornalis-cli pixels LON LAT DIST ZOOM CW CH IW IH MODE [16 charge texts]\n"
               "       vornalis-cli render [options] -o FILE.png\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return vornalis::cli::RunSegments({});
  }
  const std::string mode = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (mode == "segments") return vornalis::cli::RunSegments(args);
  if (mode == "pixels") return vornalis::cli::RunPixels(args);
  if (mode == "render") return vornalis::cli::RunRender(args);
  PrintUsage();
  return 2;
}
