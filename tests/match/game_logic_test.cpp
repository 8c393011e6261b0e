// The match controller: clock, kick-off, half time and full time, the
// carrier's drain, the keeper-on-the-ground countdown, the notices, the
// skipped match and building both sides.

#include "match/game_logic.h"
#include "match/contest_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <filesystem>

#include "data/cargar_bbdd.h"
#include "match/database_reads.h"
#include "match/match_scene.h"
#include "match/player_movement.h"
#include "match/player_controller.h"
#include "match_fixture.h"
#include "platform/core/paths.h"

namespace cancha::test {
namespace {

using GameLogicTest = MatchBase;

// ---- clock

TEST_F(GameLogicTest, ClockRunsTo45AndStaysThenTo90InTheSecondHalf) {
  // The expected minutes imply a clock that takes about 2.2 seconds a minute: 22.3 seconds give
  // minute 10, and 100.5 seconds are enough for minute 45.
  logic->StartClock();
  engine->RunSeconds(10.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 0);  // stopped until the kick-off
  logic->tiempoParado = false;
  engine->RunSeconds(50.0f, kDt);
  EXPECT_NEAR(logic->tiempoPartido, 22, 1);
  // The two running stretches add up to 100.5 seconds, just past the end of the half. The 60
  // seconds that follow would reach about minute 72 if the clock were not held at 45.
  engine->RunSeconds(50.5f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 45);
  engine->RunSeconds(60.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 45);
  // The second half is set up by hand, from minute 45 with the clock released, so the test does
  // not depend on the half-time sequence.
  logic->numeroParte = 2;
  logic->tiempoPartido = 45;
  logic->tiempoParado = false;
  engine->RunSeconds(101.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 90);
}

TEST_F(GameLogicTest, StoppedClockDoesNotCountAndPauseHoldsIt) {
  logic->StartClock();
  logic->tiempoParado = false;
  engine->RunSeconds(22.3f, kDt);
  const int m = logic->tiempoPartido;
  EXPECT_EQ(m, 10);
  logic->tiempoParado = true;
  engine->RunSeconds(30.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, m);
  logic->tiempoParado = false;
  // tiempoParado stays false here, so the zero time scale is the one thing that can hold the
  // minute.
  engine->SetTimeScale(0.0f);
  engine->RunSeconds(30.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, m);
}

// Both minutes are one short of the end of their half. Minute 89 is also past 45, so the check has
// to take numeroParte into account and not just compare with 45.
TEST_F(GameLogicTest, CompruebaFinParteBeforeTheEndIsFalse) {
  logic->tiempoPartido = 44;
  EXPECT_FALSE(logic->CompruebaFinParte());
  EXPECT_FALSE(logic->esDescanso);
  logic->numeroParte = 2;
  logic->tiempoPartido = 89;
  EXPECT_FALSE(logic->CompruebaFinParte());
  EXPECT_FALSE(logic->esFinPartido);
}

// ---- drain and countdown

TEST_F(GameLogicTest, CarrierLosesOneEnergyEveryTwoSecondsOfPlay) {
  JugadorCampo& c = Place(Starter(1, 9, 400, 50), {0.0f, 0.0f});
  logic->SetJugadorPosesion(&c);
  logic->SetEsperando(false);
  EXPECT_EQ(c.datos->valorenergiaactual, 49);  // at once, then every 2 s
  // Five ticks fit into 10.05 seconds, which takes 49 down to 44; the extra 0.05 puts the end of
  // the run clear of the tick at 10 seconds.
  engine->RunSeconds(10.05f, kDt);
  EXPECT_EQ(c.datos->valorenergiaactual, 44);
  logic->SetEsperando(true);
  engine->RunSeconds(10.0f, kDt);
  EXPECT_EQ(c.datos->valorenergiaactual, 44);
  // Resuming twice in a row still runs one drain.
  logic->SetEsperando(false);
  // The expected 42 is 44 less the point each resume takes at once. The 1.9 seconds after it stop
  // just short of the next tick, so no periodic loss is mixed into the figure.
  logic->SetEsperando(false);
  engine->RunSeconds(1.9f, kDt);
  EXPECT_EQ(c.datos->valorenergiaactual, 42);
  EXPECT_TRUE(logic->IsEsperando() == false);
}

TEST_F(GameLogicTest, KeeperGetsUpAfter15SecondsOfRunningClock) {
  logic->tiempoParado = false;
  logic->setPorteroensuelo(true);
  EXPECT_TRUE(logic->porteroensuelo);
  engine->RunSeconds(10.0f, kDt);
  // With the 10 seconds already run, these 20 would pass the limit of 15 if they counted, so the
  // keeper still being down shows that the countdown follows the match clock. The 6.1 seconds
  // after the restart bring the running total to 16.1.
  logic->tiempoParado = true;  // stopped seconds do not count
  engine->RunSeconds(20.0f, kDt);
  EXPECT_TRUE(logic->porteroensuelo);
  logic->tiempoParado = false;
  engine->RunSeconds(6.1f, kDt);
  EXPECT_FALSE(logic->porteroensuelo);
  // Switching it off early stops the countdown.
  logic->setPorteroensuelo(true);
  logic->setPorteroensuelo(false);
  EXPECT_FALSE(logic->porteroensuelo);
}

// ---- notices

TEST_F(GameLogicTest, ConsumirAvisoReadsAndClears) {
  // Asking for a notice that was not raised returns false and must not raise it as a side effect.
  EXPECT_FALSE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(logic->notices.avisoCorrerFrente);
  // Notices are raised by ClipNotice and read by AnimClip, so both enums have to lead to the same
  // flag. The second read returns false because the first one consumed it.
  logic->LanzaAviso(ClipNotice::CorrerFrente);
  EXPECT_TRUE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  // The running state is set along with the notices because ResetAvisos has to clear both kinds.
  logic->SetCorriendoFrente(true);
  logic->notices.avisoGol = logic->notices.avisoCampoScroll = logic->notices.avisoTransicionResolucion = true;
  logic->ResetAvisos();
  EXPECT_FALSE(logic->corriendoFrente() || logic->notices.avisoGol || logic->notices.avisoCampoScroll ||
               logic->notices.avisoTransicionResolucion);
}

// ---- kick-off

TEST_F(GameLogicTest, KickOffTakerFollowsTheSavedFormation) {
  struct Row {
    const char* idPos;
    int number;
  };
  // An empty or unknown formation gives number 8, the same taker as _442, so a damaged preference
  // still yields a player.
  for (const Row& f : {Row{"_424", 6}, Row{"_442", 8}, Row{"_433", 7}, Row{"_343", 6}, Row{"_334", 6},
                       Row{"", 8}, Row{"nonsense", 8}}) {
    EXPECT_EQ(GameLogic::KickOffTakerNumber(f.idPos), f.number) << f.idPos;
  }
  // All eleven stand on the same spot, so distance cannot favour one of them and the shirt number
  // has to decide.
  for (int n = 1; n <= 11; ++n) Place(Starter(1, n), {0.0f, 0.0f});
  logic->config.prefs["idPos"] = "";
  logic->Sacar();
  ASSERT_NE(logic->jugadorPosesion(), nullptr);
  EXPECT_EQ(logic->jugadorPosesion()->numerocampo(), 8);
  // The empty preference is written as the formation the pitch used.
  EXPECT_EQ(logic->GetPref("idPos"), "_442");
  // Sacar releases the clock but leaves the match waiting, so a running clock does not mean that
  // play has resumed.
  EXPECT_FALSE(logic->tiempoParado);
  EXPECT_TRUE(logic->IsEsperando());
  EXPECT_FALSE(logic->SaqueInicial);
}

// ---- the skipped match

TEST(SkipMatch, UserWinsAboutUSquaredOverUSquaredPlusCSquared) {
  struct Row {
    float u, c;
  };
  // By the squared formula these rows expect shares of 0.5, 0.8, 0.1 and nearly 0. For 600 against
  // 300 that is 360000 / 450000 = 0.8.
  for (const Row& f : {Row{300, 300}, Row{600, 300}, Row{200, 600}, Row{1, 1000}}) {
    // Each row starts again from the same seed, so its result is repeatable and does not depend on
    // the rows before it.
    RandomSource rng(42);
    const int n = 4000;
    int userWins = 0;
    for (int i = 0; i < n; ++i) {
      const auto r = GameLogic::ResolveSkip(f.u, f.c, 0, 0, rng);
      if (r.drawnForUser) {
        ++userWins;
        EXPECT_GT(r.userGoals, r.cpuGoals);
      } else {
        // A match not drawn for the user may end level, so the CPU side is checked with "at least"
        // while a user win needs a strict lead.
        EXPECT_GE(r.cpuGoals, r.userGoals);
      }
      EXPECT_LE(r.userGoals, 3);
      EXPECT_LE(r.cpuGoals, 2);
    }
    const float expected = f.u * f.u / (f.u * f.u + f.c * f.c);
    // With 4000 matches the standard error is at most about 0.008, so a tolerance of 0.03 leaves
    // more than three of them on either side.
    EXPECT_NEAR(static_cast<float>(userWins) / n, expected, 0.03f) << f.u << " vs " << f.c;
  }
}

TEST(SkipMatch, GuardsZeroStrengthsAndUnreachableScores) {
  RandomSource rng(5);
  struct Row {
    float u, c;
    int userGoals, cpuGoals;
  };
  // Two zero strengths would make the formula 0 / 0, and NAN would spread through it. The last
  // rows start from 9 goals, which is beyond the 3 and 2 that a skip from 0-0 may reach, yet the
  // score must still agree with the side drawn.
  for (const Row& f : {Row{0, 0, 0, 0}, Row{0, 500, 0, 0}, Row{500, 0, 0, 0}, Row{NAN, 3, 0, 0},
                       Row{-4, -4, 0, 0}, Row{300, 300, 9, 0}, Row{300, 300, 0, 9}}) {
    for (int i = 0; i < 200; ++i) {
      const auto r = GameLogic::ResolveSkip(f.u, f.c, f.userGoals, f.cpuGoals, rng);
      if (r.drawnForUser) {
        EXPECT_GT(r.userGoals, r.cpuGoals) << f.u << "," << f.c;
      } else {
        EXPECT_GE(r.cpuGoals, r.userGoals) << f.u << "," << f.c;
      }
      // A skip can add goals but not take away those already scored. From 9-0, a result for the
      // CPU therefore needs at least 9 goals on its side.
      EXPECT_GE(r.userGoals, f.userGoals);
      EXPECT_GE(r.cpuGoals, f.cpuGoals);
      // One zero strength makes the outcome certain: 0 / 250000 is 0 for the user, and the
      // opposite row gives 1. The row with two zeros has no expected winner, only a consistent
      // score.
      if (f.u == 0 && f.c == 500) {
        EXPECT_FALSE(r.drawnForUser);
      }
      if (f.u == 500 && f.c == 0) {
        EXPECT_TRUE(r.drawnForUser);
      }
    }
  }
}

// ---- whole-controller tests on a built match

class MatchTest : public ::testing::Test {
 protected:
  // Builds a match between team 1 for the user and team 7 for the CPU. The formation is set before
  // adjust runs, so a test can override it along with the rest of the configuration. Until this
  // has been called gl is null.
  void Build(std::function<void(ConfigPartido&)> adjust = {}) {
    engine = std::make_unique<Engine>();
    scene = BuildMatchBetween(*engine, TeamRecord(1, "color003"), Eleven(1), TeamRecord(7, "color005"), Eleven(7), 77,
                              [&](ConfigPartido& c) {
                                c.prefs["idPos"] = "_433";
                                if (adjust) adjust(c);
                              });
    gl = scene.logic;
  }
  // The match goes down with the engine here, before the fixture's own members are destroyed.
  void TearDown() override { engine.reset(); }
  void Frames(float seconds) { engine->RunSeconds(seconds, kDt); }

