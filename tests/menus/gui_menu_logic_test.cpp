// The main menu as the player meets it: the game is started from the
// initial scene, arrives at the hub, and every press goes through the real
// routing of the menu's canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/audio_manager.h"
#include "career/team_art.h"
#include "career/gui_header_logic.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_fixture.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"
#include "career/pref_keys.h"
#include "data/sqlite_db.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_fixture.h"
#include "menus/scenes.h"
#include "platform/ui/ui_driver.h"

namespace cancha::test {
namespace {

using Panel = GUIMenuLogic::panelActual;
using F = MenuButton::MenuButtonFunction;

// ------------------------------------------------------------ the frontier

TEST(MenuFrontier, LastOpenBeforeTheFirstClosedOne) {
  // Builds a list from (id, ganado) pairs. The other fields of Equipo keep their defaults, as the
  // frontier is expected to follow from these two.
  auto teamsOf = [](std::vector<std::pair<int, bool>> v) {
    TeamList l;
    for (auto [id, ganado] : v) {
      Equipo e;
      e.idEquipo = id;
      e.ganado = ganado;
      l.push_back(e);
    }
    return l;
  };
  struct Row {
    std::vector<std::pair<int, bool>> teams;
    int frontier;
  } rows[] = {
      {{{10, true}, {11, true}, {12, false}}, 11},
      {{{9, false}, {10, false}}, 8},  // nothing open: the id before the first
      {{{1, false}, {2, false}}, 0},   // ... unless that is 0
      {{{2, true}, {3, true}, {4, true}}, 4},  // all open: the last one
      {{}, 0},
  };
  for (const Row& r : rows) {
    // With 10 and 11 open and 12 closed the result is 11. When the first team is closed it is that
    // id minus one, so 9 gives 8 and 1 gives 0. An empty list gives 0 as well, and the message
    // below avoids reading its first element.
    EXPECT_EQ(GUIMenuLogic::ComputeFrontier(teamsOf(r.teams)), r.frontier)
        << "first id " << (r.teams.empty() ? 0 : r.teams[0].first);
  }
  // Ids below ten get a leading zero, and the tests find map elements by these names.
  EXPECT_EQ(GUIMenuLogic::MapElementName(1), "01");
  EXPECT_EQ(GUIMenuLogic::MapElementName(9), "09");
  EXPECT_EQ(GUIMenuLogic::MapElementName(10), "10");
}

// One career state and the map it should produce. The strings in names, pulsing and locked are
// element names, that is, two-digit team ids.
struct MapRow {
  const char* name;
  int unlockUpTo;               // tournaments 2..n unlocked
  std::vector<int> openTeams;   // `ganado` set in the file
  int map;
  std::vector<std::string> names;
  std::string pulsing;          // "" = none
  std::vector<std::string> locked;
};

class MenuMap : public MenuTest, public ::testing::WithParamInterface<MapRow> {};

// The pulse marks the frontier of the latest unlocked tournament. With 9, 10 and 11 open, "11"
// pulses and "12" onwards are locked. With none open in tournament 2 the frontier is 8, which is
// not on that map, so nothing pulses, yet "09" still takes a press. Tournament 1 has no pulse once
// tournament 2 is unlocked.
TEST_P(MenuMap, FrontierPulsesAndLaterClosedOpponentsAreLocked) {
  const MapRow& row = GetParam();
  Arrive();
  // Tournament 1 needs no unlocking, so a row with unlockUpTo = 1 skips this loop.
  for (int t = 2; t <= row.unlockUpTo; ++t) Unlock(t);
  for (int id : row.openTeams) SetTeam(id, "ganado", 1);
  // Without this mark the press of the tournaments button would start the first match and not open
  // the list.
  pref::MarkFirstMatchLaunched();

  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowTorneos)));
  // The elements of the tournament list are named by plain id, "1" or "2", without the leading
  // zero of the map elements.
  ASSERT_TRUE(driver->Press(std::to_string(row.map)));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelMapa);
  EXPECT_EQ(m->actualIdTorneo, row.map);
  EXPECT_TRUE(driver->Visible("pnMapa"));
  EXPECT_EQ(MapNames(), row.names);

  for (size_t i = 0; i < row.names.size(); ++i) {
    const std::string& n = row.names[i];
    MenuButton* el = MapElement(n);
    ASSERT_NE(el, nullptr) << n;
    const bool pulses = n == row.pulsing;
    EXPECT_EQ(el->IsTweening(), pulses) << n;
    // A map element's children are read by position: 0 is the label, 1 the crest and 2 the marker
    // that goes with the pulse. A change of their order in the menu breaks these checks.
    EXPECT_EQ(el->Child(2)->activeSelf(), pulses) << n << " marker";
    const bool locked = std::find(row.locked.begin(), row.locked.end(), n) != row.locked.end();
    // A locked element must have both flags off, and an open one both on.
    EXPECT_EQ(el->inputEnabled, !locked) << n;
    EXPECT_EQ(el->interactable, !locked) << n;
    auto* crest = dynamic_cast<ui::Sprite*>(el->Child(1));
    ASSERT_NE(crest, nullptr);
    // The lock replaces the crest's sprite, so the comparison has to hold in both directions:
    // locked elements show it and open ones do not.
    EXPECT_EQ(crest->spriteName == GUIMenuLogic::LOCKED_LEVEL_SPRITE, locked) << n;
    auto* lb = dynamic_cast<ui::Label*>(el->Child(0));
    ASSERT_NE(lb, nullptr);
    // The number is the place on the map, not the team id: "09" is the first element of tournament
    // 2 and reads "Match 1".
    EXPECT_EQ(lb->text(), "Match " + std::to_string(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MenuMap,
    ::testing::Values(
        MapRow{"FreshCareer", 1, {}, 1, {"02", "03", "04", "05", "06", "07", "08"}, "02",
               {"03", "04", "05", "06", "07", "08"}},
        MapRow{"TenAndElevenOpenInTheLatest", 2, {9, 10, 11}, 2,
               {"09", "10", "11", "12", "13", "14", "15"}, "11", {"12", "13", "14", "15"}},
        MapRow{"FirstElementIsNeverLocked", 2, {}, 2, {"09", "10", "11", "12", "13", "14", "15"}, "",
               {"10", "11", "12", "13", "14", "15"}},
        MapRow{"EarlierTournamentHasNoPulse", 2, {3, 4, 5, 6, 7, 8, 9}, 1,
               {"02", "03", "04", "05", "06", "07", "08"}, "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, LongMapScrollsTheNextOpponentIntoView) {
  Arrive();
  for (int t = 2; t <= 7; ++t) Unlock(t);
  // Opening 44 to 50 leaves the last of the map's eight elements closed, so the frontier is 50,
  // close to the right end of the path.
  for (int id = 44; id <= 50; ++id) SetTeam(id, "ganado", 1);
  menu->ShowPanelMapa(7, false);
  ASSERT_EQ(MapNames().size(), 8u);
  MenuButton* next = MapElement("50");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsTweening());
  EXPECT_LT(menu->mapScroll->scroll.x, 0.0f) << "the path moved left";
  // Both rectangles are in world coordinates, so the element's left and right edges can be
  // compared with the view's directly. The element must fit in whole, not just touch the view.
  const Rect view = menu->mapScroll->WorldRect();
  const Rect el = next->WorldRect();
  EXPECT_GE(el.x, view.x);
  EXPECT_LE(el.x + el.w, view.x + view.w);
  // The press goes through the canvas routing, which shows that the scrolled element can be
  // reached and not merely that its rectangle is right.
  ASSERT_TRUE(driver->Press("50"));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelVentana);
}

TEST_F(MenuTest, FinishedOnlineMatchesKeepTheFiveNewest) {
  Arrive();
  // Six matches are saved where five fit, so the oldest, "1 0 Rival1", drops out and the rest keep
  // their order with the newest last.
  for (int i = 1; i <= 6; ++i) {
    menu->GuardarPartidosFinalizados(PartidoFinalizado(std::to_string(i), "0", "Rival" + std::to_string(i)));
  }
  const std::vector<std::string> expected{"2 0 Rival2", "3 0 Rival3", "4 0 Rival4", "5 0 Rival5", "6 0 Rival6"};
  EXPECT_EQ(pref::FinishedMatches(), expected);
}

// ------------------------------------------------------- tournament list

TEST_F(MenuTest, TournamentListNamesPulsesTheLatestAndLocksTheRest) {
  Arrive();
  Unlock(2);
  // Needed for the list to open at all, since the first press in a new career goes straight to a
  // match.
  pref::MarkFirstMatchLaunched();
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowTorneos)));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelTorneo);
  EXPECT_FALSE(driver->Visible("pnInicio"));
  EXPECT_EQ(menu->ultimoTorneoActivo, 2);
  // The eight tournaments are split into two grids of four.
  ASSERT_EQ(menu->tournamentGrid1->childCount(), 4u);
  ASSERT_EQ(menu->tournamentGrid2->childCount(), 4u);
  EXPECT_EQ(dynamic_cast<ui::Label*>(W("1")->Child(0))->text(), "Copa Barrio");
  EXPECT_EQ(driver->SpriteName("8"), "gui_tournament_008");

  for (int id = 1; id <= 8; ++id) {
    auto* el = dynamic_cast<MenuButton*>(W(std::to_string(id).c_str()));
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->IsTweening(), id == 2) << id;
    // Here the children are 0 the name, 1 the marker and 2 the lock, an order that differs from
    // the map elements'. With tournament 2 the latest, 1 is plain, 2 pulses and 3 to 8 are locked.
    EXPECT_EQ(el->Child(1)->activeSelf(), id == 2) << id << " marker";
    const bool locked = id > 2;
    EXPECT_EQ(el->inputEnabled, !locked) << id;
    EXPECT_EQ(el->Child(2)->activeSelf(), locked) << id << " lock";
    EXPECT_EQ(el->color == ui::theme::kLocked, locked) << id;
    // The name of a locked tournament stays readable on its grey shape.
    EXPECT_EQ(el->Child(0)->color == ui::theme::kLockedText, locked) << id;
  }
  // A locked tournament takes no press: the list stays.
  driver->Press("5");
  // The result of the press is ignored on purpose, as what counts is that the panel has not
  // changed.
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelTorneo);

  // Built once per scene: reopening does not add elements.
  driver->Back();
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowTorneos)));
  // Four elements and not eight: a second build on reopening would show up here.
  EXPECT_EQ(menu->tournamentGrid1->childCount(), 4u);
}

