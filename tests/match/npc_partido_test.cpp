// The match event machine on a real match scene (headless, automatic
// control for the user's side), with the contest rules scripted so each case
// decides its own outcomes.

#include "match/npc_partido.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/match_fixture.h"
#include "match/player_controller.h"
#include "match/portero_campo.h"
#include "match/reglas_accion.h"
#include "match/simulation.h"
#include "match/watchdog.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

using S = StateIDPartido;
using T = TransitionPartido;

/// Contest rules whose outcomes the test decides (false once a script runs out).
class ScriptedRules : public ReglasAccion {
 public:
  std::deque<bool> intercepciones, paradas, duelos;
  int llamadasIntercepta = 0;
  bool fijarReceptor = false;
  JugadorCampo* receptor = nullptr;
  std::optional<std::vector<JugadorCampo*>> camino;

  bool InterceptaBalon(JugadorCampo&, JugadorCampo*, JugadorCampo&, const std::optional<Habilidad>&) override {
    ++llamadasIntercepta;
    return Sacar(intercepciones);
  }
  bool ConsigueAtajar(JugadorCampo&, JugadorCampo&, TiposAccion) override { return Sacar(paradas); }
  bool ResolverRegateVsEntrada(JugadorCampo&, JugadorCampo&) override { return Sacar(duelos); }
  bool ResolverRegateVsAguantar(JugadorCampo&, JugadorCampo&) override { return Sacar(duelos); }
  JugadorCampo* CalculaJugadorMasCercano(JugadorCampo& j, bool mismo) override {
    return fijarReceptor ? receptor : ReglasAccion::CalculaJugadorMasCercano(j, mismo);
  }
  std::vector<JugadorCampo*> CalcularOponentesEnTrayectoria(JugadorCampo& o, JugadorCampo* d) override {
    return camino ? *camino : ReglasAccion::CalcularOponentesEnTrayectoria(o, d);
  }

 private:
  static bool Sacar(std::deque<bool>& q) {
    if (q.empty()) return false;
    const bool v = q.front();
    q.pop_front();
    return v;
  }
};

/// The CPU's draws pinned to the low or the high end of every range.
class FixedDraws : public RandomDraws {
 public:
  explicit FixedDraws(bool alto) : alto_(alto) {}
  float Range(float a, float b) override { return alto_ ? b : a; }
  int Range(int a, int /*b*/) override { return a; }

 private:
  bool alto_;
};

class NPCPartidoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    Game().random().Seed(4242);
    compartido.Seed(77);
    reglas = std::make_unique<ScriptedRules>();
    OpcionesNPCPartido op;
    op.reglas = reglas.get();
    op.alCrear = [this](NPCPartido& n) {
      ++maquinasCreadas;
      n.SetObservadorCambios([this](const CambioEstadoPartido& c) { estados.push_back(c.estado); });
    };
    const SimulatedTeam local{test::EquipoDe(1, "color001"), test::Once(1)};
    const SimulatedTeam visitante{test::EquipoDe(2, "color002"), test::Once(2)};
    MatchSceneObjects e = MontarPartidoHeadless(*engine, local, visitante, compartido, &ui, op);
    gl = e.logic;
    ui.logic = gl;
    gl->config.actualizarEstadisticas = [this](std::string_view s) {
      if (s == "golesMarcados") ++golesEstadistica;
    };
  }
  void TearDown() override {
    SoltarJerarquia(*engine);
    engine.reset();
  }

  NPCPartido* npc() const {
    auto* n = dynamic_cast<NPCPartido*>(gl->maquinaEventos());
    return n && !n->isDestroyed() ? n : nullptr;
  }
  void Paso(int frames = 1) { engine->RunFrames(frames, PASO_SIMULACION); }
  void Segundos(double s) { Paso(static_cast<int>(s / PASO_SIMULACION)); }
  /// Steps until `pred` holds; false after `maxSeg` simulated seconds.
  template <class P>
  bool Hasta(P pred, double maxSeg = 60.0) {
    const double fin = engine->clock().time + maxSeg;
    while (engine->clock().time < fin) {
      if (pred()) return true;
      Paso();
    }
    return pred();
  }
  bool HastaEstado(S s, double maxSeg = 60.0) {
    return Hasta([&] { return npc() && npc()->CurrentStateID() == s; }, maxSeg);
  }
  /// Runs to open play after the first kick-off and forgets the states so far.
  void AlJuego() {
    ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo)) << "no kick-off";
    estados.clear();
  }
  /// Steps until `n` state changes have been recorded since AlJuego.
  bool HastaCambios(size_t n, double maxSeg = 60.0) {
    return Hasta([&] { return estados.size() >= n; }, maxSeg);
  }
  JugadorCampo* Usuario(int n) const { return GameLogic::BuscaPorNumero(gl->jugadoresEquipoJugador, n); }
  JugadorCampo* Cpu(int n) const { return GameLogic::BuscaPorNumero(gl->jugadoresEquipoCPU, n); }
  /// The machine leaves open play for E2 with the CPU side's action `a`.
  void Decide(TiposAccion a) {
    gl->iaController->accion = a;
    npc()->SetTransition(T::IrAE2Acciones);
  }

  std::unique_ptr<Engine> engine;
  RandomSource compartido;
  std::unique_ptr<ScriptedRules> reglas;
  AutoMatchUi ui;
  GameLogic* gl = nullptr;
  int maquinasCreadas = 0;
  int golesEstadistica = 0;
  std::vector<S> estados;
};

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

