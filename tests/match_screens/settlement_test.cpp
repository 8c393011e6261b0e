// The end of the match against the real bookkeeping: for every kind of match
// (tournament, weekly event, skipped) and every result, with a prize player
// or without, the purse grows by exactly what the cards show, memory and the
// database agree, the cards come in their order, and leaving hands the prize
// player over in a free slot.

#include <map>
#include <set>

#include "career/game_store.h"
#include "career/career_fixture.h"
#include "career/manager.h"
#include "career/team_art.h"
#include "career/match_config.h"
#include "data/cargar_bbdd.h"
#include "screens_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

// The order of the values matters, because CaseName uses them as array indexes. The kind also
// decides how the table test settles the match: through FinalizarPartido, through
// FinalizarPartidoEvento, or by pressing the collect button.
enum class Kind { Tournament, Event, Skipped };
// The table test turns these into scores: Win is 2-1, Draw is 1-1 and Loss is 1-3.
enum class Res { Win, Draw, Loss };

struct CaseRow {
  Kind kind;
  Res res;
  bool prizePlayer;
};

// Gives each row a readable test name. GoogleTest needs these names to be unique and free of
// spaces and punctuation, so every field of the row takes part. For example {Event, Draw, false}
// becomes "EventEmpateWithoutPlayer".
std::string CaseName(const CaseRow& c) {
  const char* t[] = {"Tournament", "Event", "Skipped"};
  const char* r[] = {"Victoria", "Empate", "Derrota"};
  return std::string(t[static_cast<int>(c.kind)]) + r[static_cast<int>(c.res)] +
         (c.prizePlayer ? "WithPlayer" : "WithoutPlayer");
}

// The full cross product, 3 kinds x 3 results x 2 prize settings = 18 rows.
std::vector<CaseRow> Cases() {
  std::vector<CaseRow> v;
  for (Kind t : {Kind::Tournament, Kind::Event, Kind::Skipped}) {
    for (Res r : {Res::Win, Res::Draw, Res::Loss}) {
      for (bool j : {true, false}) v.push_back({t, r, j});
    }
  }
  return v;
}

// The three amounts differ, so a reward credited to the wrong purse shows up. The power is odd on
// purpose of the halving checks: 151 / 2 is 75 in integer division.
constexpr int kRivalPower = 151;
constexpr int kRivalCoins = 40;
constexpr int kRivalBottles = 2;

// Puts a real Manager into the career environment, so that a settlement changes real records and a
// real database file. Tests set the rival on the manager first, then build the match, write the
// goals and settle.
class Settlement : public CareerEnv {
 protected:
  void SetUp() override {
    CareerEnv::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the code below would run on a half-built environment.
    if (HasFatalFailure()) return;
    Game().random().Seed(11);
    shared.Seed(12);
    GameObject& obj = engine->CreateObject("Manager");
    manager = &obj.AddComponent<Manager>();
    manager->InitializeEquipo();
    // The manager's own start would load the main menu over the match.
    manager->SetEnabled(false);
    // The manager draws from its own source, so it is seeded apart from the game's and the match's
    // to keep runs repeatable.
    manager->randomGen.Seed(3);
    for (const Jugador& j : manager->jugadores) {
      // Takes the first player who is neither in the user's team nor in team 0. An id of 0 means
      // that none has been found yet, which the assertion after the loop relies on.
      if (j.idEquipo != ID_EQUIPO_JUGADOR && j.idEquipo != 0 && prizePlayerId == 0) prizePlayerId = j.idjugador;
    }
    ASSERT_NE(prizePlayerId, 0);
  }

  // Opens the working database through a separate CargarBBDD, so the result is what was written to
  // the file and not what the manager holds in memory. If there is no saved record it returns a
  // default one.
  ObjetoPlayerPref SavedPrefs() {
    CargarBBDD fresh;
    fresh.OpenDirect(WorkingDb());
    auto d = fresh.RecuperarDatosGuardados();
    return d ? *d : ObjetoPlayerPref{};
  }

