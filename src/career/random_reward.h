#pragma once
// The daily bonus draw (`CalcularRandomReward`): two draws of 0 to 100 pick
// a common, rare or epic prize. The draw only says what was won; the bonus
// claim of the career operations hands it over.

#include <functional>
#include <vector>

#include "data/records.h"
#include "platform/core/random.h"

namespace cancha {

/// What a draw gave.
struct RandomPrize {
  RewardType tipo = RewardType::moneda;
  /// Coins, power or bottles; 1 for a kit or a player.
  int cantidad = 0;
  /// Kit number for `equipacion`.
  int equipacion = 0;
  /// Market entry for `jugador`.
  int idJugador = 0;
  bool operator==(const RandomPrize&) const = default;
};

/// What the draw needs to know of the career.
struct DrawState {
  /// Percentages of the common and rare bands (scene settings).
  int probComun = 60;
  int probRaro = 30;
  /// True when kit n (2 to 13) is not yet owned.
  std::function<bool(int)> kitFree;
  /// Market entries of the tier of the latest unlocked tournament.
  std::vector<int> marketPlayers;
  /// Players in the user's squad.
  int squadSize = 0;
};

inline constexpr int RESERVE_COIN_PRIZE = 300;
/// Kits a draw can give (kit 1 is owned from the start).
inline constexpr int FIRST_DRAWN_KIT = 2;
inline constexpr int LAST_DRAWN_KIT = 13;
/// A player is given only to a squad of at most this many.
inline constexpr int MAX_TEAM_FOR_PLAYER = 15;

RandomPrize CalcularRandomReward(RandomSource& rng, const DrawState& state);

}  // namespace cancha