  std::unique_ptr<Engine> engine;
  MatchSceneObjects scene;
  GameLogic* gl = nullptr;
};

TEST_F(MatchTest, BothSidesHaveElevenPlacedOnTheirKickOffSpots) {
  Build();
  ASSERT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
  ASSERT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
  EXPECT_EQ(gl->jugadoresEquipoCPUUI.size(), 11u);
  for (JugadorCampo* jc : gl->jugadoresEquipoJugador) {
    EXPECT_EQ(jc->lado, LadoCampo::Izquierdo);
    // Compares the current place with the player's own stored spot, so a side mirrored wrongly
    // would show up in the checks on x that follow.
    EXPECT_EQ(jc->posicion(), jc->posicionInicial);
    EXPECT_LT(jc->posicion().x, 0.0f);  // own half
  }
  for (JugadorCampo* jc : gl->jugadoresEquipoCPU) {
    EXPECT_EQ(jc->lado, LadoCampo::Derecho);
    EXPECT_GT(jc->posicion().x, 0.0f);
    EXPECT_EQ(jc->gameObject().tag(), "equiporival");
  }
  EXPECT_EQ(scene.campo->posiciones, Posiciones::_433);
  EXPECT_EQ(gl->musicPlaying, "Estadio");
  EXPECT_EQ(gl->musicaAtaque, "C'mon Guys!");  // dificultadmedia
}

TEST_F(MatchTest, ContinuarReachesEveryOutfieldMachineAndMusicFollowsTheBall) {
  Build();
  // Lets the match run a few frames first, so that the components have started before the
  // notification is sent.
  Frames(0.05f);
  gl->NotificaJugadoresContinuar();
  int flagged = 0;
  for (const auto* team : {&gl->jugadoresEquipoJugador, &gl->jugadoresEquipoCPU}) {
    for (JugadorCampo* jc : *team) {
      auto* control = jc->gameObject().GetComponent<NPCPlayerControl>();
      // Keepers carry no NPCPlayerControl and every outfield player must have one. That makes ten
      // machines a side, hence the 20 flagged below.
      EXPECT_EQ(control == nullptr, jc->isKeeper());
      if (control && control->PeekContinuar()) ++flagged;
    }
  }
  EXPECT_EQ(flagged, 20);

  // Music changes only when the ball changes team (or when forced).
  JugadorCampo* u7 = GameLogic::FindByNumber(gl->jugadoresEquipoJugador, 7);
  JugadorCampo* u8 = GameLogic::FindByNumber(gl->jugadoresEquipoJugador, 8);
  JugadorCampo* c7 = GameLogic::FindByNumber(gl->jugadoresEquipoCPU, 7);
  // Nobody has been given the ball by the test yet, so the first user carrier counts as a change
  // and starts the attack music.
  gl->CambiarAudioAtaqueDefensa(u7, false);
  EXPECT_EQ(gl->musicPlaying, gl->musicaAtaque);
  gl->SetJugadorPosesion(u7);
  // Clearing the name makes a missing call visible: u7 and u8 share a team, so the unforced change
  // to u8 must leave it empty, and the forced one must fill it again.
  gl->musicPlaying.clear();
  gl->CambiarAudioAtaqueDefensa(u8, false);
  EXPECT_EQ(gl->musicPlaying, "");
  gl->CambiarAudioAtaqueDefensa(u8, true);
  EXPECT_EQ(gl->musicPlaying, gl->musicaAtaque);
  gl->CambiarAudioAtaqueDefensa(c7, false);
  EXPECT_EQ(gl->musicPlaying, gl->musicaDefensa);
}

TEST_F(MatchTest, OnlineMatchWithoutStartersStillFieldsElevenStandIns) {
  Build([](ConfigPartido& c) {
    c.cpuStarters.reset();
    c.equipoCPU.reset();
    c.esOnline = true;
    c.equipoActual.cantidadPremio = 250;
  });
  ASSERT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
  EXPECT_EQ(gl->equipoCPU.idEquipo, 0);
  EXPECT_EQ(gl->equipoCPU.cantidadPremio, 250);
  EXPECT_TRUE(gl->PorteroObjetivo(gl->jugadoresEquipoJugador[3]) != nullptr);
  for (JugadorCampo* jc : gl->jugadoresEquipoCPU) {
    EXPECT_FALSE(jc->datos->nombre.empty());
    EXPECT_FALSE(jc->datos->valorfoto.empty());
    EXPECT_NE(jc->idEquipo(), ID_EQUIPO_JUGADOR);
  }
}

TEST_F(MatchTest, SearchesAgreeWithTheContestRulesAndSkipAMissingPlayer) {
  Build({});
  JugadorCampo* player = gl->jugadoresEquipoJugador[5];
  JugadorCampo* nearest = gl->CalcularOponenteMasCercano(player);
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest, ContestRules::NearestTo(*player, gl->jugadoresEquipoCPU));
  // A place left empty in the other team (a player gone from the pitch) is
  // passed over, by the keeper search as well.
  std::vector<JugadorCampo*> cpu = gl->jugadoresEquipoCPU;
  // The gap goes at the front, so a search that used its first entry as the starting candidate
  // without checking it would fail here.
  gl->jugadoresEquipoCPU.insert(gl->jugadoresEquipoCPU.begin(), nullptr);
  EXPECT_EQ(gl->CalcularOponenteMasCercano(player), nearest);
  EXPECT_NE(gl->PorteroObjetivo(player), nullptr);
  // The two searches report failure differently: the opponent search returns the player himself,
  // and the keeper search returns null. Callers have to test for each case in its own way.
  gl->jugadoresEquipoCPU = {nullptr};
  EXPECT_EQ(gl->CalcularOponenteMasCercano(player), player) << "nobody to find: the player himself";
  EXPECT_EQ(gl->PorteroObjetivo(player), nullptr);
  gl->jugadoresEquipoCPU = cpu;
}

TEST_F(MatchTest, EventRivalsWithoutNamesGetKnownOrPlaceholderFaces) {
  Build([](ConfigPartido& c) {
    c.cpuStarters.reset();
    c.equipoCPU.reset();
    c.esEvento = true;
    c.eventPrizeCoins = 900;
    c.eventPrizeBottles = 3;
    c.playerPrizeDay = 2;
    c.weekday = 4;
    // Every event rival loses his name, and the ids become the shirt numbers except for one, 555.
    // The callback knows just that id and returns a blank player for the rest, so the faces
    // expected at places 0 and 3 cannot come from it.
    c.jugadoresEvento = Eleven(99);
    for (Jugador& j : c.jugadoresEvento) {
      j.nombre.clear();
      j.idjugador = j.numerocampo;  // ids 1..11
    }
    c.jugadoresEvento[4].idjugador = 555;
    c.recuperarJugadorPorId = [](int id) {
      Jugador j;
      if (id == 555) {
        j.nombre = "Conocido";
        j.valorfoto = "cara077";
      }
      return j;
    };
  });
  EXPECT_EQ(gl->equipoCPU.cantidadPremio, 900);
  EXPECT_EQ(gl->equipoCPU.premioBotella, 3);
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[0].valorfoto, "cara005");
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[3].valorfoto, "cara046");
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[4].nombre, "Conocido");
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[4].valorfoto, "cara077");
}