// ----------------------------------------------------------- match window

struct WindowRow {
  const char* name;
  // Text of the team's premio field. A player id such as "596" offers that player, "0" offers
  // none, and "nulo" means the reward has been collected.
  std::string prize;
  int bottles;
  const char* dificultad;
  bool extraGroup;
  std::string extraSprite;  // spExtra when shown
  bool face;
  std::string extraText;
  bool ticks;
  std::string powerSprite, coinSprite;
};

class MenuWindow : public MenuTest, public ::testing::WithParamInterface<WindowRow> {};

// Team 3 is rewritten in the store before the map is opened, and the window is then compared with
// the row. Amounts are the same in each row, so differences in sprites come from dificultad and
// differences in the extra prize from premio and premiobotellas.
TEST_P(MenuWindow, RewardsAtStake) {
  const WindowRow& row = GetParam();
  Arrive();
  // In a new career "03" is locked, and the press further down would be refused.
  SetTeam(3, "ganado", 1);
  SetTeam(3, "premio", row.prize);
  SetTeam(3, "premiobotellas", row.bottles);
  SetTeam(3, "dificultad", std::string(row.dificultad));
  SetTeam(3, "poder", 40);
  SetTeam(3, "cantidadpremio", 120);
  menu->ShowPanelMapa(1, false);
  ASSERT_TRUE(driver->Press("03"));
  driver->Advance(0.3f);  // the window's opening scale

  EXPECT_EQ(menu->tipoPanel, Panel::esPanelVentana);
  EXPECT_TRUE(driver->Visible("ventanaPartido"));
  EXPECT_EQ(driver->Text("lbTituloVentana"), "Match 2");
  // Read back from the store after the changes, so name, crest and equipoActual are compared with
  // the edited team and not with its initial data.
  const Equipo e = Game().Part<GameStore>().store().RecuperarEquipo(3);
  EXPECT_EQ(driver->Text("lbNombreEquipo"), e.nombre);
  EXPECT_EQ(driver->SpriteName("spEscudo"), CrestOf(e));
  EXPECT_EQ(m->idEquipoCPU, 3);
  EXPECT_EQ(m->objetoFinPartido.idPartidoActual, 3);
  EXPECT_EQ(m->equipoActual, e);
  EXPECT_EQ(m->partidoActualDelTorneo.idEquipo, 3);
  EXPECT_TRUE(m->isPartidoGanado);
  // torneoActual holds the id of the pressed team, 3, although the map shown is that of tournament
  // 1.
  EXPECT_EQ(menu->torneoActual, 3);

  EXPECT_EQ(W("grupoExtra")->activeSelf(), row.extraGroup);
  EXPECT_EQ(W("spCara")->activeSelf(), row.face);
  EXPECT_EQ(W("spCuerpo")->activeSelf(), row.face);
  // The prize is converted to a number only in rows that show a face, because std::stoi throws on
  // "nulo".
  if (row.face) {
    const Jugador* j = m->RecuperarJugadorActual(std::stoi(row.prize));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(driver->SpriteName("spCara"), OurHead(*j));
    EXPECT_EQ(driver->SpriteName("spCuerpo"), OurBody(*j));
  }
  EXPECT_EQ(W("spExtra")->activeSelf(), !row.extraSprite.empty());
  if (!row.extraSprite.empty()) {
    EXPECT_EQ(driver->SpriteName("spExtra"), row.extraSprite);
  }
  // When the group is hidden its label is not checked, as the row has no expected text for it.
  if (row.extraGroup) {
    EXPECT_EQ(driver->Text("lbExtra"), row.extraText);
  }

  const Vec2 power = W("grupoPoder")->localPosition;
  const Vec2 coins = W("grupoMonedas")->localPosition;
  // Without the extra prize the two remaining groups move 88 to the right, power from -26 to 62
  // and coins from 132 to 220, and their height does not change.
  EXPECT_EQ(power.x, row.extraGroup ? -26.0f : 62.0f);
  EXPECT_EQ(coins.x, row.extraGroup ? 132.0f : 220.0f);
  EXPECT_EQ(power.y, -24.0f);
  EXPECT_EQ(coins.y, -24.0f);
  EXPECT_TRUE(driver->Visible("grupoPoder"));
  EXPECT_EQ(driver->Text("lbPoder"), "40");
  EXPECT_EQ(driver->Text("lbMonedas"), "120");
  EXPECT_EQ(driver->SpriteName("spPoder"), row.powerSprite);
  EXPECT_EQ(driver->SpriteName("spMonedas"), row.coinSprite);
  // The three ticks go together, and of these rows only the collected one shows them.
  for (const char* t : {"tickExtra", "tickPoder", "tickMonedas"}) {
    EXPECT_EQ(W(t)->activeSelf(), row.ticks) << t;
  }

  // Closing goes back to the map.
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::HideVentana)));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelMapa);
  EXPECT_FALSE(driver->Visible("pnVentana"));
}

