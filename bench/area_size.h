#pragma once

#include <cstdio>
#include <cstring>
#include <string>

// The drawing area's size for a benchmark: "--size WxH" or "--size=WxH" among the
// arguments, taken out of them so that the rest reach their own reader.
struct AreaSize {
  int width = 799;
  int height = 479;
};

// False, with a message, when the size is given but is no size.
inline bool TakeAreaSize(int& argc, char** argv, AreaSize& size) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* text = nullptr;
    if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      text = argv[++i];
    } else if (std::strncmp(argv[i], "--size=", 7) == 0) {
      text = argv[i] + 7;
    } else {
      argv[kept++] = argv[i];
      continue;
    }
    char tail = 0;
    if (std::sscanf(text, "%dx%d%c", &size.width, &size.height, &tail) != 2 || size.width < 1 ||
        size.height < 1) {
      std::fprintf(stderr, "--size wants WxH, e.g. 1920x1000, not '%s'\n", text);
      return false;
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return true;
}
