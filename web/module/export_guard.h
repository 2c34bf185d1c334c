#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "core/error.h"
#include "session/cell_error.h"

namespace vornalis::web {

// The last error an export caught, for the page to show as the window's message box does.
struct CaughtError {
  std::string text;
  std::string details;
  int entry = 0;   // the bad cell's row, 0 for none
  int column = 0;  // its column, 1 charge .. 4 z
};

CaughtError& LastError();

// The one place where an error leaves the module: nothing unwinds into JavaScript. 1 when
// the call completed, 0 when it failed and LastError says why.
template <class Handler>
int Guarded(Handler&& handler) {
  CaughtError& last = LastError();
  last = {};
  try {
    handler();
    return 1;
  } catch (const CellError& error) {
    last = {error.Text(), error.Details(), error.Entry(), error.Column()};
  } catch (const Error& error) {
    last = {error.Text(), error.Details()};
  } catch (const std::bad_alloc&) {
    last = {"Out of memory", {}};
  } catch (const std::exception& error) {
    last = {error.what(), {}};
  }
  return 0;
}

}  // namespace vornalis::web