TEST(NPCPartidoTable, EveryStateAcceptsExactlyItsTransitions) {
  const std::vector<std::vector<T>> tabla = {
      {T::IrAE1Corriendo},
      {T::IrAE2Acciones, T::IrAE12JugadorRecibeEntrada, T::IrAE13OponenteRecibeEntrada},
      {T::IrAE3Pase, T::IrAE1Corriendo, T::IrAE4Chut},
      {T::IrAE5Interceptar, T::IrAE6PaseExitoso},
      {T::IrAE7IntencionInterceptarChut, T::IrAE8BalonLlegaAlPortero},
      {T::IrAE1Corriendo, T::IrAE3Pase},
      {T::IrAE1Corriendo},
      {T::IrAE1Corriendo, T::IrAE4Chut},
      {T::IrAE9PorteroAtaja, T::IrAE10PorteroDespeja},
      {T::IrAE16GolMarcado, T::IrAE11PorteroConBalon},
      {T::IrAE16GolMarcado, T::IrAE1Corriendo},
      {T::IrAE3Pase},
      {T::IrAE14CalcularEntrada},
      {T::IrAE14CalcularEntrada, T::IrAE1Corriendo},
      {T::IrAE1Corriendo, T::IrAE3Pase, T::IrAE4Chut, T::IrAE15ResolverEntrada},
      {T::IrAE1Corriendo, T::IrAE14CalcularEntrada},
      {T::IrAE0Reposicionar},
  };
  Engine engine;
  GameObject& obj = engine.CreateObject("NPCPartido");
  NPCPartido& npc = obj.AddComponent<NPCPartido>();
  npc.MakeFSM();
  ASSERT_EQ(npc.fsm.size(), 17u);
  EXPECT_EQ(npc.fsm.CurrentStateID(), S::E0Reposicionar);
  for (int s = 0; s < kNumMatchStates; ++s) {
    FSMStatePartido* st = npc.fsm.Get(static_cast<S>(s));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->ID(), static_cast<S>(s));
    for (int t = -1; t < kNumMatchStates; ++t) {
      const auto& fila = tabla[static_cast<size_t>(s)];
      const bool acepta = std::find(fila.begin(), fila.end(), static_cast<T>(t)) != fila.end();
      EXPECT_EQ(st->GetOutputState(static_cast<T>(t)), acepta ? static_cast<S>(t) : S::NullStateID)
          << NombreEstadoPartido(static_cast<S>(s)) << " / " << TransitionName(static_cast<T>(t));
    }
  }
  // A second state with an id already present is ignored.
  npc.fsm.AddState(std::make_unique<NPCPartido::E3BalonViajandoPase>(npc));
  EXPECT_EQ(npc.fsm.size(), 17u);
  EXPECT_EQ(NombreEstadoPartido(S::E5IntencionInterceptarPase), "E5IntencionInterceptarPase");
}

