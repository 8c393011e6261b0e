#pragma once
// Where the online service is, and how its answers read.
//
// The service is found, first match wins: the `--remote URL` option, the
// environment variable CANCHA_REMOTE, the preference "remoteurl". None of
// them means offline: the game then plays without the weekly event.
// The wire format is documented in docs/online-service.md.

#include <optional>
#include <string>
#include <string_view>

#include "career/weekly_event.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::online {

/// Engine service: the service's base URL ("http://127.0.0.1:8080"), or
/// empty when the game plays offline. Set before the initial scene loads.
struct RemoteService {
  std::string url;
};

/// The preference that names the service when neither the option nor the
/// environment does.
inline constexpr std::string_view PREF_REMOTE_URL = "remoteurl";
inline constexpr const char* ENV_REMOTE = "CANCHA_REMOTE";

/// Paths of the service.
inline constexpr std::string_view PATH_PING = "/ping";
inline constexpr std::string_view PATH_TIME = "/GetTime.php";
inline constexpr std::string_view PATH_EVENT = "/event";
inline constexpr std::string_view PATH_LEADERBOARD = "/leaderboard";

/// The base URL by the order above; trailing slashes dropped.
std::string ResolveRemoteService(std::string_view option, const PlayerPrefs& prefs);

/// `base` + `path`.
std::string Url(std::string_view base, std::string_view path);

/// The event settings of a "/event" answer: a JSON object with the
/// remote-settings keys. Missing keys, or keys of the wrong type, take their
/// defaults; "DiaJugador(0-6)" is taken modulo 7. nullopt when the body is
/// not a JSON object (garbage is a failed fetch, not an empty event).
std::optional<EventSettings> ReadEventSettings(std::string_view cuerpo);

/// The device's clock as calendar seconds (local time fields, no zone).
long long DeviceClock();

}  // namespace cancha::online