// In the last row the bottles are still 2 but the extra group is hidden: "nulo" takes precedence
// over the bottle count.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuWindow,
    ::testing::Values(
        WindowRow{"PlayerPrize", "596", 0, "dificultadfacil", true, "", true, "NEW", false,
                  "gui_shop_125_energy", "gui_shop_15_coins"},
        WindowRow{"Bottles", "0", 3, "dificultadmedia", true, "gui_shop_bottle_blue", false, "3", false,
                  "gui_shop_500_energy", "gui_shop_1200_coins"},
        WindowRow{"NoExtra", "0", 0, "dificultaddificil", false, "", false, "", false,
                  "gui_shop_5000_energy", "gui_shop_2000_coins"},
        WindowRow{"AlreadyCollected", "nulo", 2, "dificultadfacil", false, "", false, "", true,
                  "gui_shop_125_energy", "gui_shop_15_coins"}),
    [](const auto& p) { return std::string(p.param.name); });

// ------------------------------------------------------------ first play

TEST_F(MenuTest, FirstPressOfTournamentsPlaysTeam2AtOnceAndOnlyOnce) {
  Arrive();
  EXPECT_FALSE(pref::FirstMatchLaunched());
  // The same button that later opens the list starts the match against team 2 here. The stored
  // flag decides which, and the press itself sets it, so this path is taken once.
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowTorneos)));
  EXPECT_TRUE(pref::FirstMatchLaunched());
  EXPECT_EQ(m->idEquipoCPU, 2);
  EXPECT_EQ(m->objetoFinPartido.idPartidoActual, 2);
  EXPECT_TRUE(m->juegaPorPrimeraVez);
  EXPECT_FALSE(m->esOnline);
  EXPECT_EQ(m->equipoActual.idEquipo, 2);
  EXPECT_EQ(m->partidoActualDelTorneo.idEquipo, 2);
  // Tournament 1 has seven opponents, ids 2 to 8.
  EXPECT_EQ(m->partidosDelActualTorneo.size(), 7u);
  ASSERT_GT(RunUntilScene(3), 0) << "straight to the match, no team management";

  // The match is not played. These two flags are set by hand to stand for a return from a first
  // match that was not won, and then the menu scene is loaded.
  m->juegaPorPrimeraVez = false;
  m->isPartidoGanado = false;
  m->CargarEscena(Manager::SCENE_MAIN_MENU);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(0.5f, kDt);
  // The scene has been loaded anew, so the fixture has to attach again before menu and driver are
  // used.
  Attach();
  // Back from the first match with no team name chosen: the header asks
  // for one first; closing it keeps the default.
  EXPECT_TRUE(driver->Visible("PanelCambiarNombre"));
  ASSERT_TRUE(driver->Press("btCerrarNombre"));
  EXPECT_EQ(pref::TeamName(), pref::kDefaultTeamName);
  // The same press as at the start now leads to the list, because the first match is marked as
  // launched.
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowTorneos)));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelTorneo);
  EXPECT_TRUE(driver->Visible("pnTorneos"));
}

