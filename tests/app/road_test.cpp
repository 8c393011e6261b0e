// The road a new player walks, from an empty data folder through the real
// scenes: the first match straight from the Tournaments button, its cards,
// the header (the team named, the daily gift, a shop purchase), the map,
// team management (a purchase, a level-up with its points, a kit
// bought and worn, then seen on the pitch), the next matches to the end of
// the first tournament and its prize, and a restart that keeps every figure.

#include "road_fixture.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "career/audio_manager.h"
#include "management/team_management_scene.h"
#include "match_screens/match_view.h"
#include "platform/audio/audio.h"
#include "platform/core/game_context.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/kit_colours.h"
#include "platform/render/resources.h"
#include "platform/ui/ui_canvas.h"

namespace cancha::test {
namespace {

struct Figures {
  ObjetoPlayerPref totals;
  Estadisticas stats;
  int squad = 0;
  int nextOpponent = 0;
  std::vector<int> unlocked;
  int kit = 0;
  bool operator==(const Figures&) const = default;
};

Figures Read(Manager& m) {
  Figures f;
  f.totals = m.objetoplayer();
  f.stats = m.estadisticas();
  f.squad = m.CalcularJugadoresEquipoUsuario();
  // The next opponent the second tournament's map shows.
  std::vector<Equipo> map = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(2);
  f.nextOpponent = GUIMenuLogic::ComputeFrontier(TeamList(map.begin(), map.end()));
  for (const Torneo& t : m.torneos()) {
    if (t.bloqueado == 0) f.unlocked.push_back(t.idTorneo);
  }
  f.kit = Game().prefs().GetInt(pref::kWornKit);
  return f;
}

// The track on the music channel is a file of half a minute or more, so the
// place it plays for does not hear it repeat every few seconds.
void ExpectLongMusic(const std::string& where) {
  AudioManager* audio = Game().FindPart<AudioManager>();
  ASSERT_NE(audio, nullptr) << where;
  const std::filesystem::path file = AudioService::DefaultSoundsDir() / (audio->audioMusic.clip + ".wav");
  ASSERT_TRUE(std::filesystem::exists(file)) << where << ": " << file;
  const double seconds = static_cast<double>(std::filesystem::file_size(file) - 44) / 2 / 22050;
  EXPECT_GE(seconds, 30.0) << where << ": " << audio->audioMusic.clip;
}

void PrintTo(const Figures& f, std::ostream* os) {
  *os << "coins " << f.totals.monedas << " power " << f.totals.poder << " squad " << f.squad << " next "
      << f.nextOpponent << " kit " << f.kit;
}

TEST_F(Road, AFreshCareerPlaysThroughTheFirstTournamentAndARestartKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "Soccerdatabase.db"));
  const ObjetoPlayerPref start = manager->objetoplayer();
  ExpectLongMusic("main menu");

  // The first press of Tournaments plays the first match at once; powers
  // are read by the match without any other screen having loaded them.
  {
    auto d = MenuDriver();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  }
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  // The match puts on its own music as it starts (played automatically,
  // as PlayMatch below has it, from its first frame).
  Game().prefs().SetInt(pref::kAutomatic, 1);
  for (int i = 0; i < 30 && Game().FindPart<AudioManager>()->audioMusic.clip == AudioManager::AUDIO_MAIN_MENU; ++i) {
    engine->Step(kRoadDt);
  }
  EXPECT_EQ(Game().FindPart<AudioManager>()->audioMusic.clip, AudioManager::AUDIO_ESTADIO);
  ExpectLongMusic("match");
  PlayedMatch first = PlayMatch();
  ASSERT_TRUE(first.ended) << "the first match never reached the menu";
  EXPECT_TRUE(first.message.empty()) << first.message;
  ASSERT_FALSE(first.cards.empty()) << "a settled match shows its cards";
  ExpectMemoryMatchesFile();
  const Estadisticas& s = manager->estadisticas();
  EXPECT_EQ(s.partidosGanados + s.partidosEmpatados + s.partidosPerdidos, 1);
  EXPECT_EQ(s.golesMarcados, first.goalsFor);
  // What the cards showed is what was credited.
  int coins = 0, power = 0;
  for (const RewardToCanvas& c : first.cards) {
    if (c.type == RewardType::moneda) coins += c.rewardQuantity;
    if (c.type == RewardType::poder) power += c.rewardQuantity;
  }
  EXPECT_GE(manager->objetoplayer().monedas, start.monedas + coins);
  EXPECT_EQ(manager->objetoplayer().poder, start.poder + power);

