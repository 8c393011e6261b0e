// The remote manager against the stand-in service on a loopback port:
// good answers and every way an answer goes wrong, the week on a fake
// clock, and the new-event rules.
#include "online/remote_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "online/service_fixture.h"
#include "online/remote_service.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"
#include "temp_dir.h"

namespace cancha::test {
namespace {

using online::RemoteManager;
using Clock = std::chrono::steady_clock;

class RemoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<PlayerPrefs>(dir.path() / "prefs.json");
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs.get());
  }
  void TearDown() override { engine.reset(); }

  /// A remote manager for `url`, on a device clock the test moves.
  RemoteManager& Make(const std::string& url) {
    engine->context().Part<online::RemoteService>().url = url;
    RemoteManager& r = engine->CreateObject("RemoteManager").AddComponent<RemoteManager>();
    r.deviceClockSource = [this] { return deviceClock; };
    return r;
  }

  /// Steps frames until `done` or `seconds` of real time; true when done.
  template <class F>
  bool StepUntil(F done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      engine->Step(1.0f / 60.0f);
      ++frames;
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  TempDir dir;
  std::unique_ptr<PlayerPrefs> prefs;
  std::unique_ptr<Engine> engine;
  long long deviceClock = *SecondsFromDate("2026-12-24 12:00:00");  // a Thursday
  int frames = 0;
};

// Start-up against each kind of service: what the date and the settings
// become, and that the connectivity check always answers in time.
struct StartRow {
  const char* name;
  std::vector<std::string> args;  // for the service; "closed" for no listener
  bool connected;
  bool serviceDate;
  bool settings;
};

class StartUp : public RemoteTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartUp, DateAndSettingsFollowTheAnswers) {
  const StartRow& row = GetParam();
  std::optional<TestService> service;
  std::string url = "http://127.0.0.1:" + std::to_string(PuertoCerrado());
  if (row.args.empty() || row.args[0] != "closed") {
    service.emplace(row.args);
    ASSERT_TRUE(service->ok());
    url = service->url();
  }
  RemoteManager& r = Make(url);
  std::optional<bool> answer;
  const auto asked = Clock::now();
  r.CheckConnection([&answer](bool ok) { answer = ok; });
  EXPECT_FALSE(answer.has_value()) << "the answer never comes inside the call";
  ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, online::InternetChecker::CONNECTION_TIMEOUT + 1.5));
  EXPECT_EQ(*answer, row.connected);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - asked).count(), online::InternetChecker::CONNECTION_TIMEOUT + 1.5);

  // The start-up chain: check, date, settings.
  StepUntil([&] { return r.requestsInFlight() == 0 && frames > 5; }, 15.0);
  EXPECT_EQ(r.dateFromService(), row.serviceDate);
  if (row.serviceDate) {
    EXPECT_EQ(r.currentDate().substr(0, 10), "2026-12-21");
    EXPECT_EQ(r.GetWeekDay(), 0);
  } else {
    EXPECT_EQ(r.currentDate(), "2026-12-24 12:00:00") << "the device clock";
    EXPECT_EQ(r.GetWeekDay(), 3);
  }
  EXPECT_EQ(!r.eventName.empty(), row.settings);
  if (row.settings) {
    EXPECT_EQ(r.eventName, "Copa del Barrio");
    EXPECT_EQ(r.diaJugador, 3);
    EXPECT_EQ(r.equipos[0], "Halcones del Puerto");
    EXPECT_EQ(r.premioFinal(), 3000);
    EXPECT_EQ(pref::EventName(), "Copa del Barrio");
    EXPECT_TRUE(pref::EventPrizeReceived()) << "a first fetch starts the event";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Service, StartUp,
    ::testing::Values(StartRow{"answers", {"--date", "2026-12-21"}, true, true, true},
                      StartRow{"http500", {"--fault", "500"}, false, false, false},
                      StartRow{"garbage", {"--date", "2026-12-21", "--fault", "garbage"}, true, false, false},
                      StartRow{"slow", {"--date", "2026-12-21", "--fault", "slow"}, true, true, true},
                      StartRow{"silent", {"--fault", "silent"}, false, false, false},
                      StartRow{"closed", {"closed"}, false, false, false}),
    [](const ::testing::TestParamInfo<StartRow>& p) { return std::string(p.param.name); });

