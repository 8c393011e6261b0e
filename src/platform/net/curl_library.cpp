#include "platform/net/curl_library.h"

#if CANCHA_HAVE_CURL
#include <dlfcn.h>

namespace cancha::net {
namespace {

struct Opened {
  CurlLibrary curl{};
  bool ok = false;
  std::string error;
};

// Sets `slot` to the function `name` of `library`; a name not found joins `missing`.
template <typename Fn>
void Find(void* library, const char* name, Fn& slot, std::string& missing) {
  slot = reinterpret_cast<Fn>(dlsym(library, name));
  if (!slot) missing += (missing.empty() ? "" : ", ") + std::string(name);
}

Opened OpenOnce() {
  Opened o;
  // The OpenSSL build first, else the GnuTLS one: the same interface.
  void* library = nullptr;
  std::string why;
  for (const char* file : {"libcurl.so.4", "libcurl-gnutls.so.4"}) {
    library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library) break;
    if (why.empty()) {
      const char* e = dlerror();
      why = e ? e : file;
    }
  }
  if (!library) {
    o.error = "libcurl is missing (" + why + ")";
    return o;
  }
  CURLcode (*globalInit)(long) = nullptr;
  std::string missing;
  CurlLibrary& c = o.curl;
  Find(library, "curl_global_init", globalInit, missing);
  Find(library, "curl_easy_init", c.easyInit, missing);
  Find(library, "curl_easy_setopt", c.easySetopt, missing);
  Find(library, "curl_easy_perform", c.easyPerform, missing);
  Find(library, "curl_easy_getinfo", c.easyGetinfo, missing);
  Find(library, "curl_easy_cleanup", c.easyCleanup, missing);
  Find(library, "curl_easy_strerror", c.easyStrerror, missing);
  Find(library, "curl_slist_append", c.slistAppend, missing);
  Find(library, "curl_slist_free_all", c.slistFreeAll, missing);
  if (!missing.empty()) {
    o.error = "libcurl lacks " + missing;
    return o;
  }
  // Not thread-safe itself; this runs once, under the static's guard.
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    o.error = "libcurl would not start";
    return o;
  }
  o.ok = true;
  return o;
}

}  // namespace

const CurlLibrary* OpenCurl(std::string* error) {
  static const Opened opened = OpenOnce();
  if (!opened.ok && error) *error = opened.error;
  return opened.ok ? &opened.curl : nullptr;
}

}  // namespace cancha::net
#endif
