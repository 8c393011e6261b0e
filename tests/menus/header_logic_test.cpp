// The header: the shop's prices, the daily calendar over a fake clock, the
// daily bonus, double presses, the team name and the tournament-prize
// window, on the career operations and on the real main menu.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "career/career_fixture.h"
#include "career/connectivity.h"
#include "career/daily_manager.h"
#include "career/gui_header_logic.h"
#include "menus/menu_fixture.h"
#include "career/pref_keys.h"
#include "career/random_reward.h"
#include "career/shop_items.h"
#include "career/team_name.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

using F = HeaderButtonFunction;

// ------------------------------------------------------------ the shop

struct PriceRow {
  F function;
  int power, blue, red, coins;
  const char* sprite;
};

class ShopPrices : public ManagerTest, public ::testing::WithParamInterface<PriceRow> {};

// Tries the purchase on both sides of the price. For the 60-coin row the player first holds 59 and
// must be refused with nothing changed, then holds 60 and must end at 0 with the goods added.
TEST_P(ShopPrices, ExactCoinsBuyTheItemAndOneCoinShortBuysNothing) {
  const PriceRow& row = GetParam();
  const std::optional<ShopPurchase> a = PurchaseForFunction(row.function);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->poderAumentado, row.power);
  EXPECT_EQ(a->botellasAzules, row.blue);
  EXPECT_EQ(a->botellasRojas, row.red);
  EXPECT_EQ(a->monedasAumentadas, row.coins);
  EXPECT_EQ(a->sprite, row.sprite);
  EXPECT_FALSE(a->regalo);

  // A copy of the totals. Its power and bottles stay as they were at the start, so after both
  // ChangeTotals calls it still serves as the base the bought amounts are added to.
  ObjetoPlayerPref t = manager->objetoplayer();
  t.monedas = row.coins - 1;
  ASSERT_TRUE(manager->ChangeTotals(t).ok);
  const ObjetoPlayerPref shortOne = manager->objetoplayer();
  const OperationResult refused = manager->BuyShopItem(*a);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.saveFailed);
  EXPECT_EQ(refused.message, "CommentMonedas");
  EXPECT_EQ(manager->objetoplayer(), shortOne) << "nothing changes";

  t.monedas = row.coins;
  ASSERT_TRUE(manager->ChangeTotals(t).ok);
  ASSERT_TRUE(manager->BuyShopItem(*a).ok);
  EXPECT_EQ(manager->objetoplayer().monedas, 0);
  EXPECT_EQ(manager->objetoplayer().poder, t.poder + row.power);
  EXPECT_EQ(manager->objetoplayer().botellasazules, t.botellasazules + row.blue);
  EXPECT_EQ(manager->objetoplayer().botellasrojas, t.botellasrojas + row.red);
  ExpectMemoryMatchesFile();
}

// One row per item. Bigger bottle packs cost less apiece: 1 blue bottle is 50 coins, 25 are 750,
// or 30 each. Test names come from the enum's number, since gtest wants unique names made of
// letters, digits and underscores, and the sprite names repeat.
INSTANTIATE_TEST_SUITE_P(
    Items, ShopPrices,
    ::testing::Values(PriceRow{F::ComprarEnergia125, 125, 0, 0, 60, "gui_shop_125_energy"},
                      PriceRow{F::ComprarEnergia500, 500, 0, 0, 400, "gui_shop_500_energy"},
                      PriceRow{F::ComprarEnergia2500, 2500, 0, 0, 1500, "gui_shop_2000_energy"},
                      PriceRow{F::ComprarEnergia5000, 5000, 0, 0, 2900, "gui_shop_5000_energy"},
                      PriceRow{F::ComprarEnergia10000, 10000, 0, 0, 5500, "gui_shop_5000_energy"},
                      PriceRow{F::ComprarEnergia25000, 25000, 0, 0, 12000, "gui_shop_70000_energy"},
                      PriceRow{F::ComprarBotellaRoja1, 0, 0, 1, 300, "gui_shop_bottle_red"},
                      PriceRow{F::ComprarBotellaAzul1, 0, 1, 0, 50, "gui_shop_bottle_blue"},
                      PriceRow{F::ComprarBotellaAzul5, 0, 5, 0, 200, "gui_shop_bottle_blue"},
                      PriceRow{F::ComprarBotellaAzul10, 0, 10, 0, 350, "gui_shop_bottle_blue"},
                      PriceRow{F::ComprarBotellaAzul25, 0, 25, 0, 750, "gui_shop_bottle_blue"}),
    [](const ::testing::TestParamInfo<PriceRow>& p) { return std::to_string(static_cast<int>(p.param.function)); });