// ---------------------------------------------------------- sound switch

TEST_F(MenuTest, SoundSwitchTogglesAndIsAppliedOnTheNextVisit) {
  Arrive();
  AudioManager* audio = Game().FindPart<AudioManager>();
  ASSERT_NE(audio, nullptr);
  // The default of -1 tells a missing key apart from a stored 0, so this shows that the value was
  // really written.
  EXPECT_EQ(prefs->GetInt(pref::kSound, -1), 1) << "first launch stores sound on";
  EXPECT_EQ(driver->SpriteName("btSonido"), GUIMenuLogic::SOUND_ON_SPRITE);

  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::TouchSound)));
  EXPECT_EQ(prefs->GetInt(pref::kSound, -1), 0);
  EXPECT_EQ(driver->SpriteName("btSonido"), GUIMenuLogic::SOUND_OFF_SPRITE);
  EXPECT_EQ(audio->audioMusic.volume, 0.0f);
  EXPECT_EQ(audio->audioFx.volume, 0.0f);
  // The cancel sound is requested even though the press has just muted the game: the volumes
  // silence it, not the lack of a request.
  EXPECT_EQ(audio->requestedSounds.back(), AudioManager::CLIP_CANCELAR);

  // The next visit of the menu starts silent.
  audio->SetVolumes(1, 1);
  m->CargarEscena(Manager::SCENE_MAIN_MENU);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(0.5f, kDt);
  Attach();
  EXPECT_EQ(driver->SpriteName("btSonido"), GUIMenuLogic::SOUND_OFF_SPRITE);
  EXPECT_EQ(audio->audioMusic.volume, 0.0f);

  // The switch starts from the stored 0, so this press turns the sound on again and restores both
  // volumes to 1.
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::TouchSound)));
  EXPECT_EQ(prefs->GetInt(pref::kSound, -1), 1);
  EXPECT_EQ(driver->SpriteName("btSonido"), GUIMenuLogic::SOUND_ON_SPRITE);
  EXPECT_EQ(audio->audioMusic.volume, 1.0f);
  EXPECT_EQ(audio->audioFx.volume, 1.0f);
}

