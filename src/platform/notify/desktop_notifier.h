#pragma once
// DesktopNotifier: how a reminder reaches the player outside the game's own
// window. Two ways, each present or not on a given desktop:
//   - now, while the game runs: the desktop's notification service (the
//     freedesktop notification interface on the session bus);
//   - later, with the game closed: a per-user timer of the session's service
//     manager (a transient systemd user timer), which shows the reminder
//     through the same notification service when it falls due.
// Where neither exists the reminders are not shown, and OpenDesktopNotifier
// says so once in the log.
//
// Titles and bodies are plain texts, already in the player's language; they
// are passed as separate arguments, never through a shell.
//
// Not for: keeping the list of reminders (LocalNotifications does that).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace cancha::notify {

class DesktopNotifier {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~DesktopNotifier() = default;
  /// The desktop can show a notification now.
  virtual bool CanShowNow() const = 0;
  /// The desktop can hold a reminder for after the game has closed.
  virtual bool CanScheduleAfterExit() const = 0;
  /// Shows a notification now; false when it could not be sent.
  virtual bool ShowNow(const std::string& title, const std::string& body) = 0;
  /// Arranges reminder `slot` (1, 2, ...) for `when`, replacing any earlier
  /// one in that slot; false when it could not.
  virtual bool ScheduleAfterExit(int slot, TimePoint when, const std::string& title,
                                 const std::string& body) = 0;
  /// Removes every reminder arranged by ScheduleAfterExit.
  virtual void CancelAfterExit() = 0;
};

/// The desktop's own notifier: the session bus and the user's service
/// manager where each is found (either may be missing).
std::unique_ptr<DesktopNotifier> OpenDesktopNotifier();

/// A notifier that records what it is asked, for tests and for runs that
/// must not reach the desktop.
class RecordingNotifier : public DesktopNotifier {
 public:
  struct Shown {
    std::string title, body;
  };
  struct Scheduled {
    int slot;
    TimePoint when;
    std::string title, body;
  };

  RecordingNotifier(bool now = true, bool afterExit = true) : now_(now), afterExit_(afterExit) {}
  bool CanShowNow() const override { return now_; }
  bool CanScheduleAfterExit() const override { return afterExit_; }
  bool ShowNow(const std::string& title, const std::string& body) override;
  bool ScheduleAfterExit(int slot, TimePoint when, const std::string& title, const std::string& body) override;
  void CancelAfterExit() override { scheduled.clear(); }

  std::vector<Shown> shown;
  /// Pending after-exit reminders, one per slot.
  std::vector<Scheduled> scheduled;

 private:
  bool now_, afterExit_;
};

}  // namespace cancha::notify