// The purchase type and the gift flag decide which way each amount moves. In the CompraBotellas
// record the power figure is the price; in the gift both power and coins are credited.
TEST_F(ManagerTest, AnItemPaidInPowerAndAGiftFollowTheirOwnPrices) {
  ObjetoPlayerPref t = manager->objetoplayer();
  t.poder = 40;
  t.monedas = 10;
  ASSERT_TRUE(manager->ChangeTotals(t).ok);
  // Costs 50 power and 0 coins for one red bottle. With 40 power it is refused under the same
  // message key as a shortage of coins; with exactly 50 it goes through and the 10 coins stay.
  const ShopPurchase inPower{PurchaseType::CompraBotellas, 50, 0, "gui_shop_bottle_red", 0, 1, false};
  EXPECT_EQ(manager->BuyShopItem(inPower).message, "CommentMonedas");
  t.poder = 50;
  ASSERT_TRUE(manager->ChangeTotals(t).ok);
  ASSERT_TRUE(manager->BuyShopItem(inPower).ok);
  EXPECT_EQ(manager->objetoplayer().poder, 0);
  EXPECT_EQ(manager->objetoplayer().monedas, 10);
  EXPECT_EQ(manager->objetoplayer().botellasrojas, t.botellasrojas + 1);
  const ShopPurchase regalo{PurchaseType::CompraMonedas, 30, 35, "gui_shop_daily_gift", 0, 0, true};
  ASSERT_TRUE(manager->BuyShopItem(regalo).ok);
  EXPECT_EQ(manager->objetoplayer().monedas, 45);
  EXPECT_EQ(manager->objetoplayer().poder, 30);
  ExpectMemoryMatchesFile();
}

// ------------------------------------------------- the daily calendar

class DailyCalendar : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // The lambda reads `now` afresh at each call, so a test moves time by changing that one
    // number. Capturing `this` works because `daily` is a member and dies with the fixture.
    daily.clock = [this] { return now; };
  }
  void Visit() { daily.MenuCargado(*manager); }
  /// What a restart forgets: the claims of the run.
  void NewRun() {
    // Both flags live in memory and bar a second claim within one run. The day reached and the
    // moment of the last claim are saved, so they stay, and after a restart they have to hold back
    // an early claim by themselves.
    manager->ofertaObtenida = false;
    manager->ofertaObtenidaReward = false;
  }
  int64_t now = 1'700'000'000;
  DailyManager daily;
};

