/*
 * Checks that reminders are kept in a file, delivered when due, and recovered after a restart or
 * from a damaged file. Each test works in its own temporary directory and moves a fake clock by
 * hand, so hours pass without waiting. Opening a second object on the same file plays the part of
 * a restart, and it also shows what has really been saved. Delivery happens when Poll is called,
 * with the clock already moved to the wanted time.
 */
#include "platform/notify/local_notifications.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace cancha::notify {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A clock the test moves by hand, starting at a fixed wall time.
struct FakeClock {
  TimePoint now = TimePoint(std::chrono::seconds(1'800'000'000));
  // The returned function keeps a pointer to this clock, so a change to `now` is seen at once. The
  // clock must stay in place while a LocalNotifications uses it, which the fixture member does.
  LocalNotifications::NowFn Fn() {
    return [this] { return now; };
  }
};

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart. The name of a parameterised test contains
    // a slash, so the path may be nested and needs create_directories.
    dir = fs::temp_directory_path() /
          ("cancha_reminders_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left, so each test starts with
    // no file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "reminders.json";
  }
  void TearDown() override { fs::remove_all(dir); }

  LocalNotifications Open() {
    LocalNotifications n(file, clock.Fn());
    n.Initialize({{"default_channel", "Default Game Channel", "Generic notifications"}});
    return n;
  }

  fs::path dir;
  fs::path file;
  FakeClock clock;
};

TEST_F(LocalNotificationsTest, ScheduledRemindersSurviveARestartWithTheirKeys) {
  {
    LocalNotifications n = Open();
    // Keys may hold anything a translator might type.
    EXPECT_GT(n.ScheduleIn("default_channel", "notificacion_1_titulo", "clave \"ñ\"\nlínea", 2h), 0);
    EXPECT_GT(n.ScheduleIn("default_channel", "notificacion_2_titulo", "notificacion_2", 24h + 2min,
                           false),
              0);
    EXPECT_TRUE(n.lastSaveOk());
  }
  LocalNotifications again = Open();
  const auto pending = again.Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].titleKey, "notificacion_1_titulo");
  EXPECT_EQ(pending[0].bodyKey, "clave \"ñ\"\nlínea");
  EXPECT_EQ(pending[0].channelId, "default_channel");
  // The clock has not moved, so the due time must come back from the file exactly, not shifted by
  // the restart.
  EXPECT_EQ(pending[0].deliveryTime, clock.now + 2h);
  EXPECT_TRUE(pending[0].reschedule);
  EXPECT_FALSE(pending[1].reschedule);
  // Ids keep counting across runs, so an old id never names a new reminder.
  EXPECT_GT(again.ScheduleIn("default_channel", "t", "b", 1h), pending[1].id);
}

TEST_F(LocalNotificationsTest, CancelByIdRemovesOnlyThatOneAndPersists) {
  LocalNotifications n = Open();
  const int a = n.ScheduleIn("default_channel", "a", "a", 1h);
  const int b = n.ScheduleIn("default_channel", "b", "b", 2h);
  EXPECT_TRUE(n.Cancel(a));
  // Cancelling an id that is already gone, or that never existed, reports false and does no harm.
  EXPECT_FALSE(n.Cancel(a));
  EXPECT_FALSE(n.Cancel(12345));
  // Reopening reads the file, which shows that Cancel saved the change without a separate call.
  ASSERT_EQ(Open().Pending().size(), 1u);
  EXPECT_EQ(Open().Pending()[0].id, b);
  n.CancelAll();
  EXPECT_TRUE(Open().Pending().empty());
}

TEST_F(LocalNotificationsTest, UnknownChannelIsRefused) {
  LogCapture log;
  LocalNotifications n = Open();
  // 0 stands for refusal; accepted reminders get ids above 0.
  EXPECT_EQ(n.ScheduleIn("other_channel", "t", "b", 1h), 0);
  EXPECT_TRUE(n.Pending().empty());
  EXPECT_TRUE(log.Contains("other_channel"));
}