// A screen that asks for the settings while the start-up still waits for
// the service's date gets them with that date, never the device's: every
// answer of the slow service takes 1.5 s, so its settings would come back
// before its date. With no service at all the screen still hears back.
TEST_F(RemoteTest, SettingsAskedForDuringStartUpComeWithTheServicesDay) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // empty: nothing listens
    bool ok;
    int day;
  };
  const std::vector<Case> cases = {
      {"slow service", {"--date", "2026-12-21", "--fault", "slow"}, true, 0},
      {"no service", {}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<TestService> service;
    std::string url = "http://127.0.0.1:" + std::to_string(PuertoCerrado());
    if (!c.args.empty()) {
      service.emplace(c.args);
      ASSERT_TRUE(service->ok());
      url = service->url();
    }
    engine.reset();  // a fresh engine per case, one at a time
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs.get());
    RemoteManager& r = Make(url);
    engine->Step(1.0f / 60.0f);  // its start-up chain sets off
    std::optional<bool> answer;
    int dayAtAnswer = -1;
    r.FetchConfig([&](bool ok) {
      answer = ok;
      dayAtAnswer = r.GetWeekDay();
    });
    ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, 15.0));
    EXPECT_EQ(*answer, c.ok);
    EXPECT_EQ(dayAtAnswer, c.day);
  }
}

TEST_F(RemoteTest, FramesRunWhileTheServiceHoldsTheRequest) {
  TestService service({"--fault", "silent"});
  ASSERT_TRUE(service.ok());
  RemoteManager& r = Make(service.url());
  std::optional<bool> answer;
  r.CheckConnection([&answer](bool ok) { answer = ok; });
  // A hundred frames go by, each returning, with the request still out.
  for (int i = 0; i < 100; ++i) engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(answer.has_value());
  EXPECT_GE(r.requestsInFlight(), 1u);
  ASSERT_TRUE(StepUntil([&] { return answer.has_value(); }, online::InternetChecker::CONNECTION_TIMEOUT + 1.5));
  EXPECT_FALSE(*answer);
}

TEST_F(RemoteTest, AFailedFetchReportsBackAndKeepsTheOldSettings) {
  RemoteManager& r = Make("");
  engine->Step(1.0f / 60.0f);
  EventSettings a;
  a.eventName = "Copa";
  r.UpdateEvents(a);
  std::optional<bool> ok;
  r.FetchConfig([&ok](bool b) { ok = b; });
  EXPECT_FALSE(ok.has_value());
  engine->Step(1.0f / 60.0f);
  ASSERT_TRUE(ok.has_value()) << "offline answers at the next frame";
  EXPECT_FALSE(*ok);
  EXPECT_EQ(r.eventName, "Copa");
}

TEST_F(RemoteTest, TheWeekRunsMondayToSundayAndTheDayChangesDuringARun) {
  RemoteManager& r = Make("");
  engine->Step(1.0f / 60.0f);
  ASSERT_TRUE(r.TakeDate("2026-12-21 09:00:00\n"));
  for (int d = 0; d < 7; ++d) {
    EXPECT_EQ(r.GetWeekDay(), d) << r.currentDate();
    deviceClock += 86400;
  }
  EXPECT_EQ(r.GetWeekDay(), 0) << "a new Monday";
  // Sunday night, half a minute to midnight: the run goes on into Monday.
  ASSERT_TRUE(r.TakeDate("2026-12-27 23:59:30"));
  EXPECT_EQ(r.GetWeekDay(), 6);
  deviceClock += 45;
  EXPECT_EQ(r.currentDate(), "2026-12-28 00:00:15");
  EXPECT_EQ(r.GetWeekDay(), 0);
  // A date alone takes the device's time of day.
  deviceClock = *SecondsFromDate("2026-12-24 23:59:50");
  ASSERT_TRUE(r.TakeDate("2026-12-21"));
  EXPECT_EQ(r.currentDate(), "2026-12-21 23:59:50");
  deviceClock += 20;
  EXPECT_EQ(r.GetWeekDay(), 1);
  // Not a date: logged, and the device clock gives the day.
  EXPECT_FALSE(r.TakeDate("<html>oops</html>"));
  EXPECT_EQ(r.currentDate(), DateFromSeconds(deviceClock));
}

