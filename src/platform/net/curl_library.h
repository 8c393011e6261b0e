#pragma once
// libcurl, opened on the game's first request instead of at start-up: the
// handful of its functions the HTTP client calls, found in the library by
// name. A game without libcurl installed starts and plays offline; each
// request then fails with the reason.

#if CANCHA_HAVE_CURL
#include <curl/curl.h>

#include <string>

namespace cancha::net {

struct CurlLibrary {
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

/// libcurl, opened and initialised on the first call (from any thread); null
/// with the reason in `error` when it cannot be opened.
const CurlLibrary* OpenCurl(std::string* error);

}  // namespace cancha::net
#endif
