// The pass panel across decisions: the powers a carrier was offered do not
// stay on the panel for the keeper's pass, the keeper's pass has no way back,
// and the radar markers pulse only while an action is being chosen.

#include "match/ia_controller.h"
#include "match/player_controller.h"
#include "match/contest_rules.h"
#include "screens_fixture.h"

namespace cancha::test {
namespace {

/// Every catch holds and no path has an opponent on it, so a CPU shot goes
/// straight into the user's keeper's hands.
class RulesSafeStop : public ContestRules {
 public:
  bool ConsigueAtajar(JugadorCampo&, JugadorCampo&, TiposAccion) override { return true; }
  std::vector<JugadorCampo*> CalcularOponentesEnTrayectoria(JugadorCampo&, JugadorCampo*) override { return {}; }
};

class PassPanel : public ScreensBase {
 protected:
  void SetUp() override {
    ScreensBase::SetUp();
    powers_[8] = Habilidad(8, "pase_fuego", 50, std::string(Habilidad::ATRIBUTO_HABILIDAD_PASAR), 10, "pase_fuego");
    SetPowerTable(&powers_);
    // Every outfield player has a pass power; the keeper has none.
    for (Jugador& j : userStarters) {
      if (j.numerocampo != 1) j.idHabilidad1 = 8;
    }
  }
  void TearDown() override {
    ScreensBase::TearDown();
    SetPowerTable(nullptr);
  }
  JugadorCampo* UserPlayer(int n) const { return GameLogic::FindByNumber(logic->jugadoresEquipoJugador, n); }
  JugadorCampo* Cpu(int n) const { return GameLogic::FindByNumber(logic->jugadoresEquipoCPU, n); }
  /// The user's markers of everyone but `carrier`, and whether each pulses.
  std::vector<bool> Pulsos(const JugadorCampo* carrier) const {
    std::vector<bool> v;
    for (size_t i = 0; i < logic->jugadoresEquipoJugador.size() && i < gui->userMarkers.size(); ++i) {
      if (logic->jugadoresEquipoJugador[i] != carrier) v.push_back(gui->userMarkers[i]->IsTweening());
    }
    return v;
  }

  PowerTable powers_;
  RulesSafeStop rules_;
};

TEST_F(PassPanel, KeepersPassOffersNoStalePowerNorBackAndTheRadarPulsesOnlyWhileChoosing) {
  BuildInto();
  ASSERT_TRUE(logic->controlManual);
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  ASSERT_TRUE(driver->Press(*gui->btSacar));
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 15.0f));
  npc()->SetRules(&rules_);

  // An outfield carrier asks for an action: the team-mates' markers pulse.
  JugadorCampo* carrier = UserPlayer(9);
  logic->SetJugadorPosesion(carrier);
  logic->isEntrada = false;
  logic->playerController->BotonMostrarAccionesPulsado();
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E2AccionesSinEntrada; }, 5.0f));
  ASSERT_EQ(Pulsos(carrier).size(), 10u);
  for (bool p : Pulsos(carrier)) EXPECT_TRUE(p);

  // He opens the pass panel: his pass power is offered, then he goes back
  // and runs on.
  ASSERT_TRUE(driver->Press(*gui->btPasarAguantar));
  EXPECT_TRUE(gui->btEspecial1->activeSelf());
  ASSERT_TRUE(driver->Press(*gui->btAtras));
  ASSERT_TRUE(driver->Press(*gui->btRegatearContinuar));
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 5.0f));

  // A CPU shot the user's keeper catches.
  JugadorCampo* tirador = Cpu(9);
  logic->SetJugadorPosesion(tirador);
  logic->isEntrada = false;
  logic->iaController->accion = TiposAccion::Chutar;
  npc()->SetTransition(TransitionPartido::IrAE2Acciones);
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btAtrapar); }, 20.0f)) << StateName(State());
  ASSERT_TRUE(driver->Press(*gui->btAtrapar));
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E11PorteroConBalon; }, 10.0f));
  JugadorCampo* portero = UserPlayer(1);
  ASSERT_EQ(logic->jugadorPosesion(), portero);

  // The keeper's pass: only the plain confirm, no power, no back.
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btActions); }, 10.0f));
  ASSERT_TRUE(driver->Press(*gui->btActions));
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->campoPasar); }, 2.0f));
  EXPECT_FALSE(gui->btEspecial1->activeSelf());
  EXPECT_FALSE(gui->btEspecial2->activeSelf());
  EXPECT_FALSE(Visible(gui->btAtras));
  GUIGameButton* marker = nullptr;
  for (size_t i = 0; i < logic->jugadoresEquipoJugador.size(); ++i) {
    if (logic->jugadoresEquipoJugador[i] == UserPlayer(4)) marker = gui->userMarkers[i];
  }
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(driver->Press(*marker));
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSpecialButtons); }, 2.0f));
  EXPECT_TRUE(Visible(gui->btPaseNormal));
  EXPECT_FALSE(Visible(gui->btEspecial1));
  EXPECT_FALSE(Visible(gui->btEspecial2));
  ASSERT_TRUE(driver->Press(*gui->btPaseNormal));
  EXPECT_FALSE(logic->playerController->habilidadUsada.has_value());

  // The ball travels: the markers are still at their start scale, and back
  // is there again for the next choice.
  ASSERT_TRUE(RunUntil([&] { return State() != StateIDPartido::E11PorteroConBalon; }, 5.0f));
  for (bool p : Pulsos(portero)) EXPECT_FALSE(p);
  for (GUIGameButton* m : gui->userMarkers) EXPECT_EQ(m->localScale.x, 1.0f);
  EXPECT_TRUE(gui->btAtras->activeSelf());
}

}  // namespace
}  // namespace cancha::test
