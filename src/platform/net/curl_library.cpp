/*
 * Opens libcurl at run time and turns its exported functions into a table of pointers. Requests go
 * through OpenCurl, whose first call runs OpenOnce: LoadCurl fills the table, then libcurl's
 * global start-up runs once. Later calls get the stored outcome, success or failure, without
 * another attempt.
 */
#include "platform/net/curl_library.h"

#if CANCHA_HAVE_CURL
#include "platform/core/shared_library.h"

namespace cancha::net {
namespace {

struct Opened {
  CurlLibrary curl{};
  bool ok = false;
  std::string error;
};

Opened OpenOnce() {
  Opened o;
  // The OpenSSL build first, else the GnuTLS one: the same interface.
  if (!LoadCurl({"libcurl.so.4", "libcurl-gnutls.so.4"}, o.curl, &o.error)) return o;
  // Not thread-safe itself; this runs once, under the static's guard.
  if (o.curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    o.error = "libcurl would not start";
    return o;
  }
  o.ok = true;
  return o;
}

}  // namespace

bool LoadCurl(const std::vector<std::string>& files, CurlLibrary& curl, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Never closed: the game may make requests until it exits.
  void* library = nullptr;
  std::string why;
  for (const std::string& file : files) {
    std::string failed;
    library = OpenLibrary(file, failed);
    if (library) break;
    // Only the first failure is kept: if neither libcurl.so.4 nor libcurl-gnutls.so.4 opens, the
    // message carries the reason for libcurl.so.4.
    if (why.empty()) why = failed;
  }
  if (!library) return fail("libcurl is missing (" + why + ")");
  std::string missing;
  FindSymbol(library, "curl_global_init", curl.globalInit, missing);
  FindSymbol(library, "curl_easy_init", curl.easyInit, missing);
  FindSymbol(library, "curl_easy_setopt", curl.easySetopt, missing);
  FindSymbol(library, "curl_easy_perform", curl.easyPerform, missing);
  FindSymbol(library, "curl_easy_getinfo", curl.easyGetinfo, missing);
  FindSymbol(library, "curl_easy_cleanup", curl.easyCleanup, missing);
  FindSymbol(library, "curl_easy_strerror", curl.easyStrerror, missing);
  FindSymbol(library, "curl_slist_append", curl.slistAppend, missing);
  FindSymbol(library, "curl_slist_free_all", curl.slistFreeAll, missing);
  // A partly filled table counts as a failure, and no other file is tried then; `curl` must not be
  // used after false.
  if (!missing.empty()) return fail("libcurl lacks " + missing);
  return true;
}

const CurlLibrary* OpenCurl(std::string* error) {
  static const Opened opened = OpenOnce();
  if (!opened.ok && error) *error = opened.error;
  // Points into the static, so callers may keep it and must not free it.
  return opened.ok ? &opened.curl : nullptr;
}

}  // namespace cancha::net
#endif