  // The prize player travels as text in premio: his id when there is one, "0" when there is none.
  Equipo Rival(bool withPlayer) const {
    Equipo e = TeamWith(2, "Rivales", "color001");
    e.idTorneo = 1;
    e.poder = kRivalPower;
    e.cantidadPremio = kRivalCoins;
    e.premioBotella = kRivalBottles;
    e.premio = withPlayer ? std::to_string(prizePlayerId) : "0";
    return e;
  }

  Manager* manager = nullptr;
  int prizePlayerId = 0;
  RandomSource shared;
};

class SettlementTable : public Settlement, public ::testing::WithParamInterface<CaseRow> {};

TEST_P(SettlementTable, CreditsWhatTheCardsShowOnceAndHandsThePrizeOver) {
  const CaseRow c = GetParam();
  const Equipo rival = Rival(c.prizePlayer);
  manager->equipoActual = rival;
  manager->idEquipoCPU = rival.idEquipo;
  // The kind is set on the manager here and again on the match config below, because
  // BuildMatchWithScreens fills the config from its arguments and the callback, not from this
  // manager.
  manager->esEvento = c.kind == Kind::Event;
  manager->partidoSaltado = c.kind == Kind::Skipped;
  // A copy taken before the match, so the differences at the end are exactly what the settlement
  // credited.
  const ObjetoPlayerPref antes = manager->objetoplayer();
  const int squadBefore = manager->CalcularJugadoresEquipoUsuario();

  MatchWithScreens p = BuildMatchWithScreens(
      *engine, TeamWith(ID_EQUIPO_JUGADOR, "Usuarios", "color002"), OnceDe(ID_EQUIPO_JUGADOR), rival, OnceDe(2),
      shared, [&](ConfigPartido& cfg) {
        cfg.esEvento = c.kind == Kind::Event;
        cfg.partidoSaltado = c.kind == Kind::Skipped;
      });
  GUIIngameLogic& gui = *p.screens.gui;
  GameLogic& gl = *p.logic;
  // The goals are written straight into the logic once the scene has started; no play is
  // simulated. They must be in place before the settlement reads the result.
  gl.golesJugador = c.res == Res::Win ? 2 : 1;
  gl.golesCPU = c.res == Res::Loss ? 3 : 1;
  if (c.kind == Kind::Skipped) {
    // A skipped match opens on the end panel with the collect button only.
    ASSERT_TRUE(gui.pnFinPartido->activeInHierarchy());
    ASSERT_TRUE(gui.btObtenerRecompensas->activeInHierarchy());
    EXPECT_FALSE(gui.pnVictoria->activeInHierarchy());
    ASSERT_TRUE(p.driver->Press(*gui.btObtenerRecompensas));
    // The button is gone and a second settlement cannot happen.
    EXPECT_FALSE(gui.btObtenerRecompensas->activeInHierarchy());
    gui.FinalizarPartido();
  } else {
    // What the full-time routine does when the final button is pressed.
    if (c.kind == Kind::Event) {
      gui.FinalizarPartidoEvento();
    } else {
      gui.FinalizarPartido();
    }
    gui.GetRewards();
    // Settling again changes nothing.
    gui.FinalizarPartido();
  }
  ASSERT_TRUE(gui.matchSettled());

  // The cards, one after another, each closed with its button.
  for (int i = 0; i < 8 && gui.matchRewardCard.card->activeInHierarchy(); ++i) {
    // The loop stops after eight presses, so a card that never closes fails the checks below
    // instead of hanging the test. The longest expected run is four cards.
    ASSERT_TRUE(p.driver->Press(*gui.btCloseReward));
  }
  EXPECT_FALSE(gui.matchRewardCard.card->activeInHierarchy());
  EXPECT_FALSE(gui.matchRewardCard.panelReward->activeInHierarchy());
  EXPECT_TRUE(gui.pnFinPartido->activeInHierarchy());
  const std::vector<RewardCardContent>& cardCount = gui.cardsShown;

  std::vector<RewardType> types;
  // Sums the quantities by type. Reading a type that had no card yields 0, so the purse checks
  // below also prove that nothing was credited without a card. The player card is left out because
  // he is not part of the purse.
  std::map<RewardType, int> shown;
  for (const RewardCardContent& t : cardCount) {
    types.push_back(t.tipo);
    if (t.tipo != RewardType::jugador) shown[t.tipo] += t.shownQuantity;
  }
  const bool won = c.res == Res::Win;
  if (won) {
    // A win pays the same cards for all three kinds, and the player's card comes between the power
    // and the bottles.
    std::vector<RewardType> expected = {RewardType::moneda, RewardType::poder};
    if (c.prizePlayer) expected.push_back(RewardType::jugador);
    expected.push_back(RewardType::botellaazul);
    EXPECT_EQ(types, expected);
    EXPECT_EQ(shown[RewardType::moneda], kRivalCoins);
    EXPECT_EQ(shown[RewardType::poder], kRivalPower);
    EXPECT_EQ(shown[RewardType::botellaazul], kRivalBottles);
    EXPECT_TRUE(gui.pnVictoria->activeInHierarchy());
    EXPECT_EQ(gui.lbTitleFinPartido->key(), "PartidoWin");
  } else {
    ASSERT_EQ(cardCount.size(), 1u);
    if (c.kind == Kind::Skipped) {
      // The draw is read back from the manager, so the test checks whichever band came up instead
      // of depending on the seed. 1 to 60 gives 125 power, 61 to 80 one bottle, and 81 to 100
      // gives 15 coins.
      const int sorteo = manager->partidoSaltadoLoseReward;
      ASSERT_GE(sorteo, 1);
      ASSERT_LE(sorteo, 100);
      if (sorteo <= 60) {
        EXPECT_EQ(shown[RewardType::poder], 125);
      } else if (sorteo <= 80) {
        EXPECT_EQ(shown[RewardType::botellaazul], 1);
      } else {
        EXPECT_EQ(shown[RewardType::moneda], 15);
      }
    } else {
      // Half the rival's power, rounded down: 75.
      EXPECT_EQ(shown[RewardType::poder], kRivalPower / 2);
    }
    EXPECT_TRUE(gui.pnDerrota->activeInHierarchy());
    // A draw shares the defeat panel with a loss; the title key tells them apart.
    EXPECT_EQ(gui.lbTitleFinPartido->key(), c.res == Res::Draw ? "PartidoEmpate" : "PartidoLost");
    EXPECT_TRUE(manager->esEmpateDerrota);
  }

  // Credited exactly what was shown, in memory and in the file.
  const ObjetoPlayerPref after = manager->objetoplayer();
  EXPECT_EQ(after.monedas - antes.monedas, shown[RewardType::moneda]);
  EXPECT_EQ(after.poder - antes.poder, shown[RewardType::poder]);
  EXPECT_EQ(after.botellasazules - antes.botellasazules, shown[RewardType::botellaazul]);
  const ObjetoPlayerPref savedFile = SavedPrefs();
  EXPECT_EQ(savedFile.monedas, after.monedas);
  EXPECT_EQ(savedFile.poder, after.poder);
  EXPECT_EQ(savedFile.botellasazules, after.botellasazules);

  // The career moves on only after a tournament win.
  const bool advances = won && c.kind != Kind::Event;
  // A skipped match that is won moves the career on as well: rival 2 becomes 3. An event win
  // leaves it at 2.
  EXPECT_EQ(manager->idEquipoCPU, advances ? rival.idEquipo + 1 : rival.idEquipo);

  // Leaving: continue (the second tap while the scene loads does nothing).
  const int expectedPrizeId = prizePlayerId;
  gui.GoToMenu();
  gui.prizePlayerText = "1";  // whatever a second tap would read, it hands nothing over
  gui.GoToMenu();
  // GoToMenu was called directly and not through the driver, so no frame has run yet; the scene
  // change needs this step.
  engine->Step(kScreensDt);
  EXPECT_EQ(engine->activeSceneIndex(), 1);
  const bool regalo = won && c.prizePlayer;
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), squadBefore + (regalo ? 1 : 0));
  const Jugador& premiado = manager->RecuperarJugadorPorId(expectedPrizeId);
  // Checked in both directions: without a win, or without a prize, the player must not end up in
  // the user's team.
  EXPECT_EQ(premiado.idEquipo == ID_EQUIPO_JUGADOR, regalo);
  std::set<int> slots;
  for (const Jugador& j : manager->jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) {
      // The insert reports false when the number is already in the set, which means two players
      // share a slot.
      EXPECT_TRUE(slots.insert(j.numerocampo).second) << "slot " << j.numerocampo;
    }
  }
  EXPECT_EQ(manager->partidoSaltado, false);
}

