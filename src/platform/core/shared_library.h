#pragma once
// Libraries opened by name when first wanted, not linked: the headless ways
// of running the game then start without them. Opened libraries are never
// closed (what they made may be in use until the game exits).

#include <dlfcn.h>

#include <string>

namespace cancha {

/// Sets `slot` to the function `name` of `library`; a name not found joins
/// `missing` (a list for the error message).
template <typename Fn>
void FindSymbol(void* library, const char* name, Fn& slot, std::string& missing) {
  slot = reinterpret_cast<Fn>(dlsym(library, name));
  if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(name);
}

}  // namespace cancha
