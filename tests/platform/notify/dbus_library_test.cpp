// libdbus opened by name when the desktop's notifier is made: a library that
// is missing, or is not libdbus, is refused with the reason.

#include "platform/notify/dbus_library.h"

#include <gtest/gtest.h>

#include <string>

namespace cancha::notify {
namespace {

#if CANCHA_HAVE_DBUS
TEST(DbusLibrary, AMissingOrForeignLibraryIsRefusedWithTheReason) {
  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {"/nonexistent/libdbus-1.so.3", "libdbus is missing (/nonexistent/libdbus-1.so.3"},
      {"libm.so.6", "libdbus lacks dbus_error_init, dbus_error_free, dbus_bus_get_private"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DbusLibrary dbus{};
    std::string error;
    EXPECT_FALSE(LoadDbus(c.file, dbus, &error));
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
  }
}
#endif

}  // namespace
}  // namespace cancha::notify
