#pragma once
// The rules of a team name typed by the player: what the rename panel
// accepts and stores under "NombreEquipo".
//
// Not for: names that come with the game's data (teams, players).

#include <optional>
#include <string>
#include <string_view>

namespace cancha {

/// Longest team name, in characters (UTF-8 code points).
inline constexpr int MAX_TEAM_NAME_LENGTH = 16;

/// The name as it will be stored: spaces at both ends removed, runs of
/// spaces inside kept as one. Nothing when the text is empty after that,
/// longer than MAX_TEAM_NAME_LENGTH, not valid UTF-8, or holds control
/// characters (a new line or a tab would break the labels that show it).
std::optional<std::string> NormaliseTeamName(std::string_view text);

}  // namespace cancha