INSTANTIATE_TEST_SUITE_P(All, SettlementTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CaseRow>& i) { return CaseName(i.param); });

// The prize text "nulo" is what sets this rival apart from the table's winning rows. Although the
// score is 3-0, the settlement pays 75 power, shows the defeat panel and leaves the next rival
// unchanged.
TEST_F(Settlement, ReplayOfABeatenTeamGivesTheConsolationAndNoAdvance) {
  Equipo rival = Rival(false);
  rival.premio = "nulo";
  manager->equipoActual = rival;
  manager->idEquipoCPU = rival.idEquipo;
  const int powerBefore = manager->objetoplayer().poder;
  MatchWithScreens p = BuildMatchWithScreens(*engine, TeamWith(ID_EQUIPO_JUGADOR, "U", "color002"),
                                                       OnceDe(ID_EQUIPO_JUGADOR), rival, OnceDe(2), shared);
  p.logic->golesJugador = 3;
  p.logic->golesCPU = 0;
  p.screens.gui->FinalizarPartido();
  p.screens.gui->GetRewards();
  ASSERT_EQ(p.screens.gui->cardsShown.size(), 1u);
  EXPECT_EQ(p.screens.gui->cardsShown[0].tipo, RewardType::poder);
  EXPECT_EQ(p.screens.gui->cardsShown[0].shownQuantity, kRivalPower / 2);
  EXPECT_EQ(manager->objetoplayer().poder, powerBefore + kRivalPower / 2);
  EXPECT_EQ(manager->idEquipoCPU, rival.idEquipo);
  EXPECT_TRUE(p.screens.gui->pnDerrota->activeSelf());
}

