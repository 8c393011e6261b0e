#include "career/notification_launcher.h"

#include <algorithm>
#include <string>

#include "career/energy_countdown.h"
#include "career/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/i18n/localization.h"

namespace cancha {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

notify::TimePoint ToTime(std::int64_t epoch) { return std::chrono::system_clock::from_time_t(epoch); }

}  // namespace

std::vector<NotificationLauncher::Reminder> NotificationLauncher::Reminders(std::int64_t now,
                                                                            const PlayerPrefs& prefs) {
  // The countdown was saved some time ago: what is left now is what was
  // left then less the time since. An overdue refill reminds at once.
  const std::int64_t left = energy_countdown::SecondsLeft(now, prefs).value_or(energy_countdown::SECONDS_FULL);
  return {
      {"notificacion_1_titulo", "notificacion_1", seconds(std::max<std::int64_t>(0, left))},
      {"notificacion_2_titulo", "notificacion_2", hours(24) + minutes(2)},
      {"notificacion_3_titulo", "notificacion_3", hours(120) + minutes(2)},
      {"notificacion_4_titulo", "notificacion_4", hours(168) + minutes(2)},
  };
}

notify::DesktopNotifier* NotificationLauncher::Notifier() {
  ReminderDesktop* d = engine().context().FindPart<ReminderDesktop>();
  return d ? d->notifier : nullptr;
}

void NotificationLauncher::Start() {
  if (!store_) {
    store_ = std::make_unique<notify::LocalNotifications>(
        std::filesystem::path{}, [] { return ToTime(energy_countdown::Now()); });
  }
  Schedule();
}

void NotificationLauncher::Schedule() {
  if (!store_) return;
  notify::DesktopNotifier* desktop = Notifier();
  // Scheduling replaces: whatever an earlier start left is removed first.
  store_->CancelAll();
  if (desktop) desktop->CancelAfterExit();
  showWhileRunning_ = false;
  if (!Game().prefs().GetBool(pref::kReminders, true)) return;

  store_->Initialize({{std::string(CHANNEL_ID), std::string(CHANNEL_NAME), std::string(CHANNEL_DESCRIPTION)}});
  const std::int64_t now = energy_countdown::Now();
  const bool afterExit = desktop && desktop->CanScheduleAfterExit();
  int slot = 0;
  for (const Reminder& r : Reminders(now)) {
    ++slot;
    store_->ScheduleIn(CHANNEL_ID, r.titleKey, r.bodyKey, r.delay);
    if (afterExit) {
      // Texts in the language of this run: the timer has no game to ask.
      desktop->ScheduleAfterExit(slot, ToTime(now) + r.delay, Game().loc().Get(r.titleKey), Game().loc().Get(r.bodyKey));
    }
  }
  // With a user timer the desktop shows each reminder, game running or not;
  // only without one does the running game hand them over as they fall due.
  showWhileRunning_ = !afterExit && desktop && desktop->CanShowNow();
  store_->SetOnDelivered([this](const notify::Notification& n) {
    notify::DesktopNotifier* d = Notifier();
    if (showWhileRunning_ && d) d->ShowNow(Game().loc().Get(n.titleKey), Game().loc().Get(n.bodyKey));
  });
}

void NotificationLauncher::Update() {
  if (store_) store_->Poll();
}

}  // namespace cancha
