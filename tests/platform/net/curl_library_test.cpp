// libcurl opened by name when the first request starts: a library that is
// missing, or is not libcurl, is refused with the reason a player can act on.

#include "platform/net/curl_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cancha::net {
namespace {

#if CANCHA_HAVE_CURL
TEST(CurlLibrary, AMissingOrForeignLibraryIsRefusedWithTheReason) {
  const struct {
    std::vector<std::string> files;
    std::string says;
  } cases[] = {
      {{"/nonexistent/libcurl.so.4"}, "libcurl is missing (/nonexistent/libcurl.so.4"},
      // A real library, but not libcurl: every function it lacks is named.
      {{"libm.so.6"}, "libcurl lacks curl_global_init, curl_easy_init, curl_easy_setopt"},
      // The next file is tried when one does not open.
      {{"/nonexistent/libcurl.so.4", "libm.so.6"}, "libcurl lacks curl_global_init"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.back());
    CurlLibrary curl{};
    std::string error;
    EXPECT_FALSE(LoadCurl(c.files, curl, &error));
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
}
#endif

}  // namespace
}  // namespace cancha::net
