// A match played from the keyboard alone: the digit a button shows presses
// it, and on the pass radar the arrows and Tab walk through the team-mates
// before Enter passes.

#include "match/ia_controller.h"
#include "match/player_controller.h"
#include "match/contest_rules.h"
#include "screens_fixture.h"
#include "platform/ui/screenshot.h"

namespace cancha::test {
namespace {

class Keyboard : public ScreensBase {
 protected:
  /// A key held for two frames, as a finger presses it.
  void Tap(Key k) {
    gui->ui().KeyDown(k);
    driver->Frames(2);
    gui->ui().KeyUp(k);
    driver->Frames(2);
  }
  JugadorCampo* UserPlayer(int n) const { return GameLogic::FindByNumber(logic->jugadoresEquipoJugador, n); }
};

TEST_F(Keyboard, DigitsPressTheirButtonsAndTheArrowsChooseThePassTarget) {
  BuildInto();
  ASSERT_TRUE(logic->controlManual);
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  Tap(Key::Enter);
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 15.0f));

  JugadorCampo* carrier = UserPlayer(9);
  logic->SetJugadorPosesion(carrier);
  logic->isEntrada = false;
  logic->playerController->BotonMostrarAccionesPulsado();
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E2AccionesSinEntrada; }, 5.0f));

  // "2" is the pass button's key: the pass radar opens.
  ASSERT_EQ(gui->btPasarAguantar->tecla, "2");
  Tap(Key::Digit2);
  ASSERT_TRUE(Visible(gui->pnPasar)) << "the digit key did not press its button";

  // Right picks the first team-mate, again the next; Left goes back; the
  // carrier himself is never offered.
  Tap(Key::Right);
  ASSERT_NE(logic->jugadorObjetivoPase, nullptr);
  const JugadorCampo* first = logic->jugadorObjetivoPase;
  EXPECT_NE(first, carrier);
  Tap(Key::Tab);
  EXPECT_NE(logic->jugadorObjetivoPase, first);
  Tap(Key::Left);
  EXPECT_EQ(logic->jugadorObjetivoPase, first);
  for (int i = 0; i < 12; ++i) {
    Tap(Key::Down);
    EXPECT_NE(logic->jugadorObjetivoPase, carrier);
  }
}

// The first decisions of a career explain themselves, once each.
TEST_F(Keyboard, TheFirstDecisionOfEachKindShowsItsHintOnce) {
  BuildInto();
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  Tap(Key::Enter);
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 15.0f));
  auto decide = [&] {
    logic->SetJugadorPosesion(UserPlayer(9));
    logic->isEntrada = false;
    logic->playerController->BotonMostrarAccionesPulsado();
    return RunUntil([&] { return State() == StateIDPartido::E2AccionesSinEntrada; }, 5.0f);
  };
  ASSERT_TRUE(decide());
  ASSERT_TRUE(Visible(gui->pnHint));
  EXPECT_EQ(gui->lbHint->key(), "pista_acciones");
  if (const char* d = std::getenv("CANCHA_SCREENSHOT_DIR"); d && *d) {
    ui::RenderToPng(gui->ui(), 1280, 720, std::filesystem::path(d) / "match-hint.png", Color::Black());
  }
  // The pass radar explains itself in turn; the hint's button closes it.
  Tap(Key::Digit2);
  ASSERT_TRUE(Visible(gui->pnPasar));
  EXPECT_EQ(gui->lbHint->key(), "pista_pase");
  ASSERT_TRUE(driver->Press("btCerrarPista"));
  EXPECT_FALSE(Visible(gui->pnHint));
  // Back to play and a second decision: no hint again.
  Tap(Key::Backspace);
  Tap(Key::Digit1);
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 5.0f));
  ASSERT_TRUE(decide());
  EXPECT_FALSE(Visible(gui->pnHint));
}

}  // namespace
}  // namespace cancha::test
