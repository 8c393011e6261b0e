#pragma once
// The error boundary: every engine callback (component callback, routine
// resume, timed call, button dispatch) runs through Guarded. An exception is
// logged with where it happened and the game goes on with the state it had;
// nothing above the boundary ever sees it.

#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace cancha {

/// Logs the exception being handled, with where it was caught. Only called
/// from inside a catch block. Kept out of line, so that the guard itself is
/// small enough to sit inside the loops that run callbacks.
[[gnu::cold, gnu::noinline]] inline void LogCaughtException(const char* where) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string(where) + ": " + e.what());
  } catch (...) {
    Log(std::string(where) + ": unknown error");
  }
}

/// Runs `f`; logs and swallows any exception. Returns false when one was thrown.
template <class F>
bool Guarded(const char* where, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogCaughtException(where);
  }
  return false;
}

}  // namespace cancha
