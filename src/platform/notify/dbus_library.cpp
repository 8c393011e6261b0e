#include "platform/notify/dbus_library.h"

#if CANCHA_HAVE_DBUS
#include <dlfcn.h>

namespace cancha::notify {
namespace {

struct Opened {
  DbusLibrary dbus{};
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
  void* library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    o.error = std::string("libdbus is missing (") + (why ? why : "libdbus-1.so.3") + ")";
    return o;
  }
  std::string missing;
  DbusLibrary& d = o.dbus;
  Find(library, "dbus_error_init", d.errorInit, missing);
  Find(library, "dbus_error_free", d.errorFree, missing);
  Find(library, "dbus_bus_get_private", d.busGetPrivate, missing);
  Find(library, "dbus_connection_set_exit_on_disconnect", d.connectionSetExitOnDisconnect, missing);
  Find(library, "dbus_connection_close", d.connectionClose, missing);
  Find(library, "dbus_connection_unref", d.connectionUnref, missing);
  Find(library, "dbus_connection_send", d.connectionSend, missing);
  Find(library, "dbus_connection_flush", d.connectionFlush, missing);
  Find(library, "dbus_message_new_method_call", d.messageNewMethodCall, missing);
  Find(library, "dbus_message_unref", d.messageUnref, missing);
  Find(library, "dbus_message_iter_init_append", d.messageIterInitAppend, missing);
  Find(library, "dbus_message_iter_append_basic", d.messageIterAppendBasic, missing);
  Find(library, "dbus_message_iter_open_container", d.messageIterOpenContainer, missing);
  Find(library, "dbus_message_iter_close_container", d.messageIterCloseContainer, missing);
  if (!missing.empty()) {
    o.error = "libdbus lacks " + missing;
    return o;
  }
  o.ok = true;
  return o;
}

}  // namespace

const DbusLibrary* OpenDbus(std::string* error) {
  static const Opened opened = OpenOnce();
  if (!opened.ok && error) *error = opened.error;
  return opened.ok ? &opened.dbus : nullptr;
}

}  // namespace cancha::notify
#endif