TEST_F(NPCPartidoTest, RefusedTransitionRunsTheExitActionAndNullIsLoggedWithoutIt) {
  AlJuego();
  Decide(TiposAccion::Ninguna);
  ASSERT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  ASSERT_TRUE(gl->tiempoParado);  // E2's entry stops the clock

  // Refused: E2 does not take the tackle transition, but its exit ran.
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  EXPECT_FALSE(gl->tiempoParado);

  // Null: logged, no exit action, no move.
  gl->tiempoParado = true;
  LogCapture log;
  npc()->SetTransition(T::NullTransition);
  EXPECT_TRUE(log.Contains("FSM ERROR: NullTransition is not allowed for a real transition"));
  EXPECT_TRUE(gl->tiempoParado);
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);

  // An accepted one moves on; the machine then returns to open play by itself.
  EXPECT_TRUE(HastaEstado(S::E1JugadorCorriendo));
  EXPECT_EQ(estados, (std::vector<S>{S::E2AccionesSinEntrada, S::E1JugadorCorriendo}));
}

TEST_F(NPCPartidoTest, QuickPassDuringATackleWinsAndTheTackleIsRefusedByE2) {
  AlJuego();
  gl->playerController->BotonPaseRapidoPulsado();
  gl->iaController->accion = TiposAccion::Ninguna;
  gl->isEntrada = true;
  ASSERT_TRUE(HastaCambios(1));
  EXPECT_EQ(estados.front(), S::E2AccionesSinEntrada);
  EXPECT_EQ(npc()->CurrentStateID(), S::E2AccionesSinEntrada);
  EXPECT_EQ(gl->playerController->tipoAccion, TiposAccion::Pasar);
  EXPECT_FALSE(gl->tiempoParado);  // the refused tackle ran E2's exit action
}

TEST_F(NPCPartidoTest, ManualCarrierChoosesOnThePanel) {
  struct Caso {
    const char* nombre;
    bool pasa;  ///< pass to a team-mate (else: continue)
    std::vector<S> esperado;
    int coste;  ///< energy the carrier has lost once play runs again
  };
  const std::vector<Caso> casos = {
      // Continuing costs nothing; the running drain takes its 1 at once.
      {"continue", false, {S::E2AccionesSinEntrada, S::E1JugadorCorriendo}, 1},
      {"pass", true, {S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E6PaseExitoso, S::E1JugadorCorriendo}, 5},
  };
  AlJuego();
  gl->controlManual = true;
  PlayerController& pc = *gl->playerController;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo));
    estados.clear();
    JugadorCampo* portador = gl->jugadorPosesion();
    ASSERT_TRUE(portador->esDelUsuario());
    pc.BotonMostrarAccionesPulsado();
    ASSERT_TRUE(HastaEstado(S::E2AccionesSinEntrada));
    EXPECT_EQ(ui.ultimoPanel, ModoPanelAcciones::ElegirAccion);
    const int energia = portador->datos->valorenergiaactual;
    JugadorCampo* receptor = Usuario(9) == portador ? Usuario(10) : Usuario(9);
    if (c.pasa) {
      reglas->camino = std::vector<JugadorCampo*>{};
      pc.tipoAccion = TiposAccion::Pasar;
      gl->jugadorObjetivoPase = receptor;  // what touching the marker does
      pc.BotonAccionPulsado(std::nullopt);
    } else {
      pc.BotonContinuarPulsado();
    }
    ASSERT_TRUE(HastaCambios(c.esperado.size()));
    EXPECT_EQ(estados, c.esperado);
    EXPECT_EQ(portador->datos->valorenergiaactual, energia - c.coste);
    EXPECT_EQ(gl->jugadorPosesion(), c.pasa ? receptor : portador);
  }
}

