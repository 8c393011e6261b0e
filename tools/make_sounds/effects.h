#pragma once
// The game's sound effects: the interface, the referee and the ball, and the
// match's actions, each power family with a voice of its own (fire roars and
// crackles, thunder cracks and rumbles, a dragon growls, a phoenix screeches,
// the animals howl, snarl or roar).

#include <string>
#include <vector>

#include "synth.h"

namespace sounds {

struct Effect {
  std::string name;  ///< the clip name the game asks for
  Samples (*make)();
};

/// Every effect, in no particular order.
const std::vector<Effect>& Effects();

/// The loudest sample of every effect.
constexpr float kEffectPeak = 0.85f;

}  // namespace sounds
