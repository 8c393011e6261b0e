#pragma once
// Libraries opened by name when first wanted, not linked: the headless ways
// of running the game then start without them. Opened libraries are never
// closed (what they made may be in use until the game exits).

#include <dlfcn.h>

#include <string>

namespace cancha {

/// Opens `file` (a name or a path, as dlopen takes it) with its symbols
/// bound now and kept to itself; nullptr when it will not open, with the
/// loader's reason in `why`.
inline void* OpenLibrary(const std::string& file, std::string& why) {
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* e = dlerror();
    why = e ? e : file;
  }
  return library;
}

/// Sets `slot` to the function `name` of `library`; a name not found joins
/// `missing` (a list for the error message).
template <typename Fn>
void FindSymbol(void* library, const char* name, Fn& slot, std::string& missing) {
  slot = reinterpret_cast<Fn>(dlsym(library, name));
  if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(name);
}

}  // namespace cancha