TEST_F(Settlement, AFullSquadSendsThePrizePlayerToTheSigningPanel) {
  // Fill the squad to 16 with market players.
  while (manager->CalcularJugadoresEquipoUsuario() < Manager::MAX_SQUAD_PLAYERS) {
    bool comprado = false;
    for (Jugador& j : manager->jugadores) {
      // The prize player is skipped because he must still be without a team when the match ends.
      if (j.idEquipo == kNoTeamId && j.valorEsTitular == "1" && j.idjugador != prizePlayerId) {
        manager->RealizarCompra(j.idjugador, false);
        manager->ActualizarJugadorComprado(j.idjugador);
        comprado = true;
        break;
      }
    }
    // If no market player is left to buy, the count stops growing and the outer loop would never
    // end.
    ASSERT_TRUE(comprado);
  }
  const Equipo rival = Rival(true);
  manager->equipoActual = rival;
  manager->idEquipoCPU = rival.idEquipo;
  MatchWithScreens p = BuildMatchWithScreens(*engine, TeamWith(ID_EQUIPO_JUGADOR, "U", "color002"),
                                                       OnceDe(ID_EQUIPO_JUGADOR), rival, OnceDe(2), shared);
  GUIIngameLogic& gui = *p.screens.gui;
  p.logic->golesJugador = 1;
  p.logic->golesCPU = 0;
  gui.FinalizarPartido();
  gui.GetRewards();
  while (gui.matchRewardCard.card->activeInHierarchy()) {
    ASSERT_TRUE(p.driver->Press(*gui.btCloseReward));
  }
  ui::Widget* continuar = gui.pnVictoria->Find("btVictoriaContinue");
  // Used in the failure message alone: it names the widget found at the button's centre, such as a
  // panel lying over it.
  ui::Widget* tocado = gui.ui().PickAt(continuar->WorldCenter());
  ASSERT_TRUE(p.driver->Press(*continuar)) << (tocado ? tocado->name : std::string("nada")) << " at "
                                            << continuar->WorldCenter().x << "," << continuar->WorldCenter().y << " hud "
                                            << gui.canvasHUD->activeSelf() << " fin " << gui.pnFinPartido->activeSelf()
                                            << " vic " << gui.pnVictoria->activeSelf() << " cartas "
                                            << gui.cardsShown.size();
  // With no room in the squad, continuing stays in the match scene and swaps the end panel for the
  // signing panel. The squad stays at its limit and the prize player still has no team.
  EXPECT_EQ(engine->activeSceneIndex(), 3);
  EXPECT_TRUE(gui.pnFichaje->activeInHierarchy());
  EXPECT_FALSE(gui.pnFinPartido->activeInHierarchy());
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), Manager::MAX_SQUAD_PLAYERS);
  EXPECT_EQ(manager->RecuperarJugadorPorId(prizePlayerId).idEquipo, kNoTeamId);
  ASSERT_TRUE(p.driver->Press("btFichajeMenu"));
  // No extra step is needed here, since the driver's own frames step the engine during the press.
  EXPECT_EQ(engine->activeSceneIndex(), 1);
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