// ---------------------------------------------------------------------------
// Passes and shots with opponents on the line
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, PassPastTwoOpponentsFreezesBothAndArrives) {
  AlJuego();
  JugadorCampo* receptor = Usuario(9) == gl->jugadorPosesion() ? Usuario(10) : Usuario(9);
  JugadorCampo* a = Cpu(5);
  JugadorCampo* b = Cpu(6);
  reglas->fijarReceptor = true;
  reglas->receptor = receptor;
  reglas->camino = std::vector<JugadorCampo*>{a, b};
  reglas->intercepciones = {false, false};
  Decide(TiposAccion::Pasar);
  ASSERT_TRUE(HastaCambios(8));
  EXPECT_EQ(estados, (std::vector<S>{S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E5IntencionInterceptarPase,
                                     S::E3BalonViajandoPase, S::E5IntencionInterceptarPase, S::E3BalonViajandoPase,
                                     S::E6PaseExitoso, S::E1JugadorCorriendo}));
  EXPECT_EQ(reglas->llamadasIntercepta, 2);
  EXPECT_TRUE(a->esperandoIndividualmente);
  EXPECT_TRUE(b->esperandoIndividualmente);
  EXPECT_EQ(gl->jugadorPosesion(), receptor);
  EXPECT_TRUE(gl->oponentesEnTrayectoriaPase.empty());
}

TEST_F(NPCPartidoTest, ShotBlockedByTheThirdOfThreeBlockers) {
  AlJuego();
  JugadorCampo* tirador = gl->jugadorPosesion();
  JugadorCampo* a = Cpu(3);
  JugadorCampo* b = Cpu(4);
  JugadorCampo* c = Cpu(5);
  reglas->camino = std::vector<JugadorCampo*>{a, b, c};
  reglas->intercepciones = {false, false, true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(HastaCambios(8));
  EXPECT_EQ(estados, (std::vector<S>{S::E2AccionesSinEntrada, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E4BalonViajandoChutar,
                                     S::E7IntencionInterceptarChut, S::E1JugadorCorriendo}));
  EXPECT_EQ(gl->jugadorPosesion(), c);
  EXPECT_TRUE(a->esperandoIndividualmente);
  EXPECT_TRUE(b->esperandoIndividualmente);
  EXPECT_FALSE(c->esperandoIndividualmente);
  EXPECT_TRUE(tirador->esperandoIndividualmente);
}

// ---------------------------------------------------------------------------
// The keeper
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, UsersKeeperWaitsInE8UntilTheUserActs) {
  AlJuego();
  gl->controlManual = true;
  gl->SetJugadorPosesion(Cpu(9));
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(Hasta([&] { return ui.panelesAbiertos > 0 && ui.ultimoPanel == ModoPanelAcciones::PorteroDefendiendo; }));
  ASSERT_EQ(npc()->CurrentStateID(), S::E8BalonLlegaAlPortero);

  // Nothing moves, and the clock stays stopped, however long the user takes.
  Watchdog perro(5.0);
  const int minuto = gl->tiempoPartido;
  for (int i = 0; i < 8 * 64; ++i) {
    Paso();
    perro.Comprobar(*gl, engine->clock().time);
  }
  EXPECT_EQ(npc()->CurrentStateID(), S::E8BalonLlegaAlPortero);
  EXPECT_TRUE(gl->tiempoParado);
  EXPECT_EQ(gl->tiempoPartido, minuto);
  EXPECT_EQ(npc()->esperaActual(), "flag botonAccionPulsado");
  // A wait that outlives its limit is reported with the state, the wait and the clips.
  EXPECT_TRUE(perro.parado());
  EXPECT_NE(perro.informe().find("E8BalonLlegaAlPortero"), std::string::npos) << perro.informe();
  EXPECT_NE(perro.informe().find("botonAccionPulsado"), std::string::npos) << perro.informe();
  EXPECT_NE(perro.informe().find("playing PorteroQuieto"), std::string::npos) << perro.informe();

  gl->playerController->tipoAccion = TiposAccion::PorteroAtajar;
  gl->playerController->BotonAccionPulsado(std::nullopt);
  ASSERT_TRUE(HastaEstado(S::E11PorteroConBalon));
  EXPECT_EQ(gl->jugadorPosesion(), Usuario(1));
  EXPECT_TRUE(gl->latieneportero);
}

