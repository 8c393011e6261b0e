// The match buttons around play: pause and the back key, the clock label,
// the header of an online match, the control switch, the blue bottle and the
// buttons whose table entry does nothing.

#include "career/pref_keys.h"
#include "career/team_art.h"
#include "career/screen_hooks.h"
#include "match/ia_controller.h"
#include "match/player_controller.h"
#include "screens_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

// Builds the match screen, puts the match into a chosen state and checks how its buttons, labels
// and panels react. A test calls BuildInto, sets fields on logic, gui or screens directly, acts
// through driver, Dispatch, HandleInput or a direct call, then reads back widgets, match state and
// saved preferences. BuildInto has to run before logic, gui or screens are used, while a
// preference meant to affect the start has to be written before it. Step lets frames pass where a
// result is refreshed over time. BlueBottle runs one scenario over a table of cases, and LateCheck
// stands in for the connectivity service so that a test decides when the answer arrives.
class MatchButtons : public ScreensBase {};

// Needs no fixture, because FormatClock works from the minute alone. The part after the colon is a
// fixed "00", and minutes below ten are padded, so 7 gives "07:00".
TEST(HeaderClock, FormatsTheMinuteWithTwoDigitsAndNoSeconds) {
  const std::pair<int, const char*> rows[] = {{0, "00:00"}, {7, "07:00"}, {10, "10:00"}, {45, "45:00"}, {90, "90:00"}};
  for (const auto& [minute, text] : rows) {
    EXPECT_EQ(GUIIngameHeaderLogic::FormatClock(minute), text) << minute;
  }
}

TEST_F(MatchButtons, ClockLabelFollowsTheMatchAndReadsZeroBeforeTheKickOff) {
  BuildInto();
  EXPECT_EQ(screens.header->lbTiempo->text(), "00:00");
  logic->tiempoPartido = 7;
  Step(8);  // the header refreshes every 0.1 s
  EXPECT_EQ(screens.header->lbTiempo->text(), "07:00");
  logic->golesJugador = 2;
  // Unlike the clock, which the header picks up as frames pass, the score is pushed by this call:
  // no Step lies between it and the check.
  logic->ActualizarMarcador();
  EXPECT_EQ(screens.header->lbGolesJugador->text(), "2");
}

TEST_F(MatchButtons, OnlineHeaderUpdatesOnlyTheOnlineWidgets) {
  BuildInto([](ConfigPartido&) {});
  // The flag has to be set before Start, so that the header's start-up code runs in online mode
  // and shows the online panel.
  screens.header->isOnlineWithoutManager = true;
  screens.header->Start();  // as the header starts in an online match
  logic->tiempoPartido = 12;
  logic->golesCPU = 3;
  screens.header->UpdateGUIHeader();
  screens.header->ActualizarMarcador();
  EXPECT_EQ(screens.header->lbTiempoOnline->text(), "12:00");
  EXPECT_EQ(screens.header->lbGolesCPUOnline->text(), "3");
  // The offline labels still hold their initial texts although the match is at minute 12 with 3
  // CPU goals, which shows that the updates went to the online widgets alone.
  EXPECT_EQ(screens.header->lbTiempo->text(), "00:00");
  EXPECT_EQ(screens.header->lbGolesCPU->text(), "0");
  EXPECT_TRUE(Visible(screens.header->panelHeaderOnline));
  EXPECT_FALSE(Visible(screens.header->panelHeader));
  EXPECT_EQ(screens.header->spEscudoOponenteOnline->spriteName,
            CrestOf("escudo_online", KitNumber(logic->equipoCPU.camiseta)));
}

