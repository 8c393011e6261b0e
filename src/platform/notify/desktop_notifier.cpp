/*
 * Shows reminders in two ways: at once, as a message to the session bus's notification service, or
 * after the game has exited, through systemd user timers that run notify-send. SessionNotifier
 * looks for both in its constructor and keeps the findings, so its two Can... methods are cheap
 * and do not notice later changes. The timers carry fixed names by slot, which lets a later run of
 * the game replace or stop them. RecordingNotifier talks to no desktop and only stores what it was
 * asked to show.
 */
#include "platform/notify/desktop_notifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/core/log.h"

#include "platform/notify/dbus_library.h"

extern char** environ;

namespace cancha::notify {
namespace {

namespace fs = std::filesystem;

/// The program's full path when `name` is on PATH, else empty.
std::string OnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // An empty entry traditionally means the current directory; it is skipped, so "/usr/bin::/bin"
    // searches just the two named folders.
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

/// Runs a program with these arguments (no shell) and waits for it; its exit
/// status, or -1 when it could not be started.
int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to strings in `args`, which outlives the call. The cast is needed because
  // posix_spawn takes non-const pointers.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Quiet: what the tools print is not the player's business.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  // posix_spawn does not search PATH, so the first argument must be a path, as OnPath returns.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // Blocks the calling thread until the tool ends, and also collects the child so that no zombie
  // process remains.
  if (::waitpid(pid, &status, 0) < 0) return -1;
  // A program ended by a signal has no exit status and gives -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// "YYYY-MM-DD HH:MM:SS UTC", the calendar form the service manager reads.
std::string CalendarUtc(DesktopNotifier::TimePoint when) {
  // Works in whole seconds and in UTC, so the player's time zone and clock changes do not matter:
  // the epoch gives "1970-01-01 00:00:00 UTC".
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return buf;
}

// Slots run from 1 to this number. CancelAfterExit stops exactly this range, so a timer outside it
// would never be cancelled.
constexpr int kMaxSlots = 8;

class SessionNotifier : public DesktopNotifier {
 public:
  SessionNotifier() {
#if CANCHA_HAVE_DBUS
    std::string why;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
      // No session bus to reach: nothing to open.
    } else if (!(dbus_ = OpenDbus(&why))) {
      Log("reminders: no session bus (" + why + ")");
    } else {
      DBusError err;
      dbus_->errorInit(&err);
      // A private connection: the game owns it and closes it, whatever else
      // in the process talks to the bus.
      bus_ = dbus_->busGetPrivate(DBUS_BUS_SESSION, &err);
      if (bus_) {
        // libdbus turns this on for bus connections, and a lost bus would then end the whole game.
        dbus_->connectionSetExitOnDisconnect(bus_, FALSE);
      } else {
        Log(std::string("reminders: no session bus (") + (err.message ? err.message : "unknown") + ")");
      }
      // Only after the message has been logged, since this releases its text.
      dbus_->errorFree(&err);
    }
#endif
    systemdRun_ = OnPath("systemd-run");
    systemctl_ = OnPath("systemctl");
    notifySend_ = OnPath("notify-send");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The user manager's private socket shows that one is running; having the tools installed does
    // not. The error code keeps a failed check from throwing.
    userManager_ = runtime && fs::exists(fs::path(runtime) / "systemd" / "private", ec);
  }
  ~SessionNotifier() override {
#if CANCHA_HAVE_DBUS
    if (bus_) {
      // A private connection must be closed by its owner before the last reference is dropped.
      dbus_->connectionClose(bus_);
      dbus_->connectionUnref(bus_);
    }
#endif
  }

  bool CanShowNow() const override {
#if CANCHA_HAVE_DBUS
    return bus_ != nullptr;
#else
    return false;
#endif
  }
  bool CanScheduleAfterExit() const override {
    // Each part is needed: the manager keeps the timer, systemd-run creates it, systemctl stops it
    // and notify-send is what it runs.
    return userManager_ && !systemdRun_.empty() && !systemctl_.empty() && !notifySend_.empty();
  }