TEST_F(MatchTest, HalfTimeRestoresEnergySwapsSidesAndAddsAFreshEventMachine) {
  // An empty component serves as a marker: GetComponent can then tell whether the machine is still
  // attached to the object.
  struct Machine : Component {};
  int made = 0;
  engine = std::make_unique<Engine>();
  // The scene is built directly instead of through Build, because makeEventMachine belongs to
  // GameLogic and the adjust callback reaches the configuration alone.
  scene = BuildMatchScene(*engine, [&](GameLogic& l) {
    l.config.equipoJugador = TeamRecord(1, "color003");
    l.config.equipoCPU = TeamRecord(7, "color005");
    l.config.userStarters = Eleven(1);
    l.config.cpuStarters = Eleven(7);
    l.makeEventMachine = [&](GameObject& go) {
      ++made;
      go.AddComponent<Machine>();
    };
  });
  gl = scene.logic;
  Frames(0.1f);
  ASSERT_EQ(made, 1);
  Component* first = gl->eventMachine();
  ASSERT_NE(first, nullptr);
  // The two values fit a gain of 30 with a ceiling of 100: 90 would become 120 and is held at 100,
  // while 0 becomes 30.
  gl->datosJugadoresEquipoJugador[2].valorenergiaactual = 90;
  gl->datosJugadoresEquipoCPU[5].valorenergiaactual = 0;
  // Freezes one player so that the test can see half time release him; otherwise he would start
  // the second half unable to move.
  gl->jugadoresEquipoCPU[6]->CongelarsePorRegate();
  gl->Sacar();
  gl->tiempoPartido = 45;
  ASSERT_TRUE(gl->CompruebaFinParte());
  EXPECT_TRUE(gl->esDescanso);
  EXPECT_TRUE(gl->IsEsperando());
  // The check reports the end of the half at once, but the change of half, the energy and the
  // removal of the machine are looked for after some frames have run.
  Frames(0.5f);
  EXPECT_EQ(gl->numeroParte, 2);
  EXPECT_EQ(gl->eventMachine(), nullptr);
  EXPECT_EQ(scene.npcObject->GetComponent<Machine>(), nullptr);  // removed
  EXPECT_EQ(gl->datosJugadoresEquipoJugador[2].valorenergiaactual, 100);
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[5].valorenergiaactual, 30);
  EXPECT_FALSE(gl->jugadoresEquipoCPU[6]->esperandoIndividualmente);
  // Nothing more until the user kicks off again.
  Frames(3.0f);
  EXPECT_EQ(made, 1);
  // The second half waits for this press. Only afterwards does the factory run a second time,
  // which is why made stays at 1 through the 3 seconds before it.
  gl->playerController->BotonSacarPulsado();
  Frames(0.3f);
  EXPECT_EQ(made, 2);
  EXPECT_NE(gl->eventMachine(), nullptr);
  ASSERT_NE(gl->jugadorPosesion(), nullptr);
  // The CPU side takes the second kick-off, and by now the teams have changed ends, so the user's
  // players stand at positive x.
  EXPECT_EQ(gl->jugadorPosesion()->idEquipo(), 7);
  EXPECT_EQ(gl->jugadorPosesion()->numerocampo(), 8);
  for (JugadorCampo* jc : gl->jugadoresEquipoJugador) {
    EXPECT_EQ(jc->lado, LadoCampo::Derecho);
    EXPECT_GT(jc->posicion().x, 0.0f);
  }
  for (JugadorCampo* jc : gl->jugadoresEquipoCPU) EXPECT_EQ(jc->lado, LadoCampo::Izquierdo);
  EXPECT_FALSE(gl->IsEsperando());
}

