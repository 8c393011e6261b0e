#pragma once
// libcurl, opened on the game's first request instead of at start-up: the
// handful of its functions the HTTP client calls, found in the library by
// name. A game without libcurl installed starts and plays offline; each
// request then fails with the reason.

#if CANCHA_HAVE_CURL
#include <curl/curl.h>

#include <string>
#include <vector>

namespace cancha::net {

struct CurlLibrary {
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

/// Fills `curl` from the first of `files` that opens (names or paths, as
/// dlopen takes them); false with the reason in `error` when none opens or
/// the one that does lacks a function. Initialises nothing.
bool LoadCurl(const std::vector<std::string>& files, CurlLibrary& curl, std::string* error);

/// libcurl, opened and initialised on the first call (from any thread); null
/// with the reason in `error` when it cannot be opened.
const CurlLibrary* OpenCurl(std::string* error);

}  // namespace cancha::net
#endif
