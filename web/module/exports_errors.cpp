/*
 * Hands the page the parts of LastError; both text pointers reach into its own strings, so they
 * hold only until those change.
 */
#include <emscripten/emscripten.h>

#include "export_guard.h"

using vornalis::web::LastError;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vn_error_text() {
  return LastError().text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vn_error_details() {
  return LastError().details.c_str();
}

EMSCRIPTEN_KEEPALIVE int vn_error_entry() {
  return LastError().entry;
}

EMSCRIPTEN_KEEPALIVE int vn_error_column() {
  return LastError().column;
}

}  // extern "C"