// -------------------------------------------------------------- back key

struct BackRow {
  const char* name;
  // A plain function pointer, so the rows can use only lambdas without captures. What they need
  // comes in as the menu and the driver.
  void (*open)(GUIMenuLogic&, ui::UiDriver&);
  Panel before;
  Panel after;
  const char* visibleAfter;
  const char* hiddenAfter;
};

class MenuBack : public MenuTest, public ::testing::WithParamInterface<BackRow> {};

TEST_P(MenuBack, GoesOnePanelBack) {
  const BackRow& row = GetParam();
  Arrive();
  // The rows that press function 1 expect the tournament list, which opens only once the first
  // match is marked as launched.
  pref::MarkFirstMatchLaunched();
  row.open(*menu, *driver);
  driver->Advance(0.3f);
  // A fatal check, because a back key pressed from the wrong panel would say nothing about the
  // row.
  ASSERT_EQ(menu->tipoPanel, row.before);
  driver->Back();
  EXPECT_EQ(menu->tipoPanel, row.after);
  EXPECT_TRUE(driver->Visible(row.visibleAfter)) << row.visibleAfter;
  EXPECT_FALSE(driver->Visible(row.hiddenAfter)) << row.hiddenAfter;
}

// Each row opens one level more than the target of its back key. HubAsksToQuit opens nothing and
// its panel is the same before and after, so the visible quit button is what proves that the key
// was handled.
INSTANTIATE_TEST_SUITE_P(
    Rows, MenuBack,
    ::testing::Values(
        BackRow{"ListToHub", [](GUIMenuLogic&, ui::UiDriver& d) { d.PressFunction(1); }, Panel::esPanelTorneo,
                Panel::esPanelMenu, "pnInicio", "pnTorneos"},
        BackRow{"MapToList",
                [](GUIMenuLogic&, ui::UiDriver& d) {
                  d.PressFunction(1);
                  d.Press("1");
                },
                Panel::esPanelMapa, Panel::esPanelTorneo, "pnTorneos", "pnMapa"},
        BackRow{"WindowToMap",
                [](GUIMenuLogic&, ui::UiDriver& d) {
                  d.PressFunction(1);
                  d.Press("1");
                  // "02" can be pressed without any preparation, since it is open in a new career.
                  d.Press("02");
                },
                Panel::esPanelVentana, Panel::esPanelMapa, "pnMapa", "pnVentana"},
        BackRow{"CreditsToHub", [](GUIMenuLogic&, ui::UiDriver& d) { d.PressFunction(11); },
                Panel::esCreditos, Panel::esPanelMenu, "pnInicio", "pnCreditos"},
        BackRow{"HubAsksToQuit", [](GUIMenuLogic&, ui::UiDriver&) {}, Panel::esPanelMenu, Panel::esPanelMenu,
                "btSalirHeader", "pnTorneos"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuTest, HubBackKeyAndWeeklyEventUseTheMessageWindow) {
  Arrive();
  // Backspace works as the back key too (read once per frame, as the
  // window reports a held key).
  menu->ui().KeyDown(Key::Backspace);
  driver->Frames(1);
  menu->ui().KeyUp(Key::Backspace);
  // The header's message window serves the hub.
  auto* h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(driver->Visible("VentanaMensaje"));
  // This pointer is kept for the connection message below as well, which appears in the same label
  // with another key.
  ui::Label* lb = h->lbMessage;
  EXPECT_EQ(lb->key(), "salir_juego");
  EXPECT_TRUE(driver->Visible("btSalirHeader"));
  driver->Back();
  EXPECT_FALSE(driver->Visible("VentanaMensaje")) << "a second back closes the message";

  // The header shows the coins and power; the hub's own line stays hidden.
  EXPECT_EQ(driver->Text("lbCoins"), std::to_string(Game().FindPart<Manager>()->objetoplayer().monedas));
  EXPECT_EQ(driver->Text("lbPower"), std::to_string(Game().FindPart<Manager>()->objetoplayer().poder));
  EXPECT_FALSE(driver->Visible("lbTotales"));
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(F::ShowWeeklyEvent)));
  driver->Advance(0.3f);
  // No online service in this run: the event cannot open.
  EXPECT_EQ(lb->key(), "check_internet");
  // The key alone would not show that a sentence was found for it, so the resolved text is checked
  // too.
  EXPECT_NE(lb->text().find("internet"), std::string::npos) << lb->text();
  // The quit button goes with the quit question, and must be gone when the same window shows
  // another message.
  EXPECT_FALSE(driver->Visible("btSalirHeader"));
  EXPECT_EQ(menu->tipoPanel, Panel::esPanelMenu);
  // The close button is looked up inside the message window and pressed as a widget, so a button
  // of the same name elsewhere cannot be hit by mistake.
  ASSERT_TRUE(driver->Press(*h->messageWindow->Find("btCerrarMensaje")));
  EXPECT_FALSE(driver->Visible("VentanaMensaje"));

  // While the shop is open the back key belongs to it.
  m->esTienda = true;
  driver->Back();
  EXPECT_FALSE(driver->Visible("VentanaMensaje"));
  // Cleared again, or the hub would go on ignoring the back key and the quit button pressed below
  // would not appear.
  m->esTienda = false;

  driver->Back();
  driver->Advance(0.3f);
  ASSERT_TRUE(driver->Press("btSalirHeader"));
  // Back only asks the question. The request to quit comes from the button in the message window.
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace cancha::test