// The back key decides by tipoPanel, not by whether the panel is visible. From "nothing" it opens
// the pause and stops time; from "pausa" it hides the panel and sets the time scale back to 1.
TEST_F(MatchButtons, BackKeyTogglesPauseAndTheButtonsLeaveTheToggleAlone) {
  BuildInto();
  ASSERT_EQ(gui->tipoPanel, GUIIngameLogic::panelActual::nothing);
  driver->Back();
  EXPECT_EQ(engine->timeScale(), 0.0f);
  EXPECT_TRUE(Visible(gui->pnPausa));
  EXPECT_EQ(gui->tipoPanel, GUIIngameLogic::panelActual::pausa);
  driver->Back();
  EXPECT_EQ(engine->timeScale(), 1.0f);
  EXPECT_FALSE(Visible(gui->pnPausa));
  EXPECT_EQ(gui->tipoPanel, GUIIngameLogic::panelActual::nothing);

  // The on-screen pause button, then the back key twice: the first press
  // shows the panel again (tipoPanel was still "nothing"), the second hides it.
  ASSERT_TRUE(driver->Press(*gui->btPausa));
  EXPECT_TRUE(Visible(gui->pnPausa));
  EXPECT_EQ(gui->tipoPanel, GUIIngameLogic::panelActual::nothing);
  driver->Back();
  EXPECT_TRUE(Visible(gui->pnPausa));
  EXPECT_EQ(gui->tipoPanel, GUIIngameLogic::panelActual::pausa);
  driver->Back();
  EXPECT_FALSE(Visible(gui->pnPausa));
  EXPECT_EQ(engine->timeScale(), 1.0f);
}

TEST_F(MatchButtons, PausePanelShowsBothTeamsAndTheScore) {
  BuildInto();
  // The goals are written without refreshing the header, so the panel has to take them from the
  // match when it opens. They must therefore be set before the press.
  logic->golesJugador = 1;
  logic->golesCPU = 2;
  ASSERT_TRUE(driver->Press(*gui->btPausa));
  EXPECT_EQ(gui->lbPausaPlayerName->text(), "Usuarios");
  EXPECT_EQ(gui->lbPausaOpponentName->text(), "Rivales");
  EXPECT_EQ(gui->lbPausaPlayerScore->text(), "1");
  EXPECT_EQ(gui->lbPausaOpponentScore->text(), "2");
  // The rival's crest in the kit he wears.
  EXPECT_EQ(gui->spPausaOpponentEscudo->atlas, kCrestAtlas);
  EXPECT_EQ(gui->spPausaOpponentEscudo->spriteName, CrestOf(logic->equipoCPU));
  EXPECT_EQ(gui->spPausaPlayerEscudo->spriteName, CrestOf(logic->equipoJugador));
  EXPECT_TRUE(Visible(gui->btSkipPause));
  // While paused, the pause panel takes the presses meant for the match.
  EXPECT_EQ(gui->ui().PickAt(gui->btSacar->WorldCenter()), gui->pnPausa);
}

TEST_F(MatchButtons, ActionsButtonIsIgnoredWhileATackleIsPendingAndTheOthersClearIt) {
  BuildInto();
  PlayerController& pc = *logic->playerController;
  // Dispatch is given a locally built button, so only its function counts and hit testing plays no
  // part.
  GUIGameButton b("b", GameButtonFunction::Esperar);
  // The refused press comes first: once a press has got through, botonAccionesPulsado is true and
  // could no longer show that one was ignored.
  logic->isEntrada = true;
  gui->Dispatch(b);
  EXPECT_FALSE(pc.botonAccionesPulsado());
  logic->isEntrada = false;
  gui->Dispatch(b);
  EXPECT_TRUE(pc.botonAccionesPulsado());

  for (GameButtonFunction f : {GameButtonFunction::Regatear, GameButtonFunction::Pasar, GameButtonFunction::Chutar,
                               GameButtonFunction::PaseRapido, GameButtonFunction::ChuteRapido}) {
    // Set again in each round, because the previous dispatch cleared it; otherwise the later
    // functions would pass without clearing anything.
    logic->isEntrada = true;
    GUIGameButton x("x", f);
    gui->Dispatch(x);
    EXPECT_FALSE(logic->isEntrada) << static_cast<int>(f);
  }
  GUIGameButton rapido("r", GameButtonFunction::ChuteRapido);
  gui->Dispatch(rapido);
  // The quick shot also hands its choice to the AI controller, which is where the action is read
  // back here.
  EXPECT_EQ(logic->iaController->accion, TiposAccion::Chutar);
}

TEST_F(MatchButtons, AccionWithoutASpecialPowerConfirmsWithNoPower) {
  BuildInto();
  PlayerController& pc = *logic->playerController;
  // Stands for a power left from an earlier choice. Accion must drop it, or the plain confirmation
  // would still carry that power.
  pc.habilidadUsada = Habilidad(3, "x", 10, "disparo", 5, "chute_fuego");
  GUIGameButton plano("plano", GameButtonFunction::Accion);
  gui->Dispatch(plano);
  EXPECT_TRUE(pc.botonAccionPulsado());
  EXPECT_FALSE(pc.habilidadUsada.has_value());
}