// Walks one player through claims, restarts and clock changes. Each step builds on the one before,
// because `now` and the saved claim carry over, so a step cannot be moved or dropped without
// recomputing those after it.
TEST_F(DailyCalendar, OneDayPerClaimWhateverTheVisitsAndTheClock) {
  constexpr int64_t kHour = 3600, kDay = DailyManager::SECONDS_PER_DAY;
  struct Step {
    const char* what;
    int64_t advance;
    bool newRun;
    int visits;
    bool due;
    // The day shown: the next one while a reward is due, the one last claimed while it is not.
    int day;
    bool claim;
  };
  // With T the first claim, the waits add up to T + 4 h, then one second under a full day (not
  // due), then exactly one day (due, day 2). Ten days later day 3 is offered, and claimed at T +
  // 11 days. Set back to T + 9 the reward is not due; three days on, at T + 12, a whole day has
  // passed since the claim and day 4 comes.
  const Step steps[] = {
      {"first start, three screens visited", 0, false, 3, true, 1, false},
      {"claim day 1", 0, false, 1, true, 1, true},
      {"the same day again, same run", kHour, false, 2, false, 1, false},
      {"the same day again, after a restart", 3 * kHour, true, 1, false, 1, false},
      {"just under a day after the claim", kDay - 4 * kHour - 1, true, 1, false, 1, false},
      {"the next day, many visits", 1, true, 4, true, 2, false},
      {"claim day 2", 0, false, 1, true, 2, true},
      {"ten days away: the next day, not day 12", 10 * kDay, true, 2, true, 3, false},
      {"claim day 3", 0, false, 1, true, 3, true},
      {"a clock set back two days", -2 * kDay, true, 1, false, 3, false},
      {"back past a day after the claim", 3 * kDay, true, 1, true, 4, false},
  };
  const int coins0 = manager->objetoplayer().monedas;
  int credited = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    now += s.advance;
    if (s.newRun) NewRun();
    for (int v = 0; v < s.visits; ++v) Visit();
    EXPECT_EQ(daily.hayRecompensa, s.due);
    EXPECT_EQ(daily.currentDay, s.day);
    if (s.claim) {
      ASSERT_TRUE(daily.dailyReward);
      credited += daily.dailyReward->rewardMonedas;
      ASSERT_TRUE(manager->ClaimDaily(*daily.dailyReward, now).ok);
      EXPECT_EQ(pref::LastDailyGift(), std::to_string(now)) << "epoch seconds";
      EXPECT_EQ(manager->objetoplayer().idDaily, s.day);
      EXPECT_FALSE(manager->ClaimDaily(*daily.dailyReward, now).ok) << "a second claim in the run";
    }
  }
  EXPECT_EQ(credited, 35 + 42 + 55);
  EXPECT_EQ(manager->objetoplayer().monedas, coins0 + credited);
  ExpectMemoryMatchesFile();
}

TEST_F(DailyCalendar, DayTwentyIsTheLastAndStaysSo) {
  // Day 20 is set both in the database and in the manager's copy in memory, since the two have to
  // agree.
  Game().Part<GameStore>().store().ActualizarPlayerPrefIdDaily(20);
  manager->objetoplayer().idDaily = 20;
  pref::SetLastDailyGift(std::to_string(now - DailyManager::SECONDS_PER_DAY));
  Visit();
  ASSERT_TRUE(daily.hayRecompensa);
  EXPECT_EQ(daily.currentDay, 20);
  EXPECT_EQ(daily.dailyReward->rewardMonedas, 621);
  EXPECT_EQ(daily.dailyReward->rewardPoder, 580);
  // After this claim the saved day is still 20, so a day later the calendar offers day 20 again
  // instead of moving to 21 or back to 1.
  ASSERT_TRUE(manager->ClaimDaily(*daily.dailyReward, now).ok);
  now += DailyManager::SECONDS_PER_DAY;
  NewRun();
  Visit();
  EXPECT_TRUE(daily.hayRecompensa);
  EXPECT_EQ(daily.currentDay, 20);
}

// The claim writes its moment to the preferences and the coins to the database. When the database
// refuses, the moment has to be undone too, or the next visit would find the day already taken and
// the reward would be lost.
TEST_F(DailyCalendar, AClaimThatCannotBeSavedLeavesItDue) {
  Visit();
  BreakWritesTo("playerpref");
  const OperationResult r = manager->ClaimDaily(*daily.dailyReward, now);
  EXPECT_TRUE(r.saveFailed);
  EXPECT_FALSE(Game().prefs().HasKey(pref::kLastDailyGift)) << "the claim moment is put back";
  EXPECT_FALSE(manager->ofertaObtenida);
  Game().Part<GameStore>().store().Db().Exec("DROP TRIGGER cut_playerpref");
  Visit();
  EXPECT_TRUE(daily.hayRecompensa);
  EXPECT_EQ(daily.currentDay, 1);
}

