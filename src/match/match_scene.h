#pragma once
// The match scene (build index 3): the pitch, the match controller, the
// event machine's object, the 22 players (made by the controller when it
// starts) and the ball.
//
// BuildMatchScene is what the app's scene 3 calls; the caller fills the
// controller's ConfigPartido through the `configure` hook before the
// scene's objects start. BuildMatchBetween is
// the short road for tests and the headless simulator: two given teams and
// a seed, no menus.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/records.h"
#include "platform/core/object.h"

namespace cancha {

class Engine;
class GameLogic;
class JugadorCampo;
class Campo;
struct ConfigPartido;
class RandomSource;

/// Name of the event machine's object and of the ball.
inline constexpr const char* NPC_OBJECT_NAME = "NPCPartido";
inline constexpr const char* BALL_OBJECT_NAME = "Balon";

/// Keeps the ball object on the carrier's feet.
class Ball : public Component {
 public:
  void Update() override;

 private:
  // What the ball was last put by: while the carrier and the scene are
  // unchanged, the ball is where it should be.
  const JugadorCampo* followed_ = nullptr;
  uint64_t followedAt_ = 0;
};

struct MatchSceneObjects {
  Campo* campo = nullptr;
  GameLogic* logic = nullptr;
  GameObject* npcObject = nullptr;
  GameObject* ball = nullptr;
};

/// Builds the match scene's objects into the current scene. `configure`
/// then runs on the controller (before anything starts) and fills what the
/// match takes from around it: the config (the app fills it from the game
/// manager), the screens' MatchUi, the event machine's factory.
MatchSceneObjects BuildMatchScene(Engine& engine, const std::function<void(GameLogic&)>& configure);

/// Puts two given sides into a match's config: both teams and their
/// starters, the CPU's id and the shared generator.
void SetSides(ConfigPartido& c, const Equipo& equipoJugador, const std::vector<Jugador>& userStarters,
              const Equipo& equipoCPU, const std::vector<Jugador>& cpuStarters, RandomSource* shared);

/// A match between two given teams, no menus: the store is not used, the
/// CPU formation draws and the shared generator are seeded with `seed`, and
/// the scene's objects are started (one frame is run) so the 22 are placed.
/// `adjust` may change the config (mode flags, hooks) before the start.
MatchSceneObjects BuildMatchBetween(Engine& engine, const Equipo& equipoJugador,
                               const std::vector<Jugador>& userStarters,
                               const Equipo& equipoCPU, const std::vector<Jugador>& cpuStarters,
                               uint64_t seed,
                               const std::function<void(ConfigPartido&)>& adjust = {});

}  // namespace cancha