  bool ShowNow(const std::string& title, const std::string& body) override {
#if CANCHA_HAVE_DBUS
    if (!bus_) return false;
    DBusMessage* m = dbus_->messageNewMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                 "org.freedesktop.Notifications", "Notify");
    if (!m) return false;
    const char* app = "Cancha";
    // 0 asks for a new notification instead of replacing an earlier one; the timeout of -1 below
    // leaves the duration to the service.
    const dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summary = title.c_str();
    const char* text = body.c_str();
    const dbus_int32_t timeout = -1;
    DBusMessageIter it, actions, hints;
    dbus_->messageIterInitAppend(m, &it);
    // The order and types must match the Notify method's signature. Each value is passed by
    // address, strings as the address of their pointer. The arrays for actions and hints are empty
    // but must still be present. The first failed append skips the rest.
    bool ok = dbus_->messageIterAppendBasic(&it, DBUS_TYPE_STRING, &app) &&
              dbus_->messageIterAppendBasic(&it, DBUS_TYPE_UINT32, &replaces) &&
              dbus_->messageIterAppendBasic(&it, DBUS_TYPE_STRING, &icon) &&
              dbus_->messageIterAppendBasic(&it, DBUS_TYPE_STRING, &summary) &&
              dbus_->messageIterAppendBasic(&it, DBUS_TYPE_STRING, &text) &&
              dbus_->messageIterOpenContainer(&it, DBUS_TYPE_ARRAY, "s", &actions) &&
              dbus_->messageIterCloseContainer(&it, &actions) &&
              dbus_->messageIterOpenContainer(&it, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
              dbus_->messageIterCloseContainer(&it, &hints) &&
              dbus_->messageIterAppendBasic(&it, DBUS_TYPE_INT32, &timeout);
    // No waiting for the reply: a slow notification service must not hold
    // up a frame.
    if (ok) ok = dbus_->connectionSend(bus_, m, nullptr);
    // Sending only queues the message; nothing here runs a bus loop that would write it out later.
    // True from ShowNow thus means handed over, not seen by the player.
    if (ok) dbus_->connectionFlush(bus_);
    // Needed on success as well: the connection holds its own reference while the message is
    // queued.
    dbus_->messageUnref(m);
    return ok;
#else
    (void)title;
    (void)body;
    return false;
#endif
  }

  bool ScheduleAfterExit(int slot, TimePoint when, const std::string& title, const std::string& body) override {
    if (!CanScheduleAfterExit() || slot < 1 || slot > kMaxSlots) return false;
    const std::string unit = "cancha-reminder-" + std::to_string(slot);
    // Frees the unit name, which systemd-run would refuse while the old timer exists. The result
    // is ignored because having no such timer is the usual case.
    Run({systemctl_, "--user", "stop", unit + ".timer"});
    // Title and body are separate arguments and pass no shell, so quotes and spaces arrive
    // unchanged. One-second accuracy replaces systemd's default of a minute. Status 0 means the
    // timer was accepted, not that the reminder was shown.
    return Run({systemdRun_, "--user", "--quiet", "--collect", "--unit=" + unit, "--on-calendar=" + CalendarUtc(when),
                "--timer-property=AccuracySec=1s", notifySend_, "--app-name=Cancha", title, body}) == 0;
  }

  void CancelAfterExit() override {
    if (!CanScheduleAfterExit()) return;
    // Tries every slot because no list of used ones is kept; this also reaches timers left by an
    // earlier run.
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
      Run({systemctl_, "--user", "stop", "cancha-reminder-" + std::to_string(slot) + ".timer"});
    }
  }

 private:
#if CANCHA_HAVE_DBUS
  // Can be set while bus_ is null, when libdbus opened but the bus did not answer, so test bus_
  // before use.
  const DbusLibrary* dbus_ = nullptr;  // set whenever bus_ is
  DBusConnection* bus_ = nullptr;
#endif
  // Each is empty when the program was not found on PATH.
  std::string systemdRun_, systemctl_, notifySend_;
  bool userManager_ = false;
};

}  // namespace

std::unique_ptr<DesktopNotifier> OpenDesktopNotifier() {
  auto n = std::make_unique<SessionNotifier>();
  // The notifier is returned even when it can do nothing; its methods then do nothing or return
  // false, so callers need no null check.
  if (!n->CanShowNow() && !n->CanScheduleAfterExit()) {
    Log("reminders: this desktop has neither a notification service nor a user timer; reminders are not shown");
  }
  return n;
}

bool RecordingNotifier::ShowNow(const std::string& title, const std::string& body) {
  if (!now_) return false;
  shown.push_back({title, body});
  return true;
}

bool RecordingNotifier::ScheduleAfterExit(int slot, TimePoint when, const std::string& title,
                                          const std::string& body) {
  if (!afterExit_) return false;
  // A slot holds at most one reminder, as with the real timers: scheduling slots 1, 2 and 1 again
  // leaves two entries, the first overwritten in place.
  for (Scheduled& s : scheduled) {
    if (s.slot == slot) {
      s = {slot, when, title, body};
      return true;
    }
  }
  scheduled.push_back({slot, when, title, body});
  return true;
}

}  // namespace cancha::notify
