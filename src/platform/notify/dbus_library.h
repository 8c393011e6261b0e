#pragma once
// libdbus, opened when the desktop's notifier is first made (the window's
// run) instead of at start-up: the functions the notifier calls, found in
// the library by name. Without libdbus installed reminders cannot be shown
// while the game runs, and the notifier says so.

#if CANCHA_HAVE_DBUS
#include <dbus/dbus.h>

#include <string>

namespace cancha::notify {

struct DbusLibrary {
  void (*errorInit)(DBusError*);
  void (*errorFree)(DBusError*);
  DBusConnection* (*busGetPrivate)(DBusBusType, DBusError*);
  void (*connectionSetExitOnDisconnect)(DBusConnection*, dbus_bool_t);
  void (*connectionClose)(DBusConnection*);
  void (*connectionUnref)(DBusConnection*);
  dbus_bool_t (*connectionSend)(DBusConnection*, DBusMessage*, dbus_uint32_t*);
  void (*connectionFlush)(DBusConnection*);
  DBusMessage* (*messageNewMethodCall)(const char*, const char*, const char*, const char*);
  void (*messageUnref)(DBusMessage*);
  void (*messageIterInitAppend)(DBusMessage*, DBusMessageIter*);
  dbus_bool_t (*messageIterAppendBasic)(DBusMessageIter*, int, const void*);
  dbus_bool_t (*messageIterOpenContainer)(DBusMessageIter*, int, const char*, DBusMessageIter*);
  dbus_bool_t (*messageIterCloseContainer)(DBusMessageIter*, DBusMessageIter*);
};

/// Fills `dbus` from `file` (a name or a path, as dlopen takes it); false
/// with the reason in `error` when it does not open or lacks a function.
bool LoadDbus(const std::string& file, DbusLibrary& dbus, std::string* error);

/// libdbus, opened on the first call; null with the reason in `error` when
/// it cannot be opened.
const DbusLibrary* OpenDbus(std::string* error);

}  // namespace cancha::notify
#endif
