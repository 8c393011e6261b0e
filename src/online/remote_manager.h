#pragma once
// RemoteManager: the weekly event's settings, the day flags and today's
// date, for the whole run (a single instance on the initial scene's
// persistent "RemoteManager" object). InternetChecker: whether the online
// service answers.
//
// Nothing here waits: every request runs on the HTTP client's workers and
// its answer is handled in Update, on the main thread. The connectivity
// check gives up after CONNECTION_TIMEOUT seconds and answers at once when
// nothing listens on the port.
//
// The date: the service's clock (or the device's, when it cannot be had)
// read once, then carried forward by the device's clock, so a game left
// running past midnight is on the new day.
//
// Not for: the prizes themselves; the career's operations credit them.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/weekly_event.h"
#include "career/pref_keys.h"
#include "career/screen_hooks.h"
#include "platform/core/object.h"
#include "platform/net/http_client.h"

namespace cancha::online {

class InternetChecker {
 public:
  /// The longest a check waits for the service.
  static constexpr float CONNECTION_TIMEOUT = 3.0f;
  /// Asks `baseUrl`'s ping page through `http`; `reply(true)` when it
  /// answered 2xx, false on anything else (no URL, refused, time-out, HTTP
  /// error). The answer runs inside a later `http.Poll()`.
  static void HasConnection(net::HttpClient& http, const std::string& baseUrl,
                            std::function<void(bool)> reply);
};

class RemoteManager : public Component, public RemoteEvent {
 public:
  static constexpr std::string_view PREFS_NAME = pref::kEventMatchWonPrefix;
  static constexpr std::string_view EVENT_NAME = pref::kEventName;
  static constexpr std::string_view FINAL_PRIZE_RECEIVED = pref::kEventPrizeReceived;
  /// Time-out of the date and settings requests.
  static constexpr float REQUEST_TIMEOUT = 10.0f;

  // ---- the settings of the last successful fetch
  std::string eventName;
  int diaJugador = 0;
  std::array<std::string, DAYS_PER_WEEK> equipos;
  int premioPoder = 0, premioMonedas = 0, premioBotellas = 0;
  std::string premioJugador;
  std::array<PremiosEvento, 8> listaPremios{};
  std::array<bool, DAYS_PER_WEEK> daysCompleted{};

  /// Base URL of the service; empty: offline. Taken from the engine's
  /// RemoteService at wake-up; tests may set it before Start.
  std::string baseUrl;
  /// The device's clock in calendar seconds; tests replace it.
  std::function<long long()> deviceClockSource;

  /// Today's date and time as text, "YYYY-MM-DD HH:MM:SS".
  std::string currentDate() const;
  /// True once the service's own clock gave the date.
  bool dateFromService() const { return serviceDate_; }
  /// The last connectivity answer (false before one).
  bool isConnected() const { return connected_; }

  int GetLastTorunament() const;
  /// The seven day flags false and the final prize armed.
  void RestartEvents();
  /// A successful fetch: the fields, the day prize, a new event, the flags.
  void UpdateEvents(const EventSettings& a);
  /// Re-reads the day flags into `daysCompleted`.
  void RefreshDays();
  /// Sets the base date from a time-service body; false (and the device
  /// clock) when the body is not a date.
  bool TakeDate(std::string_view body);

  // ---- RemoteEvent
  bool CheckAllEventsWon() const override;
  int premioFinal() const override { return settings_.premioFinal; }
  const EventSettings& ajustes() const override { return settings_; }
  PremiosEvento dailyPrizes() const override { return {premioPoder, premioMonedas, premioBotellas}; }
  int GetWeekDay() const override;
  void FetchConfig(std::function<void(bool ok)> onDone) override;
  void CheckConnection(std::function<void(bool isConnected)> reply) override;

  /// Requests not answered yet.
  size_t requestsInFlight() const { return http_ ? http_->InFlight() : 0; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RequestDate();
  /// The start-up clock question is answered (or given up): settings asked
  /// for meanwhile are fetched now, and the start-up's own fetch with them
  /// when `withStartupFetch`.
  void DateSettled(bool withStartupFetch);
  void SendSettingsRequest();
  void UseDeviceClock();
  long long Now() const;
  /// Runs `fn` at the next Update, never inside the call that asked.
  void Later(std::function<void()> fn);

  EventSettings settings_;
  std::unique_ptr<net::HttpClient> http_;
  std::vector<std::function<void(bool)>> awaitingSettings_;
  std::vector<std::function<void()>> deferred_;
  long long baseDate_ = 0;   // calendar seconds the clock read
  long long baseClock_ = 0;   // the device clock at that moment
  bool serviceDate_ = false;
  // Between start-up and the service's date: settings wait for it, so that
  // a screen opened meanwhile sees the service's day, not the device's.
  bool settingDate_ = false;
  bool connected_ = false;
  bool duplicate_ = false;
};

}  // namespace cancha::online