TEST_F(MatchButtons, AMarkerThatNamesNoUserPlayerOnlyClicks) {
  BuildInto();
  GUIGameButton marker("42", GameButtonFunction::SeleccionJugadorPase);
  // The sounds accumulate in a list, so the test compares with the count before the press: exactly
  // one more entry, and that one the click.
  const size_t soundsBefore = gui->playedSounds.size();
  gui->Dispatch(marker);
  EXPECT_EQ(gui->playedSounds.size(), soundsBefore + 1);
  EXPECT_EQ(gui->playedSounds.back(), GUIIngameLogic::CLICK_SOUND);
  EXPECT_EQ(logic->jugadorObjetivoPase, nullptr);
}

TEST_F(MatchButtons, ControlSwitchStoresTheModeAndRespectsTheCommentaryAndTackles) {
  BuildInto();
  ASSERT_TRUE(logic->controlManual);
  gui->SwitchControl();
  EXPECT_FALSE(logic->controlManual);
  // The preference holds the opposite of controlManual: 1 means automatic, 0 manual.
  EXPECT_EQ(prefs().GetInt(pref::kAutomatic), 1);
  // The label names the mode that the next press would bring, so it reads "manual" while automatic
  // control is on.
  EXPECT_EQ(gui->lbSwitchControl->key(), "manual");
  const Color lit = gui->spAutoMode->color;
  EXPECT_GT(lit.g, 0.8f) << "the lamp shows automatic control is on";
  EXPECT_FALSE(Visible(gui->variableJoystick));
  EXPECT_FALSE(Visible(gui->pnBtAccion));
  EXPECT_TRUE(logic->iaController->puedePensar);
  // Before the first kick-off the quick buttons stay hidden too.
  EXPECT_FALSE(Visible(gui->pnBtAccionRapidas));
  // A steered axis reads nothing in automatic control.
  gui->ui().KeyDown(Key::Right);
  EXPECT_EQ(gui->GetAxis("Horizontal"), 0.0f);
  // Released before manual control returns; a Right key still held would also give 1.0 in the last
  // check and hide whether D works.
  gui->ui().KeyUp(Key::Right);

  // The two refusals are tried one at a time, first a pending tackle, then the open commentary
  // panel. Control is automatic at this point, so controlManual staying false means that the press
  // was refused. With both conditions gone, the same call switches back.
  logic->isEntrada = true;
  gui->SwitchControl();
  EXPECT_FALSE(logic->controlManual);
  logic->isEntrada = false;
  gui->ShowPanelComentarista();
  gui->SwitchControl();
  EXPECT_FALSE(logic->controlManual);
  gui->pnComentarista->SetActive(false);
  gui->SwitchControl();
  EXPECT_TRUE(logic->controlManual);
  EXPECT_EQ(prefs().GetInt(pref::kAutomatic), 0);
  gui->ui().KeyDown(Key::D);
  EXPECT_EQ(gui->GetAxis("Horizontal"), 1.0f);
}

TEST_F(MatchButtons, SavedAutomaticModeIsTakenAtStart) {
  // Written before the screen is built, since the mode is read when the match starts.
  prefs().SetInt(pref::kAutomatic, 1);
  BuildInto();
  EXPECT_FALSE(logic->controlManual);
  EXPECT_FALSE(Visible(gui->variableJoystick));
}

// ---- the blue bottle

struct BottleCase {
  // Becomes the suffix of the test's name, so it must be unique and use only letters and digits.
  const char* name;
  bool passerIsCpu;     // jugadorPasar is a CPU player (a CPU carrier's card)
  // True gives the ball to the user's player, false to the CPU's.
  bool userCarrier;
  int bottles;
  bool restores;       // some user's player is filled
};

// Uses WithParamInterface rather than TestWithParam, because ScreensBase already brings in the
// googletest base class and a second copy would make it ambiguous.
class BlueBottle : public ScreensBase, public ::testing::WithParamInterface<BottleCase> {};

