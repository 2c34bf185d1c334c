#include <cstdio>

#include "core/error.h"
#include "field/field_lines.h"

int main() {
  static vornalis::FieldLineComputation field;
  try {
    field.PrepareFieldLines(true);
  } catch (const vornalis::Error& e) {
    std::printf("error %s\n", e.what());
    return 1;
  }
  std::printf("count %d\n", field.SegmentCount());
  return 0;
}
