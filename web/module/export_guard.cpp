/*
 * Keeps the single error record that Guarded resets and fills.
 */
#include "export_guard.h"

namespace vornalis::web {

CaughtError& LastError() {
  static CaughtError last;
  return last;
}

}  // namespace vornalis::web