TEST_P(BlueBottle, RestoresOnlyOneOfTheUsersPlayers) {
  const BottleCase c = GetParam();
  BuildInto();
  gui->bottlesWithoutManager = c.bottles;
  JugadorCampo* userPlayer = logic->jugadoresEquipoJugador[5];
  JugadorCampo* otherUserPlayer = logic->jugadoresEquipoJugador[7];
  JugadorCampo* cpu = logic->jugadoresEquipoCPU[5];
  // All three start at 10, so a value of 100 afterwards can only come from the bottle.
  for (JugadorCampo* jc : {userPlayer, otherUserPlayer, cpu}) jc->datos->valorenergiaactual = 10;
  logic->SetJugadorPosesion(c.userCarrier ? userPlayer : cpu);
  gui->RefreshDatosTarjetaJugador(c.passerIsCpu ? cpu : otherUserPlayer);
  // Read after the card is refreshed, so that a later difference could come only from
  // RestoreEnergy.
  const std::string energyBefore = gui->lbEnergiaJugador->text();
  gui->RestoreEnergy();

  EXPECT_EQ(cpu->datos->valorenergiaactual, 10) << "a bottle never fills a CPU player";
  // Each comparison counts as 0 or 1. A sum of 2 would mean that one bottle had filled both
  // players.
  const int llenos = (userPlayer->datos->valorenergiaactual == 100) + (otherUserPlayer->datos->valorenergiaactual == 100);
  EXPECT_EQ(llenos, c.restores ? 1 : 0);
  // A bottle is spent only if somebody was filled: 2 becomes 1 on success, while a refused use
  // leaves 2 at 2 and 0 at 0.
  EXPECT_EQ(gui->bottlesWithoutManager, c.restores ? c.bottles - 1 : c.bottles);
  if (!c.restores) {
    EXPECT_EQ(gui->lbEnergiaJugador->text(), energyBefore);
  } else {
    // A successful use also clears the player chosen for the card.
    EXPECT_EQ(gui->jugadorPasar, nullptr);
    EXPECT_EQ(screens.header->lbBlueBottle->text(), std::to_string(c.bottles - 1));
  }
}

// The second and third cases both show the CPU player on the card and differ only in who carries
// the ball. With a user's carrier the bottle still finds somebody to fill; with a CPU carrier it
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlueBottle,
    ::testing::Values(BottleCase{"CardShowsATeamMate", false, true, 2, true},
                      BottleCase{"CardShowsTheCpuCarrierUserDefends", true, false, 2, false},
                      BottleCase{"CpuOnCardUserCarries", true, true, 2, true},
                      BottleCase{"NoBottles", false, true, 0, false}),
    [](const ::testing::TestParamInfo<BottleCase>& i) { return std::string(i.param.name); });

