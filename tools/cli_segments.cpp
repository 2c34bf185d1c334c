#include <cstdio>

#include "cli_modes.h"

namespace vornalis::cli {

int RunSegments(const std::vector<std::string>&) {
  std::fprintf(stderr, "vornalis-cli: the segments mode is not built yet\n");
  return 2;
}

}  // namespace vornalis::cli