TEST_F(MatchTest, FirstMatchEndsAtHalfTimeOnlyWhenTheUserLeads) {
  struct Row {
    int userGoals, cpuGoals;
    bool endsAtHalf;
  };
  for (const Row& f : {Row{1, 0, true}, Row{0, 0, false}, Row{0, 1, false}}) {
    // Labels a failure with the score as two digits: 1-0 shows as 10 and 0-1 as 1.
    SCOPED_TRACE(f.userGoals * 10 + f.cpuGoals);
    std::string statistic;
    Build([&](ConfigPartido& c) {
      c.juegaPorPrimeraVez = true;
      c.actualizarEstadisticas = [&](std::string_view e) { statistic = std::string(e); };
    });
    gl->golesJugador = f.userGoals;
    gl->golesCPU = f.cpuGoals;
    gl->tiempoPartido = 45;
    ASSERT_TRUE(gl->CompruebaFinParte());
    EXPECT_EQ(gl->esFinPartido, f.endsAtHalf);
    EXPECT_EQ(gl->esDescanso, !f.endsAtHalf);
    // The first-match flag is used up only by the early win. A level or losing first half goes on
    // to the break with the flag still set.
    EXPECT_EQ(gl->config.juegaPorPrimeraVez, !f.endsAtHalf);
    if (f.endsAtHalf) {
      EXPECT_EQ(statistic, "partidosGanados");
    }
    // The callback holds a reference to statistic, so the match has to go before the string leaves
    // scope at the end of this pass.
    engine.reset();
  }
}

