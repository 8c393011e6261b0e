#pragma once
// The game's music: one song per place it plays (menus, the management
// screen, the match's attack and defence moods, the stadium, a goal for and
// against), each a loop of more than thirty seconds.

#include <string>
#include <vector>

#include "synth.h"

namespace sounds {

struct MusicTrack {
  std::string name;  ///< the clip name the game asks for
  Samples (*make)();
};

/// Every music track, in no particular order.
const std::vector<MusicTrack>& MusicTracks();

/// The loudest sample a music track reaches: well under the effects, which
/// play at the same volume on the other channel.
constexpr float kMusicPeak = 0.35f;

}  // namespace sounds