TEST_F(MatchButtons, EmptyEnergyBlinksAndARefreshWithEnergyStopsIt) {
  BuildInto();
  JugadorCampo* jc = logic->jugadoresEquipoJugador[3];
  jc->datos->valorenergiaactual = 0;
  gui->RefreshDatosTarjetaJugador(jc);
  EXPECT_TRUE(gui->currentPlayerNoEnergy);
  EXPECT_EQ(gui->spBarraEnergia->fillAmount, 0.0f);
  bool changed = false;
  const Color initialColour = gui->lbEnergiaJugador->color;
  // Waits for the first colour change within 30 steps instead of a fixed frame, so the test does
  // not depend on the exact blink period.
  for (int i = 0; i < 30 && !changed; ++i) {
    Step();
    changed = !(gui->lbEnergiaJugador->color == initialColour);
  }
  EXPECT_TRUE(changed);
  jc->datos->valorenergiaactual = 35;
  gui->RefreshDatosTarjetaJugador(jc);
  EXPECT_FALSE(gui->currentPlayerNoEnergy);
  // The blink may have stopped on either colour, so the refresh has to put white back itself. The
  // bar is the share of the maximum: 35 of 100 gives 0.35.
  EXPECT_EQ(gui->lbEnergiaJugador->color, Color::White());
  EXPECT_EQ(gui->lbEnergiaJugador->text(), "35/100");
  EXPECT_FLOAT_EQ(gui->spBarraEnergia->fillAmount, 0.35f);
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

TEST_F(MatchButtons, ManagerPausaDimsAndLocksAllButTheListedButtons) {
  BuildInto();
  ManagerPausa::PonerFondoNegro(true);
  ASSERT_NE(ManagerPausa::FondoNegro(), nullptr);
  EXPECT_TRUE(Visible(ManagerPausa::FondoNegro()));
  ManagerPausa::PonerFondoNegro(false);
  EXPECT_FALSE(Visible(ManagerPausa::FondoNegro()));

  // With true, the listed buttons keep their input and the others lose it.
  ManagerPausa::BloquearBotonesExceptoVarios({gui->btSacar}, true);
  EXPECT_TRUE(gui->btSacar->inputEnabled);
  EXPECT_FALSE(gui->btPausa->inputEnabled);
  EXPECT_FALSE(gui->btActions->inputEnabled);
  // Here true switches input on again, so this call undoes the lock above.
  ManagerPausa::BloquearBotonesTodos(true);
  EXPECT_TRUE(gui->btPausa->inputEnabled);
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

TEST_F(MatchButtons, KeyboardKicksOffWithEnterAndPicksActionsByTheirDigits) {
  BuildInto();
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  EXPECT_EQ(gui->btSacar->tecla, "Enter");
  InputEvent enter;
  enter.type = InputEvent::Type::KeyDown;
  enter.key = Key::Enter;
  gui->HandleInput(enter);
  Step(2);
  // The release follows two frames after the press, so that Enter is held for a moment as on a
  // real keyboard.
  enter.type = InputEvent::Type::KeyUp;
  gui->HandleInput(enter);
  ASSERT_TRUE(RunUntil([&] { return !Visible(gui->btSacar); }, 5.0f));

  // The action panel: the digit shown on a button presses it.
  gui->ShowPanelAcciones(ModoPanelAcciones::ElegirAccion);
  Step(1);
  EXPECT_EQ(gui->btChutarEntrar->tecla, "3");
  InputEvent three;
  // Digits arrive as text events, unlike Enter, which came as a key going down and up. The text is
  // matched with the digit shown on the button.
  three.type = InputEvent::Type::Text;
  three.text = "3";
  gui->HandleInput(three);
  EXPECT_EQ(logic->playerController->tipoAccion, TiposAccion::Chutar);
  // A digit no visible button shows does nothing.
  EXPECT_FALSE(gui->PressMatchKey("7"));
  // Under the pause panel the match's buttons take no key.
  ASSERT_TRUE(driver->Press(*gui->btPausa));
  // PressMatchKey returns whether a button took the key. Under the pause "2" finds none, while
  // "Esc" is still accepted and closes the panel.
  EXPECT_FALSE(gui->PressMatchKey("2"));
  EXPECT_TRUE(gui->PressMatchKey("Esc"));
  EXPECT_FALSE(Visible(gui->pnPausa));
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

/// A connectivity check that answers when told to.
struct LateCheck : Component, RemoteEvent {
  bool connected = false;
  // Callbacks kept in order of arrival and not yet answered; the test calls one to deliver the
  // result.
  std::vector<std::function<void(bool)>> asked;
  EventSettings a;
  // Registers this object as the game's RemoteEvent for as long as it exists; OnDestroy withdraws
  // it, so that no pointer to a destroyed component stays behind.
  void Awake() override { Game().Use<RemoteEvent>(this); }
  void OnDestroy() override { Game().StopUsing<RemoteEvent>(this); }
  bool CheckAllEventsWon() const override { return false; }
  int premioFinal() const override { return 0; }
  const EventSettings& ajustes() const override { return a; }
  PremiosEvento dailyPrizes() const override { return {}; }
  int GetWeekDay() const override { return 0; }
  void FetchConfig(std::function<void(bool)> done) override { done(false); }
  void CheckConnection(std::function<void(bool)> answer) override { asked.push_back(std::move(answer)); }
};

TEST_F(MatchButtons, TheSkipButtonAsksTheCheckAndSaysCheckInternetWhenOffline) {
  BuildInto();
  GUIGameButton skip("skip", GameButtonFunction::SkipMatch);
  // No remote manager at all: offline at once.
  gui->Dispatch(skip);
  EXPECT_EQ(gui->lastMessage(), "check_internet");

  LateCheck& check = engine->CreateObject("RemoteManager").AddComponent<LateCheck>();
  // Hides the window left open by the first press, so that seeing it again proves the second
  // message was shown.
  gui->ventanaMensaje->SetActive(false);
  gui->Dispatch(skip);
  // An assertion that stops the test, because the next line indexes the first stored callback.
  ASSERT_EQ(check.asked.size(), 1u) << "the press only asks";
  check.asked[0](false);
  EXPECT_TRUE(gui->ventanaMensaje->activeSelf());
  EXPECT_EQ(gui->lastMessage(), "check_internet");
}

}  // namespace
}  // namespace cancha::test
