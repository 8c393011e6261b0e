// The user's input: read-and-clear flags, the handlers and the power choice.

#include "match/player_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "match/match_ui.h"
#include "platform/core/engine.h"

namespace cancha {
namespace {

// Records the UI calls instead of drawing anything. passPanels keeps the action of each opened
// panel in call order, so a test can check both that a panel opened and for what.
class FakeUi : public MatchUi {
 public:
  std::vector<TiposAccion> passPanels;
  // Counts only the calls that show the button. A call with visible false adds 0, so hiding it
  // never lowers the count.
  int switchShown = 0;
  void ShowPanelPasar(TiposAccion t) override { passPanels.push_back(t); }
  void ShowSwitchControlButton(bool visible) override { switchShown += visible ? 1 : 0; }
};

Habilidad H(int id, std::string attribute, int energy, std::string animation) {
  return Habilidad(id, "h" + std::to_string(id), 10, std::move(attribute), energy, std::move(animation));
}

class PlayerControllerTest : public ::testing::Test {
 protected:
  // The match is built first because the logic, the controller and both players are looked up in
  // it. Carrier and card player are different men, which lets a test tell whose powers a handler
  // reads.
  PlayerControllerTest() {
    Equipo ours;
    ours.camiseta = "color002";
    Equipo rival;
    rival.idEquipo = 4;
    rival.camiseta = "color005";
    gl_ = BuildMatchBetween(engine_, ours, {}, rival, {}, 3).logic;
    gl_->SetMatchUi(&ui_);
    pc_ = gl_->playerController;
    // Each key equals the id inside the power, since players refer to their powers by id through
    // idHabilidad1 to idHabilidad3.
    powers_[1] = H(1, "regate", 10, "driblar_fuego");
    powers_[2] = H(2, "pase", 10, "pase_trueno");
    powers_[3] = H(3, "pase", 10, "");
    powers_[4] = H(4, "pase", 10, "pase_fuego");
    powers_[5] = H(5, "atrapar", 10, "atrapar_especial_mono");
    powers_[6] = H(6, "disparo", 80, "chute_fuego");
    SetPowerTable(&powers_);
    carrier_ = GameLogic::FindByNumber(gl_->jugadoresEquipoJugador, 9);
    keeper_ = GameLogic::FindByNumber(gl_->jugadoresEquipoJugador, 1);
    gl_->SetJugadorPosesion(carrier_);
    gl_->jugadorTarjeta = keeper_;
    for (JugadorCampo* j : {carrier_, keeper_}) {
      // 0 is no key of powers_, so both players start with nothing to offer. A test that wants a
      // power writes its id into a slot itself.
      j->datos->idHabilidad1 = j->datos->idHabilidad2 = j->datos->idHabilidad3 = 0;
      // 50 energy pays for the powers that cost 10 but not for power 6, which costs 80.
      j->datos->valorenergiaactual = 50;
    }
  }
  // The match and the power table hold the addresses of ui_ and powers_. This body runs before the
  // members are destroyed, so both are let go while they still exist.
  ~PlayerControllerTest() override {
    gl_->SetMatchUi(nullptr);
    SetPowerTable(nullptr);
  }

