/*
 * Builds a one-off status report by asking the service three things in turn and blocking on each
 * answer. The ping decides whether the date and event are requested at all, and the date is
 * settled before the event because the rival is picked by weekday. The text function then formats
 * the filled struct without any network access.
 */
#include "online/online_state.h"

#include <chrono>
#include <optional>
#include <thread>

#include "career/weekly_event.h"
#include "online/remote_manager.h"
#include "online/remote_service.h"
#include "platform/net/http_client.h"

namespace cancha::online {
namespace {

// One GET, waited for: this report has no frames to keep going.
net::HttpResponse Esperar(net::HttpClient& http, const std::string& url, float timeout) {
  // The handler writes to this local by reference, which holds because the function does not
  // return before the handler has run.
  std::optional<net::HttpResponse> out;
  http.Get(url, [&out](const net::HttpResponse& r) { out = r; }, timeout);
  while (!out) {
    if (http.Poll() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return *out;
}

}  // namespace

OnlineState QueryOnlineState(const std::string& url) {
  OnlineState e;
  // Set first, so that an empty URL, a failed ping or an unreadable time answer still leaves a
  // date to report.
  e.date = DateFromSeconds(DeviceClock());
  if (!url.empty()) {
    net::HttpClient http;
    e.alcanzable = Esperar(http, Url(url, PATH_PING), InternetChecker::CONNECTION_TIMEOUT).ok;
    if (e.alcanzable) {
      const net::HttpResponse timeReply = Esperar(http, Url(url, PATH_TIME), RemoteManager::REQUEST_TIMEOUT);
      std::string text = timeReply.body;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
      if (timeReply.ok && SecondsFromDate(text)) {
        e.date = text;
        e.dateFromService = true;
      }
      const net::HttpResponse ev = Esperar(http, Url(url, PATH_EVENT), RemoteManager::REQUEST_TIMEOUT);
      if (ev.ok) {
        if (const std::optional<EventSettings> a = ReadEventSettings(ev.body)) {
          e.eventName = a->eventName;
          // Needed here as well as at the end, since the next line indexes the teams with it: a
          // Wednesday gives 2 and so the third team.
          e.weekday = DayOfWeek(e.date).value_or(0);
          e.rival = a->equipos[static_cast<size_t>(e.weekday)];
        }
      }
    }
  }
  e.weekday = DayOfWeek(e.date).value_or(0);
  return e;
}

std::string OnlineStateText(const OnlineState& e, const std::string& url) {
  std::string s;
  s += "service: " + (url.empty() ? std::string("none configured (--remote URL or CANCHA_REMOTE)") : url) + "\n";
  s += std::string("status: ") + (e.alcanzable ? "reachable" : "offline") + "\n";
  s += "date: " + e.date + (e.dateFromService ? "" : " (device clock)") + "\n";
  s += "event: " + (e.eventName.empty() ? std::string("(none)") : e.eventName) + "\n";
  s += "event day: " + std::to_string(e.weekday) + " (" + std::string(DAY_KEYS[static_cast<size_t>(e.weekday)]) + ")";
  if (!e.rival.empty()) s += ", rival " + e.rival;
  s += "\n";
  return s;
}

}  // namespace cancha::online
