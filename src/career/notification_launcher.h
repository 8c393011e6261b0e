#pragma once
// NotificationLauncher: schedules the game's four reminders when it starts
// (on a persistent object of the initial scene), replacing whatever an
// earlier start scheduled, so they never pile up.
//
//   "notificacion_1_titulo" / "notificacion_1"  when the squad's energy
//        countdown ends (2 hours when none is stored), counted from when
//        the countdown was saved, not from now;
//   "notificacion_2..4"  24 h 2 min, 120 h 2 min and 168 h 2 min from now.
//
// The reminders are kept by LocalNotifications (DataDir()/"reminders.json").
// They reach the player through the desktop notifier the app registers
// (ReminderDesktop): a user timer that shows them even with the game closed
// where the desktop has one, else the notification service while the game
// runs. Without a registered notifier (tests, headless runs) they are only
// kept. The preference "recordatorios" (default on) turns them all off.
//
// Not for: in-game messages.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"
#include "platform/core/object.h"
#include "platform/notify/desktop_notifier.h"
#include "platform/notify/local_notifications.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

/// The desktop notifier of this run; the app sets it when reminders may
/// reach the desktop.
struct ReminderDesktop {
  notify::DesktopNotifier* notifier = nullptr;
};

class NotificationLauncher : public Component {
 public:
  static constexpr std::string_view OBJECT_NAME = "NotificationLauncher";
  static constexpr std::string_view CHANNEL_ID = "default_channel";
  static constexpr std::string_view CHANNEL_NAME = "Default Game Channel";
  static constexpr std::string_view CHANNEL_DESCRIPTION = "Generic notifications";

  struct Reminder {
    std::string_view titleKey;
    std::string_view bodyKey;
    std::chrono::seconds delay;
  };
  /// The four reminders at epoch second `now`, in order.
  static std::vector<Reminder> Reminders(std::int64_t now, const PlayerPrefs& prefs = Game().prefs());

  /// The reminder list to keep them in (tests pass their own file); made
  /// from DataDir() on Start when none was given.
  void SetStore(std::unique_ptr<notify::LocalNotifications> store) { store_ = std::move(store); }
  notify::LocalNotifications* store() { return store_.get(); }

  /// Schedules the four reminders again (or none when they are off).
  void Schedule();

  void Start() override;
  void Update() override;

 private:
  notify::DesktopNotifier* Notifier();

  std::unique_ptr<notify::LocalNotifications> store_;
  bool showWhileRunning_ = false;
};

}  // namespace cancha