  Engine engine_;
  FakeUi ui_;
  GameLogic* gl_ = nullptr;
  PlayerController* pc_ = nullptr;
  PowerTable powers_;
  JugadorCampo* carrier_ = nullptr;
  JugadorCampo* keeper_ = nullptr;
};

TEST_F(PlayerControllerTest, FlagsAreTakenOncePerPress) {
  // Press and read differ only in the first letter: BotonSacarPulsado sets the flag,
  // botonSacarPulsado returns it and clears it.
  struct Row {
    const char* name;
    std::function<void(PlayerController&)> press;
    std::function<bool(PlayerController&)> read;
  };
  const Row rows[] = {
      {"sacar", [](auto& p) { p.BotonSacarPulsado(); }, [](auto& p) { return p.botonSacarPulsado(); }},
      {"acciones", [](auto& p) { p.BotonMostrarAccionesPulsado(); },
       [](auto& p) { return p.botonAccionesPulsado(); }},
      {"continuar", [](auto& p) { p.BotonContinuarPulsado(); },
       [](auto& p) { return p.botonContinuarPulsado(); }},
      {"accion", [](auto& p) { p.BotonAccionPulsado(std::nullopt); },
       [](auto& p) { return p.botonAccionPulsado(); }},
      {"chute_rapido", [](auto& p) { p.BotonChuteRapidoPulsado(); },
       [](auto& p) { return p.botonChuteRapidoPulsado(); }},
  };
  // The rows share one controller, so the first read also fails if an earlier row's press had set
  // this row's flag.
  for (const Row& f : rows) {
    EXPECT_FALSE(f.read(*pc_)) << f.name;
    f.press(*pc_);
    EXPECT_TRUE(f.read(*pc_)) << f.name;
    EXPECT_FALSE(f.read(*pc_)) << f.name << " read twice";
  }
  // The quick pass stays set until the match clears it.
  pc_->BotonPaseRapidoPulsado();
  EXPECT_TRUE(pc_->botonPaseRapidoPulsado());
  EXPECT_TRUE(pc_->botonPaseRapidoPulsado());
  EXPECT_EQ(pc_->tipoAccion, TiposAccion::Pasar);
  pc_->ClearQuickPassButton();
  EXPECT_FALSE(pc_->botonPaseRapidoPulsado());
  // Continue also lets the players move on (the switch button shows).
  EXPECT_GE(ui_.switchShown, 1);
}

TEST_F(PlayerControllerTest, QuickShotAsksForAPass) {
  // Starts from another action, so Pasar can only come from the press.
  pc_->tipoAccion = TiposAccion::Regatear;
  pc_->BotonChuteRapidoPulsado();
  EXPECT_EQ(pc_->tipoAccion, TiposAccion::Pasar);
}

TEST_F(PlayerControllerTest, ActionsWithoutPowersConfirmAtOnce) {
  struct Row {
    const char* name;
    std::function<void(PlayerController&)> press;
    TiposAccion action;
  };
  const Row rows[] = {
      {"regatear", [](auto& p) { p.BotonRegatearPulsado(); }, TiposAccion::Regatear},
      {"chutar", [](auto& p) { p.MostrarAccionesChutar(); }, TiposAccion::Chutar},
      {"atrapar", [](auto& p) { p.BotonAtraparPulsado(); }, TiposAccion::PorteroAtajar},
      {"entrar", [](auto& p) { p.BotonEntrarPulsado(); }, TiposAccion::Entrada},
      {"despejar", [](auto& p) { p.BotonDespejarPulsado(); }, TiposAccion::PorteroDespejar},
      {"aguantar", [](auto& p) { p.Aguantar(); }, TiposAccion::Aguantar},
  };
  for (const Row& f : rows) {
    // A power left from an earlier choice must be dropped by the press, or the new action would be
    // carried out with it.
    pc_->habilidadUsada = H(9, "x", 0, "viejo");
    f.press(*pc_);
    EXPECT_EQ(pc_->tipoAccion, f.action) << f.name;
    EXPECT_FALSE(pc_->habilidadUsada) << f.name;
    // This read also takes the flag, so the next row has to set it again by itself.
    EXPECT_TRUE(pc_->botonAccionPulsado()) << f.name;
  }
  EXPECT_TRUE(ui_.passPanels.empty());
}

TEST_F(PlayerControllerTest, PowerChoiceOpensForTheRightPlayer) {
  carrier_->datos->idHabilidad1 = 1;  // dribble
  keeper_->datos->idHabilidad1 = 5;  // catch
  pc_->BotonRegatearPulsado();
  EXPECT_FALSE(pc_->botonAccionPulsado()) << "waits for the panel";
  // The dribble opens its choice through ShowPanelPasar too; the argument tells the panel which
  // action it is for.
  EXPECT_EQ(ui_.passPanels, std::vector<TiposAccion>{TiposAccion::Regatear});
  ASSERT_TRUE(pc_->powerOffer.special1);
  EXPECT_EQ(pc_->powerOffer.special1->idhabilidad, 1);
  EXPECT_EQ(pc_->powerOffer.spEspecial1, "driblar_fuego");
  EXPECT_FALSE(pc_->powerOffer.visible2);

  // The plain action button confirms with no power.
  pc_->BotonAccionPulsado(std::nullopt);
  EXPECT_TRUE(pc_->botonAccionPulsado());
  EXPECT_FALSE(pc_->habilidadUsada);

  // The catch offers the powers of the player on the card, not the carrier's.
  pc_->BotonAtraparPulsado();
  // The carrier still holds power 1 and the keeper power 5, so id 5 proves that the offer was
  // rebuilt from jugadorTarjeta.
  ASSERT_TRUE(pc_->powerOffer.special1);
  EXPECT_EQ(pc_->powerOffer.special1->idhabilidad, 5);
  // A power button confirms with its power.
  pc_->BotonAccionPulsado(powers_[5]);
  EXPECT_TRUE(pc_->botonAccionPulsado());
  EXPECT_EQ(pc_->habilidadUsada, powers_[5]);
  // Confirming with a power leaves the action chosen by BotonAtraparPulsado as it was.
  EXPECT_EQ(pc_->tipoAccion, TiposAccion::PorteroAtajar);

  // A shooting power he cannot afford is not offered: shot confirmed at once.
  carrier_->datos->idHabilidad1 = 6;
  // Power 6 replaces the carrier's only power and costs 80 against his 50 energy. The offer ends
  // up empty, which for a shot means no panel and an immediate confirmation.
  pc_->MostrarAccionesChutar();
  EXPECT_TRUE(pc_->botonAccionPulsado());
}

// Unlike the other actions, a pass with no powers does not confirm itself. The panel opens with
// both power buttons hidden, and the flag stays clear until the action button is pressed.
TEST_F(PlayerControllerTest, PassAlwaysOpensThePowerChoice) {
  pc_->MostrarAccionesPasar();
  EXPECT_EQ(pc_->tipoAccion, TiposAccion::Pasar);
  EXPECT_FALSE(pc_->botonAccionPulsado());
  EXPECT_EQ(ui_.passPanels, std::vector<TiposAccion>{TiposAccion::Pasar});
  EXPECT_FALSE(pc_->powerOffer.visible1);
  EXPECT_FALSE(pc_->powerOffer.visible2);
}

// OfferFor is static and works from the given list alone, so no engine or match is needed here.
TEST(PowerOffer, ButtonsAndIconsForZeroToThreePowers) {
  const Habilidad a = H(2, "pase", 0, "pase_trueno");
  const Habilidad noIcon = H(3, "pase", 0, "");
  const Habilidad b = H(4, "pase", 0, "pase_fuego");
  struct Row {
    std::vector<Habilidad> powers;
    bool v1, v2;
    std::string i1, i2;
    std::optional<int> id1, id2;
  };
  // Buttons take the first two powers by position, icons the first two non-empty animations. In
  // the last row the powers are 3, 2, 4: the buttons carry ids 3 and 2, while the icons are those
  // of 2 and 4. A third power gets no button.
  const Row rows[] = {
      {{}, false, false, "", "", std::nullopt, std::nullopt},
      {{a}, true, false, "pase_trueno", "", 2, std::nullopt},
      {{a, b}, true, true, "pase_trueno", "pase_fuego", 2, 4},
      {{a, b, noIcon}, true, true, "pase_trueno", "pase_fuego", 2, 4},
      // Icons come from the first two powers that have one.
      {{noIcon, a, b}, true, true, "pase_trueno", "pase_fuego", 3, 2},
  };
  for (const Row& f : rows) {
    const PowerOffer o = PlayerController::OfferFor(TiposAccion::Pasar, f.powers);
    EXPECT_EQ(o.visible1, f.v1);
    EXPECT_EQ(o.visible2, f.v2);
    EXPECT_EQ(o.spEspecial1, f.i1);
    EXPECT_EQ(o.spEspecial2, f.i2);
    // An absent power becomes nullopt before the comparison, so special1 is never dereferenced
    // when empty and a missing power fails the same way as a wrong id.
    EXPECT_EQ(o.special1 ? std::optional<int>(o.special1->idhabilidad) : std::nullopt, f.id1);
    EXPECT_EQ(o.special2 ? std::optional<int>(o.special2->idhabilidad) : std::nullopt, f.id2);
  }
}

}  // namespace
}  // namespace cancha