  // Back on the menu: the header shows the totals; a team never named is
  // asked for a name; the daily gift is claimed and something is bought in
  // the shop, all through the header's own buttons.
  {
    auto d = MenuDriver();
    ASSERT_TRUE(d);
    GUIHeaderLogic* h = engine->context().FindPart<GUIHeaderLogic>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(d->Text("lbCoins"), std::to_string(manager->objetoplayer().monedas));
    EXPECT_EQ(d->Text("lbPower"), std::to_string(manager->objetoplayer().poder));
    ASSERT_TRUE(d->Visible("PanelCambiarNombre"));
    EXPECT_EQ(d->Text("lbnombre"), "Kickvale");
    ASSERT_TRUE(d->Press("inputNombre"));
    d->Type("Los Rayos");
    ASSERT_TRUE(d->Press("btConfirmarNombre"));
    EXPECT_FALSE(d->Visible("PanelCambiarNombre"));
    EXPECT_EQ(pref::TeamName(), "Los Rayos");
    EXPECT_EQ(d->Text("lbnombre"), "Los Rayos");

    auto closeCards = [&] {
      for (int i = 0; i < 6 && d->Visible("RewardPanel"); ++i) ASSERT_TRUE(d->Press("btHideReward"));
    };
    const ObjetoPlayerPref t = manager->objetoplayer();
    ASSERT_TRUE(d->Press("btDaily"));
    EXPECT_EQ(d->Text("lbDia"), "Day 1");
    ASSERT_TRUE(d->Press("btRegalarDaily"));
    EXPECT_EQ(manager->objetoplayer().monedas, t.monedas + 35);
    EXPECT_EQ(manager->objetoplayer().poder, t.poder + 30);
    closeCards();
    EXPECT_FALSE(d->Press("btRegalarDaily")) << "claimed: the button takes no press";
    EXPECT_EQ(manager->objetoplayer().monedas, t.monedas + 35);
    ASSERT_TRUE(d->Press("btCerrarDaily"));

    ASSERT_TRUE(d->Press("btTienda"));
    ASSERT_TRUE(d->Press("tab_seccionBotellas"));
    ASSERT_TRUE(d->Press("articulo41"));
    ASSERT_TRUE(d->Press("btComprar"));
    EXPECT_EQ(manager->objetoplayer().monedas, t.monedas + 35 - 50);
    EXPECT_EQ(manager->objetoplayer().botellasazules, t.botellasazules + 1);
    EXPECT_EQ(d->Text("lbBotellasAzules"), std::to_string(t.botellasazules + 1));
    closeCards();
    EXPECT_EQ(h->lastMessageKey(), "compra_realizada");
    ASSERT_TRUE(d->Press(*h->messageWindow->Find("btCerrarMensaje")));
    ASSERT_TRUE(d->Press("btCerrarTienda"));
    ExpectMemoryMatchesFile();
  }

