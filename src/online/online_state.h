#pragma once
// `cancha --online-status`: whether the service answers, its date, the
// event's name and today's event day. Offline is an answer, not an error.
//
// Not for: the game's own requests, which never wait (RemoteManager); this
// report runs before any game and waits for its answers.

#include <string>

namespace cancha::online {

struct OnlineState {
  bool alcanzable = false;        ///< the ping page answered
  std::string date;              ///< the service's date, else the device's
  bool dateFromService = false;
  std::string eventName;             ///< "EventName"; empty: none
  int weekday = 0;                    ///< today's weekday, 0 Monday
  std::string rival;              ///< today's rival
};

/// Asks the service at `url` (empty: offline) and waits for the answers,
/// each within its time-out.
OnlineState QueryOnlineState(const std::string& url);

/// The lines the option prints.
std::string OnlineStateText(const OnlineState& e, const std::string& url);

}  // namespace cancha::online