TEST_F(Settlement, OnlineDrawRecordsTheFinishedMatchAndHidesTheRetry) {
  const Equipo rival = Rival(false);
  manager->equipoActual = rival;
  manager->esOnline = true;
  const int powerBefore = manager->objetoplayer().poder;
  MatchWithScreens p = BuildMatchWithScreens(
      *engine, TeamWith(ID_EQUIPO_JUGADOR, "U", "color002"), OnceDe(ID_EQUIPO_JUGADOR), rival, OnceDe(2),
      shared, [](ConfigPartido& c) { c.esOnline = true; });
  GUIIngameLogic& gui = *p.screens.gui;
  // The rival is shown under a made-up online name.
  const std::string nicknameText = gui.lbOpponentDisplayName->text();
  EXPECT_FALSE(nicknameText.empty());
  EXPECT_NE(nicknameText, rival.nombre);
  p.logic->golesJugador = 1;
  p.logic->golesCPU = 1;
  gui.FinalizarPartidoOnline();
  // The settlement fills this record. It stores the goals as text and the rival under the name
  // shown on screen, not his real team name.
  ASSERT_TRUE(manager->partidoOnlineFinalizado.has_value());
  EXPECT_EQ(manager->partidoOnlineFinalizado->golesJugador, "1");
  EXPECT_EQ(manager->partidoOnlineFinalizado->golesRival, "1");
  EXPECT_EQ(manager->partidoOnlineFinalizado->nombreRival, nicknameText);
  EXPECT_FALSE(manager->partidoFinalizadoGuardado);
  EXPECT_FALSE(gui.btDerrotaRepetir->activeSelf());
  // With the retry button hidden, the continue button sits at the middle position.
  EXPECT_EQ(gui.btDerrotaContinue->localPosition.x, 0.0f);
  // The power is already credited here, before GetRewards is called, so showing the cards is not
  // what pays.
  EXPECT_EQ(manager->objetoplayer().poder, powerBefore + kRivalPower / 2);
  gui.GetRewards();
  while (gui.matchRewardCard.card->activeInHierarchy()) ASSERT_TRUE(p.driver->Press(*gui.btCloseReward));
  // The shirt is read from the match and not from rival, because building a match can replace a
  // clashing rival shirt with a contrasting one.
  EXPECT_EQ(gui.spEscudoRivalFinal->spriteName, CrestOf("escudo_online", KitNumber(p.logic->equipoCPU.camiseta)));
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

TEST_F(Settlement, APrizePlayerNeverSharesASlotAfterASaleLeftAGap) {
  // Sell the player in slot 5: fourteen players, and slot 15 (the squad size
  // plus one) is still taken by the last bench player.
  Jugador* vendido = manager->RecuperarJugador(5, false);
  ASSERT_NE(vendido, nullptr);
  // Leaves a hole in the starting slots, so the squad size no longer tells which slot is free.
  manager->BorrarYActualizarJugadorAlVender(vendido->idjugador);
  const int n = manager->CalcularJugadoresEquipoUsuario();
  ASSERT_NE(manager->RecuperarJugador(n + 1, false), nullptr) << "the test needs slot n + 1 taken";
  const Equipo rival = Rival(true);
  manager->equipoActual = rival;
  manager->idEquipoCPU = rival.idEquipo;
  MatchWithScreens p = BuildMatchWithScreens(*engine, TeamWith(ID_EQUIPO_JUGADOR, "U", "color002"),
                                                       OnceDe(ID_EQUIPO_JUGADOR), rival, OnceDe(2), shared);
  p.logic->golesJugador = 2;
  p.logic->golesCPU = 0;
  p.screens.gui->FinalizarPartido();
  // Leaves without opening the cards, so the hand-over is shown to depend on the settlement and on
  // leaving, not on GetRewards.
  p.screens.gui->GoToMenu();
  const Jugador& premiado = manager->RecuperarJugadorPorId(prizePlayerId);
  EXPECT_EQ(premiado.idEquipo, ID_EQUIPO_JUGADOR);
  std::set<int> slots;
  for (const Jugador& j : manager->jugadores) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) {
      EXPECT_TRUE(slots.insert(j.numerocampo).second) << "slot " << j.numerocampo;
    }
  }
  // The gap in slot 5 is free too, but it belongs to the starters, so it must not be chosen.
  EXPECT_GE(premiado.numerocampo, 12) << "a reward player joins the bench";
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

