/*
 * Turns two draws into one prize: the first picks the band, the second the prize within it, with
 * coins when the epic band finds no kit or player to give.
 */
#include "career/random_reward.h"

namespace cancha {

RandomPrize CalcularRandomReward(RandomSource& rng, const DrawState& e) {
  // Both ends count: a draw of 0 to 100 inclusive.
  const int a = rng.Range(0, 101);
  const int b = rng.Range(0, 101);
  if (a <= e.probComun) {
    return b <= 50 ? RandomPrize{RewardType::botellaazul, 3} : RandomPrize{RewardType::poder, 250};
  }
  // With 60 and 30, a draw of 0 to 60 is common, 61 to 90 rare and 91 to 100 epic.
  if (a <= e.probComun + e.probRaro) {
    if (b < 26) return {RewardType::moneda, 300};
    if (b <= 50) return {RewardType::botellaroja, 1};
    if (b <= 75) return {RewardType::botellaazul, 7};
    return {RewardType::poder, 500};
  }
  if (b <= 50) {
    // The cap ends the search even when every kit is owned; coins are given then.
    for (int i = 0; i < 100; ++i) {
      const int n = rng.Range(FIRST_DRAWN_KIT, LAST_DRAWN_KIT + 1);
      if (e.kitFree && e.kitFree(n)) return {RewardType::equipacion, 1, n, 0};
    }
    return {RewardType::moneda, RESERVE_COIN_PRIZE};
  }
  if (!e.marketPlayers.empty() && e.squadSize <= MAX_TEAM_FOR_PLAYER) {
    const int i = rng.Range(0, static_cast<int>(e.marketPlayers.size()));
    return {RewardType::jugador, 1, 0, e.marketPlayers[static_cast<size_t>(i)]};
  }
  return {RewardType::moneda, RESERVE_COIN_PRIZE};
}

}  // namespace cancha
