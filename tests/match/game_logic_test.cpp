// The match controller: clock, kick-off, half time and full time, the
// carrier's drain, the keeper-on-the-ground countdown, the notices, the
// skipped match and building both sides.

#include "match/game_logic.h"
#include "match/reglas_accion.h"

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
  logic->StartClock();
  engine->RunSeconds(10.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 0);  // stopped until the kick-off
  logic->tiempoParado = false;
  engine->RunSeconds(50.0f, kDt);
  EXPECT_NEAR(logic->tiempoPartido, 22, 1);
  engine->RunSeconds(50.5f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 45);
  engine->RunSeconds(60.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, 45);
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
  engine->SetTimeScale(0.0f);
  engine->RunSeconds(30.0f, kDt);
  EXPECT_EQ(logic->tiempoPartido, m);
}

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
  JugadorCampo& c = Pon(Titular(1, 9, 400, 50), {0.0f, 0.0f});
  logic->SetJugadorPosesion(&c);
  logic->SetEsperando(false);
  EXPECT_EQ(c.datos->valorenergiaactual, 49);  // at once, then every 2 s
  engine->RunSeconds(10.05f, kDt);
  EXPECT_EQ(c.datos->valorenergiaactual, 44);
  logic->SetEsperando(true);
  engine->RunSeconds(10.0f, kDt);
  EXPECT_EQ(c.datos->valorenergiaactual, 44);
  // Resuming twice in a row still runs one drain.
  logic->SetEsperando(false);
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
  EXPECT_FALSE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(logic->notices.avisoCorrerFrente);
  logic->LanzaAviso(ClipNotice::CorrerFrente);
  EXPECT_TRUE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(logic->ConsumirAviso(AnimClip::CorrerFrente));
  logic->corriendoFrente = true;
  logic->notices.avisoGol = logic->notices.avisoCampoScroll = logic->notices.avisoTransicionResolucion = true;
  logic->ResetAvisos();
  EXPECT_FALSE(logic->corriendoFrente || logic->notices.avisoGol || logic->notices.avisoCampoScroll ||
               logic->notices.avisoTransicionResolucion);
}

// ---- kick-off

TEST_F(GameLogicTest, KickOffTakerFollowsTheSavedFormation) {
  struct Fila {
    const char* idPos;
    int numero;
  };
  for (const Fila& f : {Fila{"_424", 6}, Fila{"_442", 8}, Fila{"_433", 7}, Fila{"_343", 6}, Fila{"_334", 6},
                        Fila{"", 8}, Fila{"nonsense", 8}}) {
    EXPECT_EQ(GameLogic::KickOffTakerNumber(f.idPos), f.numero) << f.idPos;
  }
  for (int n = 1; n <= 11; ++n) Pon(Titular(1, n), {0.0f, 0.0f});
  logic->config.prefs["idPos"] = "";
  logic->Sacar();
  ASSERT_NE(logic->jugadorPosesion(), nullptr);
  EXPECT_EQ(logic->jugadorPosesion()->numerocampo(), 8);
  // The empty preference is written as the formation the pitch used.
  EXPECT_EQ(logic->GetPref("idPos"), "_442");
  EXPECT_FALSE(logic->tiempoParado);
  EXPECT_TRUE(logic->IsEsperando());
  EXPECT_FALSE(logic->SaqueInicial);
}

// ---- the skipped match

TEST(SkipMatch, UserWinsAboutUSquaredOverUSquaredPlusCSquared) {
  struct Fila {
    float u, c;
  };
  for (const Fila& f : {Fila{300, 300}, Fila{600, 300}, Fila{200, 600}, Fila{1, 1000}}) {
    RandomSource rng(42);
    const int n = 4000;
    int usuario = 0;
    for (int i = 0; i < n; ++i) {
      const auto r = GameLogic::ResolveSkip(f.u, f.c, 0, 0, rng);
      if (r.drawnForUser) {
        ++usuario;
        EXPECT_GT(r.userGoals, r.cpuGoals);
      } else {
        EXPECT_GE(r.cpuGoals, r.userGoals);
      }
      EXPECT_LE(r.userGoals, 3);
      EXPECT_LE(r.cpuGoals, 2);
    }
    const float esperado = f.u * f.u / (f.u * f.u + f.c * f.c);
    EXPECT_NEAR(static_cast<float>(usuario) / n, esperado, 0.03f) << f.u << " vs " << f.c;
  }
}

