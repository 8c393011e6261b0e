/*
 * Keeps the weekly event in step with the service for the whole run. Start asks for a ping, then
 * the date, then the settings, and Update delivers the answers by polling the client. Callers of
 * FetchConfig share one waiting list, which is held back while the date is being settled and
 * emptied when a request ends. Awake must run before the rest, as it creates the HTTP client and
 * marks a second instance as a duplicate.
 */
#include "online/remote_manager.h"

#include <algorithm>
#include <utility>

#include "career/manager.h"
#include "online/remote_service.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::online {

namespace {

constexpr long long kSecondsPerDay = 86400;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r' || s.front() == '\t')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

void InternetChecker::HasConnection(net::HttpClient& http, const std::string& baseUrl,
                                    std::function<void(bool)> reply) {
  if (baseUrl.empty()) {
    // No service at all: answered through the client like any other, so
    // the caller's completion never runs inside this call.
    http.Get(std::string(), [reply = std::move(reply)](const net::HttpResponse&) {
      if (reply) reply(false);
    }, CONNECTION_TIMEOUT);
    return;
  }
  http.Get(Url(baseUrl, PATH_PING), [reply = std::move(reply)](const net::HttpResponse& r) {
    if (!r.ok) Log("online: the service does not answer (" + r.error + ")");
    if (reply) reply(r.ok);
  }, CONNECTION_TIMEOUT);
}

// A second instance destroys itself before registering or creating a client. Its flag makes Start
// and Update return early and keeps OnDestroy from unregistering.
void RemoteManager::Awake() {
  RemoteManager* alive = Game().FindPart<RemoteManager>();
  if (alive && alive != this) {
    duplicate_ = true;
    engine().Destroy(*this);
    return;
  }
  Game().Use(this);
  Game().Use<RemoteEvent>(this);
  engine().DontDestroyOnLoad(gameObject());
  // A URL that was set before wake-up is kept; the engine's service is consulted just for an empty
  // one.
  if (baseUrl.empty()) {
    if (const RemoteService* s = engine().context().FindPart<RemoteService>()) baseUrl = s->url;
  }
  if (!deviceClockSource) deviceClockSource = [] { return DeviceClock(); };
  http_ = std::make_unique<net::HttpClient>();
}

void RemoteManager::OnDestroy() {
  if (!duplicate_) {
    Game().StopUsing(this);
    Game().StopUsing<RemoteEvent>(this);
  }
  http_.reset();
}

void RemoteManager::Start() {
  if (duplicate_) return;
  // Until a clock answers, the device's gives the day.
  UseDeviceClock();
  listaPremios = EventPrizeList();
  RefreshDays();
  if (baseUrl.empty()) {
    Log("online: no service configured, playing offline");
    return;
  }
  // Raised before the check goes out, so a FetchConfig call made in the meantime queues up instead
  // of sending its request ahead of the date.
  settingDate_ = true;
  CheckConnection([this](bool ok) {
    if (ok) {
      RequestDate();
    } else {
      // No start-up fetch is added, but screens already waiting still get their request sent, and
      // with it an answer.
      DateSettled(false);  // the device's clock stays
    }
  });
}

void RemoteManager::Update() {
  if (duplicate_) return;
  std::vector<std::function<void()>> due;
  // Swapping first lets a deferred function call Later safely: the new entry lands in the emptied
  // member and runs at the next Update, while this loop walks its own list.
  due.swap(deferred_);
  for (auto& fn : due) fn();
  if (http_) http_->Poll();
}

void RemoteManager::Later(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

// ------------------------------------------------------------------- clock

long long RemoteManager::Now() const { return deviceClockSource ? deviceClockSource() : DeviceClock(); }

void RemoteManager::UseDeviceClock() {
  // Both bases take the same reading, so currentDate yields the device's clock unchanged until a
  // service date replaces the base.
  baseClock_ = Now();
  baseDate_ = baseClock_;
  serviceDate_ = false;
}

bool RemoteManager::TakeDate(std::string_view body) {
  const std::string_view text = Trim(body);
  const std::optional<long long> s = SecondsFromDate(text);
  if (!s) {
    Log("online: the time service answered '" + std::string(text.substr(0, 40)) +
        "', which is not a date; using the device clock");
    UseDeviceClock();
    return false;
  }
  // Pairs the service's time with the device reading at the same moment; currentDate adds the
  // difference since then. With a base date of 1000 taken at device time 400, a reading of 460
  // gives 1060.
  baseClock_ = Now();
  baseDate_ = *s;
  // A date without a time: the device's time of day, so midnight comes
  // when the device says.
  if (text.size() == 10) baseDate_ += ((baseClock_ % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  serviceDate_ = true;
  return true;
}

std::string RemoteManager::currentDate() const { return DateFromSeconds(baseDate_ + (Now() - baseClock_)); }

int RemoteManager::GetWeekDay() const { return DayOfWeek(currentDate()).value_or(0); }

void RemoteManager::RequestDate() {
  http_->Get(Url(baseUrl, PATH_TIME), [this](const net::HttpResponse& r) {
    if (r.ok) {
      TakeDate(r.body);
    } else {
      Log("online: the time service failed (" + r.error + "); using the device clock");
      UseDeviceClock();
    }
    // Runs after a failed or unreadable time answer too, since the ping did succeed and the
    // settings are still worth asking for.
    DateSettled(true);
  }, REQUEST_TIMEOUT);
}

void RemoteManager::DateSettled(bool withStartupFetch) {
  settingDate_ = false;
  // The null entry stands for the start-up's own fetch. It makes the list non-empty, so the
  // request is sent and later FetchConfig calls join it; the completion loop skips it.
  if (withStartupFetch) awaitingSettings_.push_back(nullptr);
  if (!awaitingSettings_.empty()) SendSettingsRequest();
}

// ---------------------------------------------------------------- settings

int RemoteManager::GetLastTorunament() const {
  Manager* m = Game().FindPart<Manager>();
  return m ? LastUnlockedTournament(m->torneos()) : 0;
}

bool RemoteManager::CheckAllEventsWon() const {
  // The day flags themselves, not the copy of the last fetch: the match that
  // wins the seventh day has just written its flag, and its prize is due
  // on the way back to the menu.
  for (int d = 0; d < DAYS_PER_WEEK; ++d) {
    // One lost or unplayed day is enough to answer false.
    if (!pref::EventMatchWon(d)) return false;
  }
  return true;
}

void RemoteManager::RestartEvents() {
  for (int d = 0; d < DAYS_PER_WEEK; ++d) pref::SetEventMatchWon(d, false);
  pref::SetEventPrizeReceived(true);
}

void RemoteManager::RefreshDays() {
  for (int d = 0; d < DAYS_PER_WEEK; ++d) daysCompleted[static_cast<size_t>(d)] = pref::EventMatchWon(d);
}

void RemoteManager::UpdateEvents(const EventSettings& a) {
  settings_ = a;
  eventName = a.eventName;
  diaJugador = a.diaJugador;
  equipos = a.equipos;
  // The day's prizes follow the player's own tournament progress, not the fetched settings, so
  // they are worked out anew at each successful fetch.
  const PremiosEvento todaysPrizes = PrizeOfTheDay(GetLastTorunament());
  premioPoder = todaysPrizes.poder;
  premioMonedas = todaysPrizes.monedas;
  premioBotellas = todaysPrizes.botellas;
  premioJugador = a.premioJugador;
  // An empty name is no event at all: it must not look like a new one.
  if (!eventName.empty()) {
    // With no stored name, the event is adopted on whatever day it arrives. A different name
    // replaces a stored one just on weekday 0, Monday; on other days the old name and its day
    // flags stay, so a week in progress is not wiped.
    if (!Game().prefs().HasKey(EVENT_NAME)) {
      pref::SetEventName(eventName);
      RestartEvents();
    } else if (pref::EventName() != eventName && GetWeekDay() == 0) {
      pref::SetEventName(eventName);
      RestartEvents();
    }
  }
  // Must follow the possible restart above, or the copy would still show the previous event's
  // wins.
  RefreshDays();
}

void RemoteManager::FetchConfig(std::function<void(bool ok)> onDone) {
  // Read before the push, which would make the list non-empty and hide whether a request is
  // already pending.
  const bool alreadyRequested = !awaitingSettings_.empty();
  awaitingSettings_.push_back(std::move(onDone));
  if (alreadyRequested) return;  // one request answers every screen that asked
  if (settingDate_) return;      // sent once the day is known (DateSettled)
  SendSettingsRequest();
}

void RemoteManager::SendSettingsRequest() {
  const auto finish = [this](bool ok) {
    std::vector<std::function<void(bool)>> esperando;
    // The list is emptied before the callbacks run, so one that calls FetchConfig again starts a
    // new request instead of joining the one just finished.
    esperando.swap(awaitingSettings_);
    for (auto& fn : esperando) {
      if (fn) fn(ok);
    }
  };
  if (baseUrl.empty()) {
    Later([finish] { finish(false); });
    return;
  }
  http_->Get(Url(baseUrl, PATH_EVENT), [this, finish](const net::HttpResponse& r) {
    std::optional<EventSettings> a;
    if (r.ok) a = ReadEventSettings(r.body);
    if (!r.ok) {
      Log("online: the event settings could not be fetched (" + r.error + ")");
    } else if (!a) {
      Log("online: the event settings are not a JSON object; the previous ones stay");
    }
    if (a) UpdateEvents(*a);
    // A failed settings request does not clear an earlier connection; CheckConnection is what sets
    // it back to false. An answer that is not a JSON object still counts as connected, though the
    // waiters are told false.
    connected_ = connected_ || r.ok;
    finish(a.has_value());
  }, REQUEST_TIMEOUT);
}

void RemoteManager::CheckConnection(std::function<void(bool isConnected)> reply) {
  if (baseUrl.empty()) {
    // Deferred so that the caller's reply does not run inside its own call, as with a real
    // request.
    Later([this, reply = std::move(reply)] {
      connected_ = false;
      if (reply) reply(false);
    });
    return;
  }
  InternetChecker::HasConnection(*http_, baseUrl, [this, reply = std::move(reply)](bool ok) {
    connected_ = ok;
    if (reply) reply(ok);
  });
}

}  // namespace cancha::online