// The bonus has its own once-a-day rule beside the calendar's. A player won this way must join the
// squad without the coin check of a normal purchase.
TEST_F(DailyCalendar, TheBonusIsOncePerDayAndAPlayerWonIsAGift) {
  Visit();
  ASSERT_TRUE(daily.hayRecompensaReward);
  Jugador* entry = MarketEntry();
  ASSERT_NE(entry, nullptr);
  const int id = entry->idjugador;
  const int coins = manager->objetoplayer().monedas;
  const int squad = manager->CalcularJugadoresEquipoUsuario();
  // Far more expensive than the coins held: a purchase would be refused.
  ASSERT_GT(manager->CalcularPrecioJugador(id, false), 0);
  ASSERT_TRUE(manager->ClaimBonus({RewardType::jugador, 1, 0, id}, now).ok);
  EXPECT_EQ(manager->objetoplayer().monedas, coins) << "the player is given, not sold";
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), squad + 1);
  EXPECT_EQ(manager->RecuperarJugadorActual(id)->valorEsTitular, "999") << "the market entry is taken";
  ASSERT_TRUE(manager->randomRewardPlayer);
  EXPECT_FALSE(manager->ClaimBonus({RewardType::moneda, 300}, now).ok) << "once per run";
  Visit();
  EXPECT_FALSE(daily.hayRecompensaReward);
  now += DailyManager::SECONDS_PER_DAY;
  NewRun();
  Visit();
  EXPECT_TRUE(daily.hayRecompensaReward);
  ExpectMemoryMatchesFile();
}

TEST(RandomReward, BandsAndFallbacks) {
  RandomSource rng;
  rng.Seed(3);
  // Bands below 0: every draw of 0 to 100 is epic.
  DrawState nothingFree;
  nothingFree.probComun = -1;
  nothingFree.probRaro = 0;
  // No kit is free and marketPlayers stays empty, so neither epic prize can be given and the draw
  // must fall back to the reserve coins.
  nothingFree.kitFree = [](int) { return false; };
  for (int i = 0; i < 50; ++i) {
    const RandomPrize p = CalcularRandomReward(rng, nothingFree);
    EXPECT_EQ(p.tipo, RewardType::moneda) << "no free kit and no player: coins instead";
    EXPECT_EQ(p.cantidad, RESERVE_COIN_PRIZE);
  }
  DrawState comun;
  // The common band reaches up to 100 and takes in each draw from 0 to 100, which leaves two
  // prizes: 3 blue bottles or 250 power.
  comun.probComun = 100;
  for (int i = 0; i < 50; ++i) {
    const RandomPrize p = CalcularRandomReward(rng, comun);
    EXPECT_TRUE((p.tipo == RewardType::botellaazul && p.cantidad == 3) || (p.tipo == RewardType::poder && p.cantidad == 250));
  }
  DrawState epic;
  epic.probComun = -1;
  epic.probRaro = 0;
  epic.kitFree = [](int n) { return n == 7; };
  epic.marketPlayers = {41};
  bool kit = false, player = false;
  // A hundred draws give both kinds room to appear. Each flag keeps the verdict of the latest draw
  // of its kind and stays false if none came.
  for (int i = 0; i < 100; ++i) {
    const RandomPrize p = CalcularRandomReward(rng, epic);
    if (p.tipo == RewardType::equipacion) kit = p.equipacion == 7;
    if (p.tipo == RewardType::jugador) player = p.idJugador == 41;
  }
  EXPECT_TRUE(kit);
  EXPECT_TRUE(player);
}

// --------------------------------------------------------- team names

