#pragma once
// Shared set-up for the pitch, on-field player, movement and controller
// tests: one engine per test, stepped at 1/60 s, with seeded sources.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/squads.h"
#include "match/portero_campo.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/physics/trigger_circle.h"

namespace cancha::test {

inline constexpr float kDt = 1.0f / 60.0f;

inline Equipo TeamRecord(int id, std::string kit) {
  Equipo e;
  e.idEquipo = id;
  e.nombre = "Equipo" + std::to_string(id);
  e.camiseta = std::move(kit);
  e.dificultad = "dificultadmedia";
  return e;
}

/// An engine with a pitch and a bare controller (nothing built at start),
/// for tests that place their own players.
class MatchBase : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    engine->context().random().Seed(1234);
    campo = &Campo::CreatePitch(*engine);
    campo->readSavedFormation = [this] { return idPos; };
    GameObject& go = engine->CreateObject("GameLogic");
    logic = &go.AddComponent<GameLogic>();
    logic->buildOnStart = false;
    logic->campo = campo;
  }
  void TearDown() override { engine.reset(); }

  /// A player on the pitch, as the controller would make him, but without
  /// a movement controller unless asked.
  JugadorCampo& Place(Jugador datos, Vec2 pos, bool withControl = false) {
    records.push_back(std::make_unique<Jugador>(std::move(datos)));
    Jugador& j = *records.back();
    if (withControl) {
      JugadorCampo& jc = logic->InicializaJugadorEnCampo(j);
      jc.gameObject().SetPosition(pos);
      return jc;
    }
    GameObject& go = engine->CreateObject(std::to_string(j.idEquipo) + "_" + std::to_string(j.numerocampo),
                                          campo->pivote);
    go.SetLocalScale({JugadorCampo::PLAYER_SCALE, JugadorCampo::PLAYER_SCALE});
    JugadorCampo* jc = j.numerocampo == 1 ? &go.AddComponent<PorteroCampo>() : &go.AddComponent<JugadorCampo>();
    if (j.numerocampo != 1) go.AddComponent<TriggerCircle>(JugadorCampo::SPHERE_RADIUS, JugadorCampo::PLAYER_LAYER);
    jc->datos = &j;
    jc->campoRadar = campo;
    (j.idEquipo == ID_EQUIPO_JUGADOR ? logic->jugadoresEquipoJugador : logic->jugadoresEquipoCPU).push_back(jc);
    go.SetPosition(pos);
    return *jc;
  }

  void Step(int frames = 1) { engine->RunFrames(frames, kDt); }

  std::unique_ptr<Engine> engine;
  Campo* campo = nullptr;
  GameLogic* logic = nullptr;
  std::string idPos = "_442";
  std::vector<std::unique_ptr<Jugador>> records;
};

}  // namespace cancha::test