TEST_F(MatchTest, FullTimeWaitsForTheFinalButtonThenSavesEnergy) {
  // Keyed by player id, so a size of 11 means eleven different players were saved and not one
  // player several times.
  std::map<int, int> saved;
  Build([&](ConfigPartido& c) {
    c.actualizarEnergiaDespuesPartido = [&](int id, int e) { saved[id] = e; };
  });
  gl->numeroParte = 2;
  gl->tiempoPartido = 90;
  gl->datosJugadoresEquipoJugador[0].valorenergiaactual = 61;
  ASSERT_TRUE(gl->CompruebaFinParte());
  EXPECT_TRUE(gl->esFinPartido);
  Frames(5.0f);
  EXPECT_TRUE(saved.empty());
  gl->playerController->BotonSacarPulsado();
  Frames(0.3f);
  EXPECT_EQ(saved.size(), 11u);
  // Energy is saved as it stood at the final whistle: 61 stays 61, without the gain given at half
  // time.
  EXPECT_EQ(saved[gl->datosJugadoresEquipoJugador[0].idjugador], 61);
  EXPECT_FALSE(gl->fullTimeRunning());
}

TEST_F(MatchTest, SkippedMatchDecidesAtStartAndRunsNoMachine) {
  // Counts the calls that reach the interface. The word final is special in C++ only in certain
  // positions, so it can also name a counter.
  struct Spy final : MatchUi {
    int final = 0, rewards = 0, scoreboard = 0;
    void ShowEndPanel() override { ++final; }
    void ShowRewardsButton() override { ++rewards; }
    void ActualizarMarcador(int, int) override { ++scoreboard; }
  } spy;
  int made = 0;
  bool skipped = false;
  engine = std::make_unique<Engine>();
  scene = BuildMatchScene(*engine, [&](GameLogic& l) {
    l.SetMatchUi(&spy);
    l.config.equipoJugador = TeamRecord(1, "color003");
    l.config.equipoCPU = TeamRecord(7, "color005");
    l.config.userStarters = Eleven(1, 0);  // zero strength on both sides
    l.config.cpuStarters = Eleven(7, 0);
    l.config.partidoSaltado = true;
    // skipped starts out false, so finding it true proves that the callback was called with true.
    l.config.setPartidoSaltado = [&](bool v) { skipped = v; };
    l.makeEventMachine = [&](GameObject&) { ++made; };
  });
  gl = scene.logic;
  Frames(0.1f);
  EXPECT_TRUE(skipped);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(spy.final, 1);
  EXPECT_EQ(spy.rewards, 1);
  // The scoreboard may be refreshed more than once, so only a minimum is asked for, whereas the
  // end panel and the rewards button must each appear exactly once.
  EXPECT_GE(spy.scoreboard, 1);
  EXPECT_GE(gl->golesJugador, 0);
  EXPECT_LE(gl->golesJugador, 3);
  EXPECT_LE(gl->golesCPU, 2);
  // The spy is a local and is destroyed before TearDown releases the engine, so the controller
  // must let go of it here.
  gl->SetMatchUi(nullptr);
}