struct KeeperCase {
  const char* nombre;
  bool despeja;  ///< the CPU keeper chooses to clear (else to catch)
  bool gana;     ///< the keeper wins the contest
  std::vector<S> esperado;
  bool balonAlReceptor;  ///< after a clearance the picked player carries
};

class NPCPorteroTest : public NPCPartidoTest, public ::testing::WithParamInterface<KeeperCase> {};

TEST_P(NPCPorteroTest, CatchAndClearanceOutcomes) {
  const KeeperCase& caso = GetParam();
  AlJuego();
  FixedDraws draws(caso.despeja);
  gl->iaController->SetDraws(&draws);
  JugadorCampo* receptor = Cpu(4);
  reglas->fijarReceptor = true;
  reglas->receptor = receptor;
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {caso.gana};
  const int golesAntes = gl->golesJugador;
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(HastaCambios(caso.esperado.size()));
  const std::vector<S> vistos(estados.begin(), estados.begin() + static_cast<long>(caso.esperado.size()));
  EXPECT_EQ(vistos, caso.esperado);
  const S ultimo = caso.esperado.back();
  if (ultimo == S::E11PorteroConBalon) {
    EXPECT_EQ(gl->jugadorPosesion(), Cpu(1));
  }
  if (caso.balonAlReceptor) {
    EXPECT_EQ(gl->jugadorPosesion(), receptor);
    EXPECT_TRUE(gl->porteroensuelo);  // a clearance leaves the keeper down
  }
  if (ultimo == S::E16Gol) {
    ASSERT_TRUE(HastaEstado(S::E0Reposicionar));
    EXPECT_EQ(gl->golesJugador, golesAntes + 1);
    EXPECT_FALSE(gl->porteroensuelo);
  }
  gl->iaController->SetDraws(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Portero, NPCPorteroTest,
    ::testing::Values(
        KeeperCase{"CatchHolds", false, true,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero, S::E9PorteroAtaja,
                     S::E11PorteroConBalon},
                    false},
        KeeperCase{"CatchFails", false, false,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero, S::E9PorteroAtaja,
                     S::E16Gol},
                    false},
        KeeperCase{"ClearanceWorks", true, true,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                     S::E10PorteroDespeja, S::E1JugadorCorriendo},
                    true},
        KeeperCase{"ClearanceFails", true, false,
                    {S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                     S::E10PorteroDespeja, S::E16Gol},
                    false}),
    [](const ::testing::TestParamInfo<KeeperCase>& i) { return std::string(i.param.nombre); });

TEST_F(NPCPartidoTest, KeeperWithNoTeamMateAheadStillPassesToSomeone) {
  AlJuego();
  FixedDraws draws(false);  // the keeper catches
  gl->iaController->SetDraws(&draws);
  reglas->fijarReceptor = true;
  reglas->receptor = nullptr;  // no search finds anyone
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(HastaEstado(S::E6PaseExitoso, 30.0));
  ASSERT_NE(gl->jugadorObjetivoPase, nullptr);
  EXPECT_FALSE(gl->jugadorObjetivoPase->esPortero());
  EXPECT_EQ(gl->jugadorObjetivoPase->idEquipo(), Cpu(1)->idEquipo());
  ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->jugadorPosesion(), gl->jugadorObjetivoPase);
  gl->iaController->SetDraws(nullptr);
}

