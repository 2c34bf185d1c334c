#include <cstdio>

#include "cli_modes.h"

namespace vornalis::cli {

int RunRender(const std::vector<std::string>&) {
  std::fprintf(stderr, "vornalis-cli: the render mode is not built yet\n");
  return 2;
}

}  // namespace vornalis::cli