TEST_F(LocalNotificationsTest, DueRemindersAreDeliveredOnceSoonestFirst) {
  LocalNotifications n = Open();
  std::vector<std::string> delivered;
  n.SetOnDelivered([&](const Notification& r) { delivered.push_back(r.titleKey); });
  n.ScheduleIn("default_channel", "late", "b", 3h);
  n.ScheduleIn("default_channel", "early", "b", 1h);
  n.ScheduleIn("default_channel", "same_time_second", "b", 1h);

  EXPECT_EQ(n.Poll(), 0);
  // The clock stands at 59 min 59 s here. One second later it is exactly the due time, which
  // already counts as due, so Poll delivers the two one-hour reminders, and those go in the order
  // they were scheduled.
  clock.now += 1h - 1s;
  EXPECT_EQ(n.Poll(), 0);  // boundary: one second early
  clock.now += 1s;
  EXPECT_EQ(n.Poll(), 2);
  EXPECT_EQ(n.Poll(), 0);
  EXPECT_EQ(delivered, (std::vector<std::string>{"early", "same_time_second"}));
  // Delivered ones are gone from the file too.
  ASSERT_EQ(Open().Pending().size(), 1u);
  // One hour plus five is six, past the three hours of "late".
  clock.now += 5h;
  EXPECT_EQ(n.Poll(), 1);
  EXPECT_EQ(delivered.back(), "late");
}

TEST_F(LocalNotificationsTest, HandlerMayScheduleAndAThrowIsLogged) {
  LogCapture log;
  LocalNotifications n = Open();
  int calls = 0;
  n.SetOnDelivered([&](const Notification&) {
    ++calls;
    // The list changes while Poll is delivering from it. The new reminder is due an hour after the
    // moved clock, so the same Poll must not deliver it and the count stays 1.
    n.ScheduleIn("default_channel", "again", "b", 1h);
    throw std::runtime_error("toast failed");
  });
  n.ScheduleIn("default_channel", "first", "b", 1h);
  clock.now += 1h;
  EXPECT_EQ(n.Poll(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("toast failed"));
  // "first" is gone although its handler threw, so a failing handler does not make a reminder come
  // back; the one scheduled before the throw was saved.
  ASSERT_EQ(Open().Pending().size(), 1u);
  EXPECT_EQ(Open().Pending()[0].titleKey, "again");
}

TEST_F(LocalNotificationsTest, RemindersMissedWhileClosedAreDroppedAtStart) {
  {
    LocalNotifications n = Open();
    n.ScheduleIn("default_channel", "missed", "b", 1h);
    n.ScheduleIn("default_channel", "kept", "b", 10h);
  }
  // Two hours is past "missed" at one hour and before "kept" at ten.
  clock.now += 2h;
  LogCapture log;
  LocalNotifications n = Open();
  int delivered = 0;
  // The handler is set only after Open, so the Poll below shows that the missed reminder was not
  // held back for later delivery.
  n.SetOnDelivered([&](const Notification&) { ++delivered; });
  EXPECT_EQ(n.Poll(), 0);
  EXPECT_EQ(delivered, 0);
  ASSERT_EQ(n.Pending().size(), 1u);
  EXPECT_EQ(n.Pending()[0].titleKey, "kept");
  EXPECT_TRUE(log.Contains("while the game was closed"));
}

struct DamagedRow {
  const char* name;
  const char* text;
  // How many entries can still be read from the damaged text. In the last row one entry has a text
  // for its id, and only that one is lost.
  size_t keptReminders;
};

class LocalNotificationsDamagedTest : public LocalNotificationsTest,
                                      public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(LocalNotificationsDamagedTest, DamagedFileIsMovedAsideAndReadablePartKept) {
  // The damaged text must be in place before Open, which is when it is found and moved.
  ASSERT_TRUE(WriteFileAtomic(file, GetParam().text));
  LogCapture log;
  LocalNotifications n = Open();
  EXPECT_EQ(n.Pending().size(), GetParam().keptReminders);
  EXPECT_TRUE(fs::exists(dir / "reminders.json.broken-1"));
  EXPECT_TRUE(log.Contains("moved aside"));
  // The game goes on: new reminders save fine.
  EXPECT_GT(n.ScheduleIn("default_channel", "t", "b", 1h), 0);
  // A second opening must find the rescued entries and the new one: 1 + 1 = 2 in the last row, 0 +
  // 1 = 1 in the others.
  EXPECT_EQ(Open().Pending().size(), GetParam().keptReminders + 1);
}

// Due times are after the fake clock's start (1'800'000'000 s).
INSTANTIATE_TEST_SUITE_P(
    Rows, LocalNotificationsDamagedTest,
    ::testing::Values(
        DamagedRow{"not_json", "{\"reminders\": [", 0},
        DamagedRow{"wrong_shape", "[1, 2, 3]", 0},
        DamagedRow{"one_bad_entry",
                   R"({"nextId": 3, "reminders": [
                        {"id": 1, "channel": "default_channel", "title": "t", "body": "b", "due": 1900000000000},
                        {"id": "two", "channel": "default_channel", "title": "t", "body": "b", "due": 1900000000000}]})",
                   1}),
    [](const ::testing::TestParamInfo<DamagedRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cancha::notify