TEST_F(NPCPartidoTest, ClearanceWithNobodyInTheWindowStillFindsACarrier) {
  AlJuego();
  FixedDraws draws(true);  // the keeper clears
  gl->iaController->SetDraws(&draws);
  reglas->fijarReceptor = true;
  reglas->receptor = nullptr;
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(HastaCambios(5));
  EXPECT_EQ(estados.back(), S::E1JugadorCorriendo);
  ASSERT_NE(gl->jugadorPosesion(), nullptr);
  EXPECT_FALSE(gl->jugadorPosesion()->esPortero());
  gl->iaController->SetDraws(nullptr);
}

// ---------------------------------------------------------------------------
// Duels
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, ThreeTacklersTheCarrierBeatsTwoAndLosesToTheThird) {
  AlJuego();
  JugadorCampo* portador = gl->jugadorPosesion();
  ListaJugadoresCercanos& lista = portador->listaJugadoresQueEntran;
  lista.Clear();
  lista.Add(Cpu(6));
  lista.Add(Cpu(7));
  lista.Add(Cpu(8));
  ASSERT_EQ(lista.Count(), 3);
  const std::vector<JugadorCampo*> orden = lista.items();
  reglas->duelos = {false, false, true};
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  ASSERT_EQ(gl->oponentesQueEntran.size(), 3u);
  ASSERT_TRUE(HastaCambios(8));
  EXPECT_EQ(estados, (std::vector<S>{S::E12JugadorRecibeEntrada, S::E14CalcularEntrada, S::E15ResolverEntrada,
                                     S::E14CalcularEntrada, S::E15ResolverEntrada, S::E14CalcularEntrada,
                                     S::E15ResolverEntrada, S::E1JugadorCorriendo}));
  EXPECT_EQ(gl->jugadorPosesion(), orden[2]);
  EXPECT_TRUE(orden[0]->esperandoIndividualmente);
  EXPECT_TRUE(orden[1]->esperandoIndividualmente);
  EXPECT_TRUE(portador->esperandoIndividualmente);
  EXPECT_TRUE(gl->oponentesQueEntran.empty());
}

TEST_F(NPCPartidoTest, TacklerThatLeftThePitchIsSkipped) {
  AlJuego();
  JugadorCampo* portador = gl->jugadorPosesion();
  JugadorCampo* ida = Cpu(6);
  gl->oponentesQueEntran.push_back({nullptr, TiposAccion::Entrada, std::nullopt});
  gl->oponentesQueEntran.push_back({ida, TiposAccion::Aguantar, std::nullopt});
  portador->listaJugadoresQueEntran.Clear();
  reglas->duelos = {false};
  // Straight into the duel queue from E12's successor: E1 -> E12 -> E14.
  npc()->SetTransition(T::IrAE12JugadorRecibeEntrada);
  ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo, 30.0));
  EXPECT_EQ(gl->jugadorPosesion(), portador);
  EXPECT_TRUE(reglas->duelos.empty());  // only the live tackler was resolved
}

// ---------------------------------------------------------------------------
// Goals
// ---------------------------------------------------------------------------

class NPCGolTest : public NPCPartidoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NPCGolTest, ScoreCountsAfterTheCelebrationAndTheConcedingElevenKicksOff) {
  const bool marcaUsuario = GetParam();
  AlJuego();
  FixedDraws draws(false);
  gl->iaController->SetDraws(&draws);
  if (!marcaUsuario) gl->SetJugadorPosesion(Cpu(9));
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {false};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(HastaEstado(S::E16Gol));
  AnimacionBase* celebracion = marcaUsuario ? gl->aniManager->marcarGol : gl->aniManager->meMarcanGol;
  bool empezada = false;
  ASSERT_TRUE(Hasta([&] {
    if (gl->golesJugador + gl->golesCPU > 0) {
      EXPECT_TRUE(empezada) << "score changed before the celebration clip started";
      return true;
    }
    empezada = empezada || gl->aniManager->playing() == celebracion;
    return false;
  }));
  EXPECT_EQ(gl->golesJugador, marcaUsuario ? 1 : 0);
  EXPECT_EQ(gl->golesCPU, marcaUsuario ? 0 : 1);
  ASSERT_TRUE(HastaEstado(S::E0Reposicionar));
  EXPECT_EQ(gl->jugadorPosesion(), marcaUsuario ? Cpu(11) : Usuario(11));
  ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->jugadorPosesion(), marcaUsuario ? Cpu(11) : Usuario(11));
  EXPECT_EQ(golesEstadistica, marcaUsuario ? 1 : 0);
  gl->iaController->SetDraws(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Goles, NPCGolTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "UserScores" : "CpuScores"; });