TEST(TeamName, Rules) {
  struct Row {
    const char* typed;
    std::optional<std::string> stored;
  };
  // Spaces are trimmed at both ends and runs inside shrink to one. The limit is 16 characters and
  // not bytes: sixteen accented capitals pass although they take 32 bytes in UTF-8, while 17 plain
  // letters fail. Control characters are refused, even a leading tab that trimming could have
  // removed. The last four rows are malformed UTF-8: a stray byte, a sequence cut short, an
  // overlong form and an encoded surrogate. nullopt stands for refused.
  const Row rows[] = {
      {"Los Rayos", "Los Rayos"},
      {"   Los    Rayos  ", "Los Rayos"},
      {"Ñandú FC", "Ñandú FC"},
      {"日本のチーム", "日本のチーム"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁ", "ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁ"},
      {"ABCDEFGHIJKLMNOPQ", std::nullopt},
      {"", std::nullopt},
      {"    ", std::nullopt},
      {"Los\nRayos", std::nullopt},
      {"\tRayos", std::nullopt},
      {"Rayos\x7f", std::nullopt},
      {"Rayos\xff", std::nullopt},
      {"Rayos\xc3", std::nullopt},
      {"\xc0\xaf", std::nullopt},
      {"\xed\xa0\x80", std::nullopt},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(NormaliseTeamName(r.typed), r.stored) << "'" << r.typed << "'";
  }
}

// ------------------------------------------------------ on the menu

class HeaderOnMenu : public MenuTest {
 protected:
  // Hides MenuTest::Arrive. The fake clock has to be in place before the scenes load, so that the
  // first visit to the menu already reads it.
  void Arrive() {
    engine->context().Part<DailyManager>().clock = [this] { return now; };
    MenuTest::Arrive();
    h = engine->context().FindPart<GUIHeaderLogic>();
    ASSERT_NE(h, nullptr);
  }
  ui::Button* Button(const char* name) { return dynamic_cast<ui::Button*>(W(name)); }
  int64_t now = 1'700'000'000;
  // Belongs to the scene; after the menu is loaded again it has to be looked up anew.
  GUIHeaderLogic* h = nullptr;
};

// The default name is for display. Storing it would make it count as a chosen name, and the prompt
// for one would not come later.
TEST_F(HeaderOnMenu, AFirstVisitShowsTheDefaultNameWithoutWritingItOrAsking) {
  Arrive();
  EXPECT_EQ(driver->Text("lbnombre"), "Kickvale");
  EXPECT_FALSE(Game().prefs().HasKey(pref::kTeamName));
  EXPECT_FALSE(driver->Visible("PanelCambiarNombre"));
  EXPECT_EQ(driver->Text("lbCoins"), std::to_string(m->objetoplayer().monedas));
  EXPECT_EQ(driver->Text("lbBotellasRojas"), std::to_string(m->objetoplayer().botellasrojas));
}

TEST_F(HeaderOnMenu, RenamingChecksTheTextAndShowsTheNameEverywhere) {
  Arrive();
  ASSERT_TRUE(driver->Press("btProfile"));
  ASSERT_TRUE(driver->Press("btCambiarNombre"));
  ASSERT_TRUE(driver->Visible("PanelCambiarNombre"));
  h->teamNameInput->SetText("   ");
  ASSERT_TRUE(driver->Press("btConfirmarNombre"));
  EXPECT_TRUE(driver->Visible("lbErrorNombre"));
  EXPECT_FALSE(Game().prefs().HasKey(pref::kTeamName));
  h->teamNameInput->SetText("");
  ASSERT_TRUE(driver->Press("inputNombre"));
  // This text takes the keyboard path instead of SetText, with spaces at both ends that must be
  // gone from the preference, the manager and both labels.
  driver->Type("  Los Rayos ");
  ASSERT_TRUE(driver->Press("btConfirmarNombre"));
  EXPECT_FALSE(driver->Visible("PanelCambiarNombre"));
  EXPECT_EQ(pref::TeamName(), "Los Rayos");
  EXPECT_EQ(m->nombreequipo, "Los Rayos");
  EXPECT_EQ(driver->Text("lbnombre"), "Los Rayos");
  EXPECT_EQ(driver->Text("lbnombreProfile"), "Los Rayos");
}

// Checks that a second press arriving before the next frame pays nothing more, once for the daily
// gift and once for the shop.
TEST_F(HeaderOnMenu, ADoublePressClaimsAndPaysOnce) {
  Arrive();
  const ObjetoPlayerPref before = m->objetoplayer();
  ASSERT_TRUE(driver->Press("btDaily"));
  EXPECT_EQ(driver->Text("lbDia"), "Day 1");
  ui::Button* claim = Button("btRegalarDaily");
  ASSERT_NE(claim, nullptr);
  // The handler is called directly, twice with no frame between. The driver turns away presses on
  // a covered button, so going through it might keep the second one from reaching the handler.
  claim->onClick(*claim);
  claim->onClick(*claim);
  EXPECT_EQ(m->objetoplayer().monedas, before.monedas + 35);
  EXPECT_EQ(m->objetoplayer().poder, before.poder + 30);
  EXPECT_TRUE(driver->Visible("RewardPanel")) << "the gift's cards";
  EXPECT_EQ(menu->rewardsToCanvas.rewardsToCanvas.size(), 2u);
  EXPECT_EQ(driver->Text("lbCoins"), std::to_string(before.monedas + 35));

  // The shop: the purchase window's buy button, pressed twice.
  h->HideDailyRewards();
  menu->rewardsToCanvas.HideRewardCanvas();
  menu->rewardsToCanvas.HideRewardCanvas();
  h->PressButton(F::ShowTienda, static_cast<int>(GUIHeaderLogic::TiendaTarget::botellas));
  driver->Frames(2);
  ASSERT_TRUE(driver->Press("articulo42"));
  ASSERT_TRUE(driver->Visible("btComprar"));
  EXPECT_EQ(driver->Text("lbPrecio"), "200");
  ui::Button* buy = Button("btComprar");
  const int coins = m->objetoplayer().monedas;
  buy->onClick(*buy);
  buy->onClick(*buy);
  EXPECT_EQ(m->objetoplayer().monedas, coins - 200);
  EXPECT_EQ(m->objetoplayer().botellasazules, before.botellasazules + 5);
  EXPECT_EQ(h->lastMessageKey(), "compra_realizada");
}

TEST_F(HeaderOnMenu, TheShopAsksTheConnectionCheckAndIsOpenWithoutOne) {
  Arrive();
  engine->context().Part<ConnectionCheck>().isOnlineNow = [] { return false; };
  ASSERT_TRUE(driver->Press("btTienda"));
  EXPECT_FALSE(driver->Visible("PanelTienda"));
  EXPECT_EQ(h->lastMessageKey(), "check_internet");
  h->HideMessageWindowPanel();
  // An empty function means there is no check to ask, and the shop then opens.
  engine->context().Part<ConnectionCheck>().isOnlineNow = {};
  ASSERT_TRUE(driver->Press("btTienda"));
  EXPECT_TRUE(driver->Visible("PanelTienda"));
  EXPECT_TRUE(m->esTienda);
  driver->Back();
  EXPECT_FALSE(driver->Visible("PanelTienda"));
  EXPECT_FALSE(m->esTienda);
}

TEST_F(HeaderOnMenu, TheMessageWindowShowsEachExtraForItsKeyOnly) {
  Arrive();
  h->MostrarVentanaMensaje("windowloser");
  EXPECT_TRUE(driver->Visible("objLevelUp"));
  // The window is not closed between messages, so each new key must also switch off the extra the
  // last one turned on.
  h->MostrarVentanaMensaje("windowredbottle");
  EXPECT_FALSE(driver->Visible("objLevelUp"));
  EXPECT_TRUE(driver->Visible("objBotellaRoja"));
  h->MostrarVentanaMensaje("no_botellas");
  EXPECT_TRUE(driver->Visible("btTiendaMensaje"));
  EXPECT_FALSE(driver->Visible("objBotellaRoja"));
}

TEST_F(HeaderOnMenu, KitsAreBoughtOnceAndWornFromTheProfile) {
  Arrive();
  ObjetoPlayerPref t = m->objetoplayer();
  t.monedas = GUIHeaderLogic::kKitPrice + 5;
  ASSERT_TRUE(m->ChangeTotals(t).ok);
  ASSERT_TRUE(driver->Press("btProfile"));
  ASSERT_TRUE(driver->Press("btEquipacionesPerfil"));
  ASSERT_TRUE(driver->Press("equipacion9"));
  EXPECT_EQ(m->objetoplayer().monedas, 5);
  EXPECT_EQ(Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR).camiseta, "color009");
  EXPECT_EQ(h->lastMessageKey(), "compra_realizada");
  // The label is kept and asked again further down: it must turn from worn to merely bought when
  // another kit is put on.
  auto* status = dynamic_cast<ui::Label*>(W("equipacion9")->Find("localizacion"));
  EXPECT_EQ(status->key(), "Equipada");
  h->HideMessageWindowPanel();
  ASSERT_TRUE(driver->Press("equipacion10")) << "too few coins: nothing is bought";
  EXPECT_FALSE(pref::KitOwned(10));
  EXPECT_EQ(m->objetoplayer().monedas, 5);
  ASSERT_TRUE(driver->Press("equipacion1"));
  EXPECT_EQ(pref::WornKit(), 1) << "kit 1 is owned from the start and worn for nothing";
  EXPECT_EQ(h->lastMessageKey(), "Equipacion_cambiada");
  EXPECT_EQ(status->key(), "Comprado");
  EXPECT_EQ(m->objetoplayer().monedas, 5);
}

