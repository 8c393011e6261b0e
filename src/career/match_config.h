#pragma once
// What the career hands the match engine: the match scene's ConfigPartido
// filled from the game manager, and the game's music player behind the
// match's sound interface. The match engine itself knows nothing of the
// career; this is the one place that binds the two.

#include "match/config_partido.h"
#include "match/match_scene.h"
#include "platform/core/game_context.h"

namespace cancha {

class Engine;

/// Fills the controller's config from the game manager (mode flags, the
/// chosen opponent, event players, the shared generator) with hooks into the
/// manager, the preferences store, the database store and the music player.
/// Nothing happens when there is no game manager (tests, the simulator).
void ConfigureFromManager(ConfigPartido& config);

/// The game's store (Game().Part<GameStore>().store()) as the match's store reads.
MatchStore& GameStoreReads();

/// The game's music player (AudioManager) as the match's sound service. It
/// looks the player up on every call, so it lives for the whole run and a
/// missing player plays nothing.
MatchSound& MusicPlayerSound();

/// The match scene's objects, configured from the game manager; the app's
/// scene 3 adds the match screens after it.
MatchSceneObjects BuildMatchSceneFromManager(Engine& engine);

}  // namespace cancha