// ---------------------------------------------------------------------------
// The whistle
// ---------------------------------------------------------------------------

TEST_F(NPCPartidoTest, HalfTimeDuringAPassStopsTheOldMachineAndANewOneKicksOff) {
  AlJuego();
  gl->tiempoPartido = 45;
  JugadorCampo* receptor = Usuario(9) == gl->jugadorPosesion() ? Usuario(10) : Usuario(9);
  reglas->fijarReceptor = true;
  reglas->receptor = receptor;
  reglas->camino = std::vector<JugadorCampo*>{Cpu(5)};
  reglas->intercepciones = {true};
  Decide(TiposAccion::Pasar);
  ASSERT_TRUE(Hasta([&] { return gl->esDescanso; }));
  // E3's exit blew the whistle: E5 showed its intention clip but rolled nothing.
  EXPECT_EQ(estados, (std::vector<S>{S::E2AccionesSinEntrada, S::E3BalonViajandoPase, S::E5IntencionInterceptarPase}));
  EXPECT_EQ(reglas->llamadasIntercepta, 0);
  EXPECT_EQ(npc(), nullptr);
  Segundos(1.0);
  EXPECT_EQ(estados.size(), 3u);  // the removed machine never moves again

  ASSERT_TRUE(Hasta([&] { return maquinasCreadas == 2 && npc() != nullptr; }, 60.0));
  // The fresh machine starts over in E0 (built when it starts).
  ASSERT_TRUE(HastaEstado(S::E0Reposicionar, 1.0));
  ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->numeroParte, 2);
  EXPECT_EQ(gl->jugadorPosesion(), Cpu(8));
  EXPECT_FALSE(gl->esDescanso);
}

TEST_F(NPCPartidoTest, HalfTimeDuringAClearanceGivesTheBallButNoTransition) {
  AlJuego();
  gl->tiempoPartido = 45;
  FixedDraws draws(true);  // the keeper clears
  gl->iaController->SetDraws(&draws);
  JugadorCampo* receptor = Cpu(4);
  reglas->fijarReceptor = true;
  reglas->receptor = receptor;
  reglas->camino = std::vector<JugadorCampo*>{};
  reglas->paradas = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(Hasta([&] { return gl->esDescanso; }));
  EXPECT_EQ(gl->jugadorPosesion(), receptor);
  EXPECT_EQ(estados, (std::vector<S>{S::E2AccionesSinEntrada, S::E4BalonViajandoChutar, S::E8BalonLlegaAlPortero,
                                     S::E10PorteroDespeja}));
  gl->iaController->SetDraws(nullptr);
  ASSERT_TRUE(Hasta([&] { return maquinasCreadas == 2 && npc() != nullptr; }, 60.0));
  ASSERT_TRUE(HastaEstado(S::E1JugadorCorriendo));
  EXPECT_EQ(gl->numeroParte, 2);
}

TEST_F(NPCPartidoTest, NothingMovesAfterFullTime) {
  AlJuego();
  gl->numeroParte = 2;
  gl->tiempoPartido = 90;
  reglas->camino = std::vector<JugadorCampo*>{Cpu(3)};
  reglas->intercepciones = {true};
  Decide(TiposAccion::Chutar);
  ASSERT_TRUE(Hasta([&] { return gl->esFinPartido; }));
  const size_t vistos = estados.size();
  EXPECT_EQ(estados.back(), S::E7IntencionInterceptarChut);  // the block's guard ended the match
  Segundos(5.0);
  EXPECT_EQ(estados.size(), vistos);
  EXPECT_EQ(npc(), nullptr);
}

}  // namespace
}  // namespace cancha