TEST_F(RemoteTest, NewEventsResetTheDaysOnlyOnAMonday) {
  RemoteManager& r = Make("");
  engine->Step(1.0f / 60.0f);
  const auto winAll = [] {
    for (int d = 0; d < 7; ++d) pref::SetEventMatchWon(d, true);
  };
  EventSettings a;
  a.eventName = "Copa A";

  // A fresh install: the name is stored and the event starts.
  ASSERT_TRUE(r.TakeDate("2026-12-23 10:00:00"));  // Wednesday
  winAll();
  r.UpdateEvents(a);
  EXPECT_EQ(pref::EventName(), "Copa A");
  EXPECT_FALSE(r.CheckAllEventsWon());
  EXPECT_TRUE(pref::EventPrizeReceived());

  // All seven won: true after the next fetch; one lost: false.
  winAll();
  r.UpdateEvents(a);
  EXPECT_TRUE(r.CheckAllEventsWon());
  pref::SetEventMatchWon(5, false);
  r.UpdateEvents(a);
  EXPECT_FALSE(r.CheckAllEventsWon());

  // A new name on a Wednesday changes nothing until a Monday.
  winAll();
  a.eventName = "Copa B";
  r.UpdateEvents(a);
  EXPECT_EQ(pref::EventName(), "Copa A");
  EXPECT_TRUE(r.CheckAllEventsWon());

  // An empty name fetched on a Monday is no event: nothing is reset.
  ASSERT_TRUE(r.TakeDate("2026-12-28 10:00:00"));
  EventSettings vacio;
  r.UpdateEvents(vacio);
  EXPECT_EQ(pref::EventName(), "Copa A");
  EXPECT_TRUE(r.CheckAllEventsWon());

  // The new name on the Monday starts the new event.
  r.UpdateEvents(a);
  EXPECT_EQ(pref::EventName(), "Copa B");
  EXPECT_FALSE(r.CheckAllEventsWon());
  for (int d = 0; d < 7; ++d) EXPECT_FALSE(pref::EventMatchWon(d));
}

TEST(RemoteSettings, TypedReadsWithDefaults) {
  const std::optional<EventSettings> a = online::ReadEventSettings(
      R"j({"EventName":"X","DiaJugador(0-6)":9,"EquipoLunes":"L","EquipoDomingo":7,"PremioFinalMonedas":-5})j");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->eventName, "X");
  EXPECT_EQ(a->diaJugador, 2);
  EXPECT_EQ(a->equipos[0], "L");
  EXPECT_EQ(a->equipos[6], "") << "a number where a text belongs";
  EXPECT_EQ(a->premioFinal, 0);
  EXPECT_EQ(online::ReadEventSettings(R"j({"DiaJugador(0-6)":6})j")->diaJugador, 6);
  EXPECT_EQ(*online::ReadEventSettings("{}"), EventSettings{});
  for (const char* bad : {"", "<html>", "[1,2]", "\"text\"", "{\"EventName\":"}) {
    EXPECT_FALSE(online::ReadEventSettings(bad)) << bad;
  }
}

TEST(RemoteSettings, WhereTheServiceIs) {
  TempDir dir;
  PlayerPrefs prefs(dir.path() / "p.json");
  unsetenv(online::ENV_REMOTE);
  EXPECT_EQ(online::ResolveRemoteService("", prefs), "") << "nothing: offline";
  prefs.SetString(online::PREF_REMOTE_URL, "http://127.0.0.1:3/");
  EXPECT_EQ(online::ResolveRemoteService("", prefs), "http://127.0.0.1:3");
  setenv(online::ENV_REMOTE, "http://127.0.0.1:2", 1);
  EXPECT_EQ(online::ResolveRemoteService("", prefs), "http://127.0.0.1:2");
  EXPECT_EQ(online::ResolveRemoteService("http://127.0.0.1:1", prefs), "http://127.0.0.1:1");
  unsetenv(online::ENV_REMOTE);
}

}  // namespace
}  // namespace cancha::test
