/*
 * Assembles a match's objects in the current scene and keeps the ball on its carrier.
 * BuildMatchScene creates and links the pitch, the controller, the event machine's object and the
 * ball, then lets the caller configure the controller. BuildMatchBetween wraps it for two given
 * teams, seeding the generators first and running one frame last. That order matters, because what
 * the match reads on starting has to be in place before that frame.
 */
#include "match/match_scene.h"

#include "match/campo.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"

namespace cancha {

void Ball::Update() {
  const GameLogic* gl = engine().context().FindPart<GameLogic>();
  const JugadorCampo* c = gl ? gl->jugadorPosesion() : nullptr;
  if (!c) return;
  // followed_ starts null, so the first carrier gets the ball placed even if the change count is
  // still 0.
  if (c == followed_ && engine().sceneChanges() == followedAt_) return;
  gameObject().SetPosition(c->posicion());
  followed_ = c;
  followedAt_ = engine().sceneChanges();
}

MatchSceneObjects BuildMatchScene(Engine& engine, const std::function<void(GameLogic&)>& configure) {
  MatchSceneObjects e;
  e.campo = &Campo::CreatePitch(engine);
  // The controller's object comes before the event machine's, so its Start
  // (which builds the 22) runs before any machine looks for players.
  GameObject& goLogic = engine.CreateObject("GameLogic");
  e.logic = &goLogic.AddComponent<GameLogic>();
  e.logic->campo = e.campo;
  e.logic->playersParent = e.campo->pivote;
  GameObject& iconParent = engine.CreateObject(GameLogic::JUGADORES_PARENT_NAME, &goLogic);
  e.logic->passIconsParent = &iconParent;
  e.npcObject = &engine.CreateObject(NPC_OBJECT_NAME);
  e.logic->eventMachineObject = e.npcObject;
  e.ball = &engine.CreateObject(BALL_OBJECT_NAME);
  e.ball->AddComponent<Ball>();
  if (configure) configure(*e.logic);
  return e;
}

void SetSides(ConfigPartido& c, const Equipo& equipoJugador, const std::vector<Jugador>& userStarters,
              const Equipo& equipoCPU, const std::vector<Jugador>& cpuStarters, RandomSource* shared) {
  c.equipoJugador = equipoJugador;
  c.equipoCPU = equipoCPU;
  c.userStarters = userStarters;
  c.cpuStarters = cpuStarters;
  c.idEquipoCPU = equipoCPU.idEquipo;
  c.random = shared;
}

MatchSceneObjects BuildMatchBetween(Engine& engine, const Equipo& equipoJugador,
                               const std::vector<Jugador>& userStarters, const Equipo& equipoCPU,
                               const std::vector<Jugador>& cpuStarters, uint64_t seed,
                               const std::function<void(ConfigPartido&)>& adjust) {
  // One seed for every source a match draws from, so a seed replays a match.
  Game().random().Seed(seed);
  // Static because the config and the pitch keep its address after this function returns. Each
  // later build on the same thread reseeds this same generator.
  static thread_local RandomSource sharedSource;
  sharedSource.Seed(SeedFor(seed, SeedStream::Shared));
  MatchSceneObjects e = BuildMatchScene(engine, [&](GameLogic& gl) {
    SetSides(gl.config, equipoJugador, userStarters, equipoCPU, cpuStarters, &sharedSource);
    // Runs after SetSides, so it can override the teams, starters or generator.
    if (adjust) adjust(gl.config);
  });
  e.campo->random = &sharedSource;
  engine.Step(1.0f / 60.0f);
  return e;
}

}  // namespace cancha