TEST_F(Settlement, ConfigFromTheManagerPlaysTheSquadAgainstTheChosenOpponent) {
  manager->idEquipoCPU = 3;
  manager->equipoActual = Game().Part<GameStore>().store().RecuperarEquipo(3);
  manager->nombreequipo = "Los Nuestros";
  // Registers its own scene 3, because here the sides must come from the manager and not from
  // arguments as in BuildMatchWithScreens.
  engine->RegisterScene(3, "Partido", [](Engine& e) {
    BuildMatchSceneFromManager(e);
    BuildMatchScreens(e);
  });
  engine->LoadScene(3);
  // The first frame ends by activating the scene and the second starts its objects, so the logic
  // is ready only after both.
  engine->RunFrames(2, kScreensDt);
  GameLogic* gl = engine->context().FindPart<GameLogic>();
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->equipoCPU.idEquipo, 3);
  ASSERT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
  JugadorCampo* jc = gl->jugadoresEquipoJugador[4];
  const int id = jc->datos->idjugador;
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).idEquipo, ID_EQUIPO_JUGADOR);
  // Full-time energy reaches the manager's records and the file with the
  // settlement, not before.
  jc->datos->valorenergiaactual = 42;
  gl->ActualizarEnergiaFinPartido();
  // The match works on its own player data, so the new energy must not show in the manager's
  // record yet.
  EXPECT_NE(manager->RecuperarJugadorPorId(id).valorenergiaactual, 42);
  GUIIngameLogic* gui = engine->context().FindPart<GUIIngameLogic>();
  ASSERT_NE(gui, nullptr);
  gui->FinalizarPartido();
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).valorenergiaactual, 42);
  // Read through the store as well, to prove that the settlement saved the energy and did not just
  // change the manager's list.
  EXPECT_EQ(Game().Part<GameStore>().store().RecuperarJugadorporId(id).valorenergiaactual, 42);
  EXPECT_EQ(gui->lbPausaPlayerName->text(), "Los Nuestros");
}

}  // namespace
}  // namespace cancha::test