TEST_F(MatchTest, TeamsComeFromTheShippedDatabase) {
  const std::filesystem::path shipped = BuildAssetsDir() / "SoccerGamedatabase.db";
  if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "shipped database not built";
  // The process id in the name keeps test runs that overlap from using the same copy.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("cancha_match_" + std::to_string(::getpid()) + ".db");
  // The test opens a copy, so nothing it does can change the shipped file. Overwriting deals with
  // a leftover of the same name.
  std::filesystem::copy_file(shipped, copy, std::filesystem::copy_options::overwrite_existing);
  {
    CargarBBDD db;
    db.OpenDirect(copy);
    DatabaseReads reads(db);
    engine = std::make_unique<Engine>();
    scene = BuildMatchScene(*engine, [&](GameLogic& l) {
      // The configuration borrows a pointer to reads, so the store must outlive the match that
      // uses it.
      l.config.store = &reads;
      l.config.idEquipoCPU = 2;
    });
    gl = scene.logic;
    Frames(0.1f);
    EXPECT_EQ(gl->equipoCPU.idEquipo, 2);
    EXPECT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
    EXPECT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
    for (JugadorCampo* jc : gl->jugadoresEquipoCPU) EXPECT_EQ(jc->idEquipo(), 2);
    EXPECT_NE(gl->equipoJugador.camiseta, gl->equipoCPU.camiseta);
    // Ends the match while db and reads still exist; both go at the closing brace, before the copy
    // is deleted.
    engine.reset();
  }
  std::filesystem::remove(copy);
}

}  // namespace
}  // namespace cancha::test