  // Team management: buy a player, level one up and spend his points, buy
  // and wear a kit, all through the screen's own functions.
  ASSERT_NO_FATAL_FAILURE(MenuToManagement());
  ExpectLongMusic("team management");
  GUIGestionLogic* g = Gestion();
  ASSERT_NE(g, nullptr);
  {
    auto d = DriverOn(*g->ui());
    EXPECT_EQ(d->Text("lbCoins"), std::to_string(manager->objetoplayer().monedas));
    EXPECT_EQ(d->Text("lbBotellasAzules"), std::to_string(manager->objetoplayer().botellasazules));
    EXPECT_EQ(d->Text("lbnombre"), "Los Rayos");
  }
  {
    // Enough of both currencies for the purchases below, given the way a
    // rich player would have them.
    ObjetoPlayerPref rich = manager->objetoplayer();
    rich.monedas = 50000;
    rich.poder = 5000;
    ASSERT_TRUE(manager->ChangeTotals(rich).ok);
    const int squad = manager->CalcularJugadoresEquipoUsuario();
    std::vector<Jugador*> market = manager->RecuperarJugadorTorneo(1);
    ASSERT_FALSE(market.empty());
    g->BuyPlayer(market.front()->idjugador, false);
    EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), squad + 1);
    EXPECT_EQ(manager->estadisticas().jugadoresComprados, 1);
    ExpectMemoryMatchesFile();

    auto driver = DriverOn(*g->ui());
    ui::UiDriver& d = *driver;
    engine->RunSeconds(1.0f, kRoadDt);
    // The new player's card, then any advice window.
    CloseWindows(d);
    ASSERT_TRUE(d.Press("7"));
    const int id = manager->RecuperarJugador(7, false)->idjugador;
    const int level = manager->RecuperarJugadorActual(id)->valornivelactual;
    for (int i = 0; i < 40 && !g->NivelSubido; ++i) {
      CloseWindows(d);
      ASSERT_TRUE(d.Hold("btSubirNivel", 120)) << "hold " << i;
    }
    ASSERT_TRUE(g->NivelSubido) << "exp " << manager->RecuperarJugadorActual(id)->valorexperienciaactual << "/"
                                << manager->RecuperarJugadorActual(id)->valorexperienciamaxima << " level " << level
                                << "/" << manager->RecuperarJugadorActual(id)->valornivelmaximo << " power "
                                << manager->objetoplayer().poder << " j " << (g->j ? g->j->idjugador : -1);
    for (int i = 0; i < 5 && g->NivelSubido; ++i) d.Press("btUp_disparo");
    EXPECT_FALSE(g->NivelSubido);
    EXPECT_EQ(Game().Part<GameStore>().store().RecuperarJugadorporId(id).valornivelactual, level + 1);
    ExpectMemoryMatchesFile();

    const int before = manager->objetoplayer().monedas;
    g->comprarEquipacion(kKitPrice, 3);
    EXPECT_EQ(manager->objetoplayer().monedas, before - kKitPrice);
    EXPECT_TRUE(pref::KitOwned(3));
    EXPECT_EQ(Game().prefs().GetInt(pref::kWornKit), 3);
    g->comprarEquipacion(kKitPrice, 1);
    EXPECT_EQ(Game().prefs().GetInt(pref::kWornKit), 1);
    EXPECT_EQ(manager->objetoplayer().monedas, before - kKitPrice) << "wearing an owned kit is free";
    g->comprarEquipacion(kKitPrice, 3);
    EXPECT_EQ(Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR).camiseta, "color003");
    ExpectMemoryMatchesFile();
    engine->RunSeconds(2.0f, kRoadDt);
  }

  // The rest of the first tournament, match after match from the map.
  ASSERT_NO_FATAL_FAILURE(ManagementToMatch());
  {
    // The kit just worn is the one on the pitch, and the rival's stands
    // apart from it.
    engine->RunSeconds(1.0f, kRoadDt);
    GameLogic* gl = engine->context().FindPart<GameLogic>();
    GUIIngameLogic* gui = engine->context().FindPart<GUIIngameLogic>();
    ASSERT_TRUE(gl && gui && gui->matchView);
    EXPECT_EQ(gl->equipoJugador.camiseta, "color003");
    const Color ours = KitColoursOf(3).shirt, theirs = KitColoursOf(gl->equipoCPU.camiseta).shirt;
    EXPECT_GE(ColourDistance(ours, theirs), kMinKitDistance) << gl->equipoCPU.camiseta;
    HeadlessRenderer r;
    r.BeginFrame(Color::Black());
    gui->matchView->DrawPlayers(r);
    const auto discs = std::count_if(r.calls().begin(), r.calls().end(), [&](const DrawCall& c) {
      return c.kind == DrawCall::Kind::Ellipse && c.color == ours;
    });
    EXPECT_EQ(discs, 11);
  }
  int played = 1;
  bool inManagement = false;
  for (int attempt = 0; attempt < 40 && manager->torneos()[1].bloqueado != 0; ++attempt) {
    if (attempt > 0) {
      if (!inManagement) {
        ASSERT_NO_FATAL_FAILURE(MenuToManagement());
      }
      ASSERT_NO_FATAL_FAILURE(ManagementToMatch());
    }
    inManagement = false;
    // The map's match window handed the opponent over: the match, the map
    // and the end screen name the same team of the current tournament.
    EXPECT_EQ(manager->equipoActual.idEquipo, manager->idEquipoCPU);
    EXPECT_EQ(manager->partidoActualDelTorneo.idEquipo, manager->idEquipoCPU);
    EXPECT_EQ(manager->objetoFinPartido.idPartidoActual, manager->idEquipoCPU);
    EXPECT_EQ(manager->equipoActual.idTorneo, manager->actualIdTorneo);
    EXPECT_FALSE(manager->esEvento || manager->esOnline);
    const int opponent = manager->idEquipoCPU;
    const int coinsBefore = manager->objetoplayer().monedas;
    PlayedMatch m = PlayMatch();
    ASSERT_TRUE(m.ended) << "match " << played + 1 << " never reached the menu";
    ++played;
    EXPECT_TRUE(m.message.empty()) << m.message;
    ExpectMemoryMatchesFile();
    if (m.won()) {
      EXPECT_NE(manager->idEquipoCPU, opponent) << "a win moves the career on";
      EXPECT_GT(manager->objetoplayer().monedas, coinsBefore);
      if (manager->torneos()[1].bloqueado == 0) {
        // The win that completes the tournament also pays its prize.
        EXPECT_GE(manager->objetoplayer().monedas, coinsBefore + manager->torneos()[0].premio);
      }
    } else {
      EXPECT_EQ(manager->idEquipoCPU, opponent);
    }
  }
  ASSERT_EQ(manager->torneos()[1].bloqueado, 0) << "the first tournament was not completed in " << played;
  // The win that completed it brings the menu with the prize window.
  {
    GUIHeaderLogic* h = engine->context().FindPart<GUIHeaderLogic>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->windowOpen());
    EXPECT_EQ(h->lastMessageKey(), "VentanaPremioTorneo");
    auto d = MenuDriver();
    EXPECT_EQ(d->Text("lbPremio"), std::to_string(manager->torneos()[0].premio));
  }
  EXPECT_EQ(manager->actualIdTorneo, 2);
  const Estadisticas& e = manager->estadisticas();
  EXPECT_EQ(e.partidosGanados + e.partidosEmpatados + e.partidosPerdidos, played);

  // A restart keeps every figure.
  const Figures before = Read(*manager);
  Stop();
  ASSERT_NO_FATAL_FAILURE(Start(99));
  EXPECT_EQ(Read(*manager), before);
  ExpectMemoryMatchesFile();
}