TEST(SkipMatch, GuardsZeroStrengthsAndUnreachableScores) {
  RandomSource rng(5);
  struct Fila {
    float u, c;
    int gj, gc;
  };
  for (const Fila& f : {Fila{0, 0, 0, 0}, Fila{0, 500, 0, 0}, Fila{500, 0, 0, 0}, Fila{NAN, 3, 0, 0},
                        Fila{-4, -4, 0, 0}, Fila{300, 300, 9, 0}, Fila{300, 300, 0, 9}}) {
    for (int i = 0; i < 200; ++i) {
      const auto r = GameLogic::ResolveSkip(f.u, f.c, f.gj, f.gc, rng);
      if (r.drawnForUser) {
        EXPECT_GT(r.userGoals, r.cpuGoals) << f.u << "," << f.c;
      } else {
        EXPECT_GE(r.cpuGoals, r.userGoals) << f.u << "," << f.c;
      }
      EXPECT_GE(r.userGoals, f.gj);
      EXPECT_GE(r.cpuGoals, f.gc);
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
  void Construir(std::function<void(ConfigPartido&)> ajustar = {}) {
    engine = std::make_unique<Engine>();
    escena = BuildMatchBetween(*engine, EquipoDe(1, "color003"), Once(1), EquipoDe(7, "color005"), Once(7), 77,
                              [&](ConfigPartido& c) {
                                c.prefs["idPos"] = "_433";
                                if (ajustar) ajustar(c);
                              });
    gl = escena.logic;
  }
  void TearDown() override { engine.reset(); }
  void Frames(float segundos) { engine->RunSeconds(segundos, kDt); }

  std::unique_ptr<Engine> engine;
  MatchSceneObjects escena;
  GameLogic* gl = nullptr;
};

TEST_F(MatchTest, BothSidesHaveElevenPlacedOnTheirKickOffSpots) {
  Construir();
  ASSERT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
  ASSERT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
  EXPECT_EQ(gl->jugadoresEquipoCPUUI.size(), 11u);
  for (JugadorCampo* jc : gl->jugadoresEquipoJugador) {
    EXPECT_EQ(jc->lado, LadoCampo::Izquierdo);
    EXPECT_EQ(jc->posicion(), jc->posicionInicial);
    EXPECT_LT(jc->posicion().x, 0.0f);  // own half
  }
  for (JugadorCampo* jc : gl->jugadoresEquipoCPU) {
    EXPECT_EQ(jc->lado, LadoCampo::Derecho);
    EXPECT_GT(jc->posicion().x, 0.0f);
    EXPECT_EQ(jc->gameObject().tag(), "equiporival");
  }
  EXPECT_EQ(escena.campo->posiciones, Posiciones::_433);
  EXPECT_EQ(gl->musicaSonando, "Estadio");
  EXPECT_EQ(gl->musicaAtaque, "C'mon Guys!");  // dificultadmedia
}

TEST_F(MatchTest, ContinuarReachesEveryOutfieldMachineAndMusicFollowsTheBall) {
  Construir();
  Frames(0.05f);
  gl->NotificaJugadoresContinuar();
  int marcados = 0;
  for (const auto* lista : {&gl->jugadoresEquipoJugador, &gl->jugadoresEquipoCPU}) {
    for (JugadorCampo* jc : *lista) {
      auto* control = jc->gameObject().GetComponent<NPCPlayerControl>();
      EXPECT_EQ(control == nullptr, jc->esPortero());
      if (control && control->PeekContinuar()) ++marcados;
    }
  }
  EXPECT_EQ(marcados, 20);

  // Music changes only when the ball changes team (or when forced).
  JugadorCampo* u7 = GameLogic::BuscaPorNumero(gl->jugadoresEquipoJugador, 7);
  JugadorCampo* u8 = GameLogic::BuscaPorNumero(gl->jugadoresEquipoJugador, 8);
  JugadorCampo* c7 = GameLogic::BuscaPorNumero(gl->jugadoresEquipoCPU, 7);
  gl->CambiarAudioAtaqueDefensa(u7, false);
  EXPECT_EQ(gl->musicaSonando, gl->musicaAtaque);
  gl->SetJugadorPosesion(u7);
  gl->musicaSonando.clear();
  gl->CambiarAudioAtaqueDefensa(u8, false);
  EXPECT_EQ(gl->musicaSonando, "");
  gl->CambiarAudioAtaqueDefensa(u8, true);
  EXPECT_EQ(gl->musicaSonando, gl->musicaAtaque);
  gl->CambiarAudioAtaqueDefensa(c7, false);
  EXPECT_EQ(gl->musicaSonando, gl->musicaDefensa);
}

TEST_F(MatchTest, OnlineMatchWithoutStartersStillFieldsElevenStandIns) {
  Construir([](ConfigPartido& c) {
    c.titularesCPU.reset();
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
  Construir({});
  JugadorCampo* origen = gl->jugadoresEquipoJugador[5];
  JugadorCampo* cercano = gl->CalcularOponenteMasCercano(origen);
  ASSERT_NE(cercano, nullptr);
  EXPECT_EQ(cercano, ReglasAccion::NearestTo(*origen, gl->jugadoresEquipoCPU));
  // A place left empty in the other team (a player gone from the pitch) is
  // passed over, by the keeper search as well.
  std::vector<JugadorCampo*> cpu = gl->jugadoresEquipoCPU;
  gl->jugadoresEquipoCPU.insert(gl->jugadoresEquipoCPU.begin(), nullptr);
  EXPECT_EQ(gl->CalcularOponenteMasCercano(origen), cercano);
  EXPECT_NE(gl->PorteroObjetivo(origen), nullptr);
  gl->jugadoresEquipoCPU = {nullptr};
  EXPECT_EQ(gl->CalcularOponenteMasCercano(origen), origen) << "nobody to find: the player himself";
  EXPECT_EQ(gl->PorteroObjetivo(origen), nullptr);
  gl->jugadoresEquipoCPU = cpu;
}

TEST_F(MatchTest, EventRivalsWithoutNamesGetKnownOrPlaceholderFaces) {
  Construir([](ConfigPartido& c) {
    c.titularesCPU.reset();
    c.equipoCPU.reset();
    c.esEvento = true;
    c.premioMonedasEvento = 900;
    c.premioBotellaEvento = 3;
    c.diaPremioJugador = 2;
    c.diaSemana = 4;
    c.jugadoresEvento = Once(99);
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
  struct Maquina : Component {};
  int creadas = 0;
  engine = std::make_unique<Engine>();
  escena = BuildMatchScene(*engine, [&](GameLogic& l) {
    l.config.equipoJugador = EquipoDe(1, "color003");
    l.config.equipoCPU = EquipoDe(7, "color005");
    l.config.titularesJugador = Once(1);
    l.config.titularesCPU = Once(7);
    l.crearMaquinaEventos = [&](GameObject& go) {
      ++creadas;
      go.AddComponent<Maquina>();
    };
  });
  gl = escena.logic;
  Frames(0.1f);
  ASSERT_EQ(creadas, 1);
  Component* primera = gl->maquinaEventos();
  ASSERT_NE(primera, nullptr);
  gl->datosJugadoresEquipoJugador[2].valorenergiaactual = 90;
  gl->datosJugadoresEquipoCPU[5].valorenergiaactual = 0;
  gl->jugadoresEquipoCPU[6]->CongelarsePorRegate();
  gl->Sacar();
  gl->tiempoPartido = 45;
  ASSERT_TRUE(gl->CompruebaFinParte());
  EXPECT_TRUE(gl->esDescanso);
  EXPECT_TRUE(gl->IsEsperando());
  Frames(0.5f);
  EXPECT_EQ(gl->numeroParte, 2);
  EXPECT_EQ(gl->maquinaEventos(), nullptr);
  EXPECT_EQ(escena.npcPartido->GetComponent<Maquina>(), nullptr);  // removed
  EXPECT_EQ(gl->datosJugadoresEquipoJugador[2].valorenergiaactual, 100);
  EXPECT_EQ(gl->datosJugadoresEquipoCPU[5].valorenergiaactual, 30);
  EXPECT_FALSE(gl->jugadoresEquipoCPU[6]->esperandoIndividualmente);
  // Nothing more until the user kicks off again.
  Frames(3.0f);
  EXPECT_EQ(creadas, 1);
  gl->playerController->BotonSacarPulsado();
  Frames(0.3f);
  EXPECT_EQ(creadas, 2);
  EXPECT_NE(gl->maquinaEventos(), nullptr);
  ASSERT_NE(gl->jugadorPosesion(), nullptr);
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
  struct Fila {
    int gj, gc;
    bool fin;
  };
  for (const Fila& f : {Fila{1, 0, true}, Fila{0, 0, false}, Fila{0, 1, false}}) {
    SCOPED_TRACE(f.gj * 10 + f.gc);
    std::string estadistica;
    Construir([&](ConfigPartido& c) {
      c.juegaPorPrimeraVez = true;
      c.actualizarEstadisticas = [&](std::string_view e) { estadistica = std::string(e); };
    });
    gl->golesJugador = f.gj;
    gl->golesCPU = f.gc;
    gl->tiempoPartido = 45;
    ASSERT_TRUE(gl->CompruebaFinParte());
    EXPECT_EQ(gl->esFinPartido, f.fin);
    EXPECT_EQ(gl->esDescanso, !f.fin);
    EXPECT_EQ(gl->config.juegaPorPrimeraVez, !f.fin);
    if (f.fin) {
      EXPECT_EQ(estadistica, "partidosGanados");
    }
    engine.reset();
  }
}

TEST_F(MatchTest, FullTimeWaitsForTheFinalButtonThenSavesEnergy) {
  std::map<int, int> guardado;
  Construir([&](ConfigPartido& c) {
    c.actualizarEnergiaDespuesPartido = [&](int id, int e) { guardado[id] = e; };
  });
  gl->numeroParte = 2;
  gl->tiempoPartido = 90;
  gl->datosJugadoresEquipoJugador[0].valorenergiaactual = 61;
  ASSERT_TRUE(gl->CompruebaFinParte());
  EXPECT_TRUE(gl->esFinPartido);
  Frames(5.0f);
  EXPECT_TRUE(guardado.empty());
  gl->playerController->BotonSacarPulsado();
  Frames(0.3f);
  EXPECT_EQ(guardado.size(), 11u);
  EXPECT_EQ(guardado[gl->datosJugadoresEquipoJugador[0].idjugador], 61);
  EXPECT_FALSE(gl->fullTimeRunning());
}

TEST_F(MatchTest, SkippedMatchDecidesAtStartAndRunsNoMachine) {
  struct Espia final : MatchUi {
    int final = 0, rewards = 0, marcador = 0;
    void ShowPanelFinal() override { ++final; }
    void ShowBotonRewards() override { ++rewards; }
    void ActualizarMarcador(int, int) override { ++marcador; }
  } espia;
  int creadas = 0;
  bool saltado = false;
  engine = std::make_unique<Engine>();
  escena = BuildMatchScene(*engine, [&](GameLogic& l) {
    l.SetMatchUi(&espia);
    l.config.equipoJugador = EquipoDe(1, "color003");
    l.config.equipoCPU = EquipoDe(7, "color005");
    l.config.titularesJugador = Once(1, 0);  // zero strength on both sides
    l.config.titularesCPU = Once(7, 0);
    l.config.partidoSaltado = true;
    l.config.setPartidoSaltado = [&](bool v) { saltado = v; };
    l.crearMaquinaEventos = [&](GameObject&) { ++creadas; };
  });
  gl = escena.logic;
  Frames(0.1f);
  EXPECT_TRUE(saltado);
  EXPECT_EQ(creadas, 0);
  EXPECT_EQ(espia.final, 1);
  EXPECT_EQ(espia.rewards, 1);
  EXPECT_GE(espia.marcador, 1);
  EXPECT_GE(gl->golesJugador, 0);
  EXPECT_LE(gl->golesJugador, 3);
  EXPECT_LE(gl->golesCPU, 2);
  gl->SetMatchUi(nullptr);
}

TEST_F(MatchTest, TeamsComeFromTheShippedDatabase) {
  const std::filesystem::path enviada = BuildAssetsDir() / "SoccerGamedatabase.db";
  if (!std::filesystem::exists(enviada)) GTEST_SKIP() << "shipped database not built";
  const std::filesystem::path copia =
      std::filesystem::temp_directory_path() / ("cancha_match_" + std::to_string(::getpid()) + ".db");
  std::filesystem::copy_file(enviada, copia, std::filesystem::copy_options::overwrite_existing);
  {
    CargarBBDD bbdd;
    bbdd.OpenDirect(copia);
    DatabaseReads lecturas(bbdd);
    engine = std::make_unique<Engine>();
    escena = BuildMatchScene(*engine, [&](GameLogic& l) {
      l.config.store = &lecturas;
      l.config.idEquipoCPU = 2;
    });
    gl = escena.logic;
    Frames(0.1f);
    EXPECT_EQ(gl->equipoCPU.idEquipo, 2);
    EXPECT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
    EXPECT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
    for (JugadorCampo* jc : gl->jugadoresEquipoCPU) EXPECT_EQ(jc->idEquipo(), 2);
    EXPECT_NE(gl->equipoJugador.camiseta, gl->equipoCPU.camiseta);
    engine.reset();
  }
  std::filesystem::remove(copia);
}

}  // namespace
}  // namespace cancha::test