TEST_F(HeaderOnMenu, TheTournamentPrizeWindowFollowsAWinThatOpensATournament) {
  Arrive();
  // The last match of tournament 1 won: tournament 2 is open and the
  // manager points the prize window at tournament 1.
  Unlock(2);
  m->isPartidoGanado = true;
  m->objetoFinPartido.idTorneoActual = 1;
  m->torneoRegalo = 1;
  // With a name stored, the team-name prompt does not open on arrival and get in the way of the
  // prize window.
  pref::SetTeamName("Los Rayos");
  m->CargarEscena(Manager::SCENE_MAIN_MENU);
  ASSERT_GT(RunUntilScene(1), 0);
  engine->RunSeconds(0.6f, kDt);
  Attach();
  // The reload made new screens, so the driver from Attach and this pointer must both be renewed.
  h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(driver->Visible("pnTorneos"));
  ASSERT_TRUE(driver->Visible("VentanaMensaje"));
  EXPECT_EQ(h->lbMessage->key(), "VentanaPremioTorneo");
  EXPECT_TRUE(driver->Visible("premioTorneo"));
  const int prize = m->torneos()[0].premio;
  EXPECT_EQ(driver->Text("lbPremio"), std::to_string(prize));
  // Closing the message is what brings up the prize card. The button is searched inside the
  // message window, so one of the same name elsewhere cannot be hit.
  ASSERT_TRUE(driver->Press(*h->messageWindow->Find("btCerrarMensaje")));
  EXPECT_TRUE(driver->Visible("RewardPanel"));
  EXPECT_EQ(driver->Text("lbRewardQuantity"), "x" + std::to_string(prize));
  ASSERT_TRUE(driver->Press("btHideReward"));
  EXPECT_FALSE(driver->Visible("RewardPanel"));
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

// A window opened over a header panel closes first: on the back key and
// with its own button, while the panel stays; then the panel's turn comes.
TEST_F(HeaderOnMenu, AWindowOverTheShopClosesFirst) {
  Arrive();
  ObjetoPlayerPref rich = m->objetoplayer();
  rich.monedas = 10000;
  ASSERT_TRUE(m->ChangeTotals(rich).ok);
  h->PressButton(F::ShowTienda, static_cast<int>(GUIHeaderLogic::TiendaTarget::botellas));
  driver->Frames(2);
  ASSERT_TRUE(driver->Press("articulo42"));
  ASSERT_TRUE(driver->Visible("btComprar"));
  EXPECT_FALSE(driver->Press("btCerrarTienda")) << "the purchase window covers the shop's close button";
  driver->Back();
  EXPECT_FALSE(h->windowOpen()) << "the back key closes the window first";
  EXPECT_TRUE(driver->Visible("btCerrarTienda")) << "the shop stays";

  ASSERT_TRUE(driver->Press("articulo42"));
  ASSERT_TRUE(driver->Press("btComprar"));
  ASSERT_EQ(h->lastMessageKey(), "compra_realizada");
  // The purchase left a message window over the shop, so this back press takes that window and the
  // next one the shop.
  driver->Back();
  EXPECT_FALSE(h->windowOpen());
  EXPECT_TRUE(driver->Visible("btCerrarTienda")) << "the purchase's message closes alone";
  driver->Back();
  EXPECT_FALSE(driver->Visible("btCerrarTienda")) << "then the shop";
}

}  // namespace
}  // namespace cancha::test
