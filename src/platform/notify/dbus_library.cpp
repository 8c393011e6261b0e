/*
 * Finds libdbus at run time and fills a table of pointers to the functions used to connect to the
 * bus and send a message. LoadDbus makes one attempt on a given file; OpenDbus makes that attempt
 * once per process and keeps the outcome in a static. A failed first call is therefore final, and
 * later callers get the same reason.
 */
#include "platform/notify/dbus_library.h"

#if CANCHA_HAVE_DBUS
#include "platform/core/shared_library.h"

namespace cancha::notify {
namespace {

// Keeps table, outcome and reason together, so one const static can answer later calls.
struct Opened {
  DbusLibrary dbus{};
  bool ok = false;
  std::string error;
};

}  // namespace

bool LoadDbus(const std::string& file, DbusLibrary& dbus, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Never closed: the notifier's connection lives until the game exits.
  std::string why;
  void* library = OpenLibrary(file, why);
  if (!library) return fail("libdbus is missing (" + why + ")");
  std::string missing;
  FindSymbol(library, "dbus_error_init", dbus.errorInit, missing);
  FindSymbol(library, "dbus_error_free", dbus.errorFree, missing);
  FindSymbol(library, "dbus_bus_get_private", dbus.busGetPrivate, missing);
  FindSymbol(library, "dbus_connection_set_exit_on_disconnect", dbus.connectionSetExitOnDisconnect, missing);
  FindSymbol(library, "dbus_connection_close", dbus.connectionClose, missing);
  FindSymbol(library, "dbus_connection_unref", dbus.connectionUnref, missing);
  FindSymbol(library, "dbus_connection_send", dbus.connectionSend, missing);
  FindSymbol(library, "dbus_connection_flush", dbus.connectionFlush, missing);
  FindSymbol(library, "dbus_message_new_method_call", dbus.messageNewMethodCall, missing);
  FindSymbol(library, "dbus_message_unref", dbus.messageUnref, missing);
  FindSymbol(library, "dbus_message_iter_init_append", dbus.messageIterInitAppend, missing);
  FindSymbol(library, "dbus_message_iter_append_basic", dbus.messageIterAppendBasic, missing);
  FindSymbol(library, "dbus_message_iter_open_container", dbus.messageIterOpenContainer, missing);
  FindSymbol(library, "dbus_message_iter_close_container", dbus.messageIterCloseContainer, missing);
  // A library that opens but lacks a function is refused as a whole; `dbus` must not be used after
  // false.
  if (!missing.empty()) return fail("libdbus lacks " + missing);
  return true;
}

const DbusLibrary* OpenDbus(std::string* error) {
  // The language runs this initialiser once, even when threads arrive together; the others wait
  // for it.
  static const Opened opened = [] {
    Opened o;
    o.ok = LoadDbus("libdbus-1.so.3", o.dbus, &o.error);
    return o;
  }();
  if (!opened.ok && error) *error = opened.error;
  return opened.ok ? &opened.dbus : nullptr;
}

}  // namespace cancha::notify
#endif