// What a player sees on the way in is drawn from the art set: the header's
// coin, bolt and bottles on the menu, the bottle of the match's scoreboard.
// Every sprite drawn is either a drawing of the set or a placeholder of a
// sprite the set has no drawing for yet.
TEST_F(Road, TheMenuAndTheMatchDrawTheirCurrencyFromTheArtSet) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto recorder = std::make_shared<HeadlessRenderer>();
  engine->context().Part<ui::UiRenderTarget>().renderer = recorder.get();
  const int hook = engine->AddFrameHook(FramePhase::Late, [recorder] { recorder->BeginFrame(Color::Black()); });
  const auto drawnWithArt = [&](const char* where, std::initializer_list<const char*> names) {
    engine->Step(kRoadDt);
    for (const char* name : names) {
      const DrawCall* c = recorder->FindSprite(name);
      ASSERT_NE(c, nullptr) << where << " draws no " << name;
      EXPECT_TRUE(FindSpriteArt(c->atlas, c->name).has_value()) << where << ": " << name << " is a placeholder";
    }
  };
  drawnWithArt("the menu", {"gui_header_coin", "gui_header_energy", "gui_header_bottle_blue", "gui_header_bottle_red"});
  {
    auto d = MenuDriver();
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  }
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  engine->RunSeconds(1.0f, kRoadDt);
  drawnWithArt("the match", {"icono_botella_azul"});
  engine->RemoveFrameHook(hook);
  engine->context().Part<ui::UiRenderTarget>().renderer = nullptr;
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

// A data folder that turns read-only or full while a match is played: the
// match plays to its end, the player is told the result could not be
// saved, and the career is exactly as before the match.
struct BrokenStore {
  const char* name;
  std::function<void(CargarBBDD&)> breakIt;
};

class RoadWithABrokenStore : public Road, public ::testing::WithParamInterface<BrokenStore> {};

TEST_P(RoadWithABrokenStore, TheMatchEndsWithTheMessageAndNothingHalfDone) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const ObjetoPlayerPref totals = manager->objetoplayer();
  Game().prefs().SetInt(pref::kAutomatic, 1);  // automatic control from the kick-off
  {
    auto d = MenuDriver();
    ASSERT_TRUE(d->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  }
  ASSERT_TRUE(RunUntilScene(Manager::SCENE_PARTIDO));
  engine->RunSeconds(2.0f, kRoadDt);
  GetParam().breakIt(Game().Part<GameStore>().store());
  PlayedMatch m = PlayMatch();
  ASSERT_TRUE(m.ended) << "the match must not stall on a failed write; scene " << engine->activeSceneIndex()
                       << " message '" << m.message << "' score " << m.goalsFor << "-" << m.goalsAgainst << " minute "
                       << (engine->context().FindPart<GameLogic>() ? engine->context().FindPart<GameLogic>()->tiempoPartido : -1)
                       << " time " << engine->clock().unscaledTime;
  EXPECT_EQ(m.message, save_message::MATCH);
  EXPECT_TRUE(m.cards.empty()) << "nothing was credited, so no card shows a credit";
  Game().Part<GameStore>().store().Db().SetWriteHook({});
  Game().Part<GameStore>().store().Db().Exec("PRAGMA query_only = 0");
  EXPECT_EQ(manager->objetoplayer(), totals);
  const Estadisticas& s = manager->estadisticas();
  EXPECT_EQ(s.partidosGanados + s.partidosEmpatados + s.partidosPerdidos, 0);
  ExpectMemoryMatchesFile();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, RoadWithABrokenStore,
    ::testing::Values(BrokenStore{"ReadOnly", [](CargarBBDD& db) { db.Db().Exec("PRAGMA query_only = 1"); }},
                      BrokenStore{"Full",
                                  [](CargarBBDD& db) {
                                    db.Db().SetWriteHook(
                                        [](int) { throw DbError("database or disk is full", 13); });
                                  }}),
    [](const ::testing::TestParamInfo<BrokenStore>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace cancha::test
