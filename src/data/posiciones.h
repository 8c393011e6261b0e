#pragma once
// Posiciones: the five formations a team can line up in, and their saved
// names. It lives with the game records because the squad screen stores and
// shows the user's formation as much as the match lays a team out in it.
//
// Not for: where a player of a formation stands (that is the pitch's tables).

#include <optional>
#include <string_view>

namespace cancha {

/// Formation; the name spells defenders, midfielders, forwards.
enum class Posiciones : int { _442 = 0, _433 = 1, _343 = 2, _334 = 3, _424 = 4 };
inline constexpr int kFormationCount = 5;

/// The formation with that exact name ("_442", ...), if any.
std::optional<Posiciones> ParseFormation(std::string_view name);
/// The formation a saved name stands for: an empty or unknown name is `_442`.
/// Every reader of the preference "idPos" goes through this one rule.
Posiciones FormationFromName(std::string_view name);
/// "_442", "_433", ...
std::string_view FormationName(Posiciones p);

}  // namespace cancha
