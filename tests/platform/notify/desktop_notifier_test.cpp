// The desktop's own notifier on a session bus the test starts for itself:
// it reaches the bus and sends notifications there; with no bus, or one that
// does not answer, it says it cannot show them now.

#include "platform/notify/desktop_notifier.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "temp_dir.h"

extern char** environ;

namespace cancha::notify {
namespace {

namespace fs = std::filesystem;

// A session bus daemon listening on a socket in a folder of the test's own,
// stopped when the test ends.
class SessionBus {
 public:
  SessionBus() {
    const std::string listen = "--address=unix:path=" + (dir_ / "bus").string();
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", listen.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "dbus-daemon", &quiet, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&quiet);
    for (int i = 0; pid_ && i < 500 && !fs::exists(dir_ / "bus"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SessionBus() {
    if (!pid_) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  bool ok() const { return pid_ && fs::exists(dir_ / "bus"); }
  std::string address() const { return "unix:path=" + (dir_ / "bus").string(); }

 private:
  test::TempDir dir_;
  pid_t pid_ = 0;
};

// Sets (or, with null, removes) one environment variable for a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_.empty() ? ::unsetenv(name_) : ::setenv(name_, old_.c_str(), 1); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string old_;
};

TEST(DesktopNotifier, OnTheSessionBusItShowsNotificationsNow) {
  SessionBus bus;
  if (!bus.ok()) GTEST_SKIP() << "dbus-daemon did not start here";
  ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str());
  const std::unique_ptr<DesktopNotifier> notifier = OpenDesktopNotifier();
  ASSERT_TRUE(notifier->CanShowNow());
  EXPECT_TRUE(notifier->ShowNow("Cancha", "Your energy is full again"));
}

TEST(DesktopNotifier, WithoutAnAnsweringBusItCannotShowNow) {
  test::TempDir dir;
  const std::string silent = "unix:path=" + (dir / "nobody-listens").string();
  for (const char* address : {static_cast<const char*>(nullptr), silent.c_str()}) {
    SCOPED_TRACE(address ? address : "no bus address");
    ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", address);
    LogCapture log;
    const std::unique_ptr<DesktopNotifier> notifier = OpenDesktopNotifier();
    EXPECT_FALSE(notifier->CanShowNow());
    EXPECT_FALSE(notifier->ShowNow("Cancha", "Your energy is full again"));
    EXPECT_EQ(log.Contains("reminders: no session bus"), address != nullptr) << log.Text();
  }
}

}  // namespace
}  // namespace cancha::notify
