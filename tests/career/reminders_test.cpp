// The game's reminders: four of them, scheduled again on every start without
// piling up, the first one counted from when the energy countdown was saved,
// handed to a recording desktop (a user timer, or the notification service
// while the game runs), and none at all when the player turned them off.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "temp_dir.h"

#include "career/energy_countdown.h"
#include "career/notification_launcher.h"
#include "career/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::int64_t kNow = 1'800'000'000;

class Reminders : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<PlayerPrefs>(dir.path() / "prefs.json");
    energy_countdown::SetClock([this] { return now; });
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs.get());
  }
  void TearDown() override {
    engine.reset();
    energy_countdown::SetClock({});
  }
  /// A launcher as a start of the game makes it, with its list in the test's folder.
  NotificationLauncher& Launch(notify::DesktopNotifier* desktop) {
    engine->context().Part<ReminderDesktop>().notifier = desktop;
    GameObject& o = engine->CreateObject("NotificationLauncher");
    auto& l = o.AddComponent<NotificationLauncher>();
    l.SetStore(std::make_unique<notify::LocalNotifications>(
        dir.path() / "reminders.json", [this] { return std::chrono::system_clock::from_time_t(now); }));
    engine->Step(1.0f / 60.0f);
    return l;
  }

  TempDir dir;
  std::unique_ptr<PlayerPrefs> prefs;
  std::unique_ptr<Engine> engine;
  std::int64_t now = kNow;
};

TEST_F(Reminders, TheFirstCountsFromWhenTheCountdownWasSaved) {
  struct Row {
    const char* left;  // "tiemporestante", or nullptr for none stored
    std::int64_t savedAgo;
    seconds expected;
  };
  for (const Row& r : {Row{"00:45:00", 20 * 60, minutes(25)}, Row{"00:45:00", 0, minutes(45)},
                       Row{"00:10:00", 3600, seconds(0)}, Row{nullptr, 0, hours(2)}}) {
    prefs->DeleteAll();
    if (r.left) {
      pref::SetTimeLeft(r.left);
      pref::SetLastSavedTime(std::to_string(kNow - r.savedAgo));
    }
    const auto list = NotificationLauncher::Reminders(kNow);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].delay, r.expected) << (r.left ? r.left : "none") << " saved " << r.savedAgo << " s ago";
    EXPECT_EQ(list[0].titleKey, "notificacion_1_titulo");
    EXPECT_EQ(list[3].delay, hours(168) + minutes(2));
  }
}

TEST_F(Reminders, SchedulingAgainReplacesInsteadOfPilingUp) {
  notify::RecordingNotifier desktop(true, true);
  NotificationLauncher& l = Launch(&desktop);
  l.Schedule();
  l.Schedule();
  ASSERT_EQ(l.store()->Pending().size(), 4u);
  ASSERT_EQ(desktop.scheduled.size(), 4u);
  // A start of the game later reads the kept list and schedules again.
  now += 3600;
  l.Schedule();
  EXPECT_EQ(l.store()->Pending().size(), 4u);
  EXPECT_EQ(desktop.scheduled.size(), 4u);
  // Localised texts go to the desktop, with the due time of each reminder.
  EXPECT_EQ(desktop.scheduled[1].title, Game().loc().Get("notificacion_2_titulo"));
  EXPECT_NE(desktop.scheduled[1].title, "notificacion_2_titulo");
  EXPECT_EQ(desktop.scheduled[1].when, std::chrono::system_clock::from_time_t(now) + hours(24) + minutes(2));
}

TEST_F(Reminders, WithoutAUserTimerTheRunningGameShowsThemAsTheyFallDue) {
  notify::RecordingNotifier desktop(/*now=*/true, /*afterExit=*/false);
  Launch(&desktop);
  EXPECT_TRUE(desktop.scheduled.empty());
  now += 2 * 3600 + 1;  // past the first reminder only
  engine->Step(1.0f / 60.0f);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].title, Game().loc().Get("notificacion_1_titulo"));
  engine->Step(1.0f / 60.0f);
  EXPECT_EQ(desktop.shown.size(), 1u) << "each reminder is shown once";
}

TEST_F(Reminders, WithAUserTimerTheRunningGameDoesNotShowThemTwice) {
  notify::RecordingNotifier desktop(true, true);
  Launch(&desktop);
  now += 3 * 3600;
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Reminders, TurnedOffNoneIsScheduledAndEarlierOnesGo) {
  notify::RecordingNotifier desktop(true, true);
  NotificationLauncher& l = Launch(&desktop);
  ASSERT_EQ(desktop.scheduled.size(), 4u);
  Game().prefs().SetBool(pref::kReminders, false);
  l.Schedule();
  EXPECT_TRUE(l.store()->Pending().empty());
  EXPECT_TRUE(desktop.scheduled.empty());
}

TEST_F(Reminders, WithNoDesktopTheyAreOnlyKept) {
  NotificationLauncher& l = Launch(nullptr);
  EXPECT_EQ(l.store()->Pending().size(), 4u);
  now += 200 * 3600;
  engine->Step(1.0f / 60.0f);
  EXPECT_TRUE(l.store()->Pending().empty());
}

}  // namespace
}  // namespace cancha::test
