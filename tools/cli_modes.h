#pragma once

#include <string>
#include <vector>

namespace vornalis::cli {

// Each mode takes its arguments (after the mode's name) and returns the process's exit code:
// 0 done, 1 a computation or output error, 2 bad arguments.
int RunSegments(const std::vector<std::string>& args);
int RunPixels(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);

}  // namespace vornalis::cli
