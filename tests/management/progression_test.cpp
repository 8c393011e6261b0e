// Player progression: the level-up hold paid with power, attribute points,
// blue and red bottles, the red-bottle offer, and the two-hour countdown.

#include "management/datos_carta.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "management/team_management_fixture.h"

namespace cancha::test {
namespace {

using Progression = TeamManagementTest;

// A player whose bar fills in 30 frames: the speed factor only grows after
// a full second, so a half-second hold costs exactly one power per frame.
constexpr int kExpMax = 30;

// Writes a level 1 player with an empty bar into place 7 and sets the power in stock. The three
// estrellas are the number of points a gained level hands out. It has to run before OpenPanel, so
// the screen opens on these values.
void PrepareLevel(Progression& t, int poder) {
  t.SetPlayer(7, "experienciaactual = 0, experienciamaxima = " + std::to_string(kExpMax) +
                      ", nivelactual = 1, nivelmaximo = 10, estrellas = 3, disparo = 40");
  // This sets the total and does not add to it, so the power left over from an earlier step never
  // mixes into the amount under test.
  t.manager->ActualizarPlayerPrefPoder(poder);
}

TEST_F(Progression, LevelUpWithExactlyEnoughPowerOpensThePointsAndSpendsThem) {
  // 30 frames fill the bar; the level is gained on the next frame, which
  // still asks for one power in stock.
  PrepareLevel(*this, kExpMax + 1);
  OpenPanel();
  ASSERT_TRUE(driver->Press("7"));
  // Slot looks players up by their place in the lineup, while OnDisk wants the player's id, so the
  // id is kept for the later reads of the file.
  const int id = Slot(7)->idjugador;
  // 34 frames: 30 fill the bar, the 31st gains the level, and the last three must change nothing.
  ASSERT_TRUE(driver->Hold("btSubirNivel", kExpMax + 4));
  EXPECT_TRUE(logic->NivelSubido);
  EXPECT_EQ(Slot(7)->valornivelactual, 2);
  // 31 in stock minus 30 for the bar leaves 1. The frame that gains the level needs that last
  // power to be there but does not spend it.
  EXPECT_EQ(manager->objetoplayer().poder, 1);
  EXPECT_TRUE(driver->Visible("PanelSubirNivel"));
  EXPECT_EQ(driver->Text("lbPuntosNivel"), "3");
  // The level and the power paid for it wait for the points: the file
  // never holds a level without them.
  EXPECT_EQ(OnDisk(id).valornivelactual, 1);
  // The file still shows all 31, although memory already says 1. Level and payment have to reach
  // the disk together.
  EXPECT_EQ(TotalsOnDisk().poder, kExpMax + 1);
  // Closed with its points left, holding again gains nothing until they
  // are spent.
  ASSERT_TRUE(driver->Press("btCerrarSubirNivel"));
  // The panel takes a moment to close, so time has to pass before its visibility is checked.
  driver->Advance(1.5f);
  EXPECT_FALSE(driver->Visible("PanelSubirNivel"));
  // The hold itself goes through, as the button can be reached, but the pending points stop it
  // from spending power or adding experience.
  ASSERT_TRUE(driver->Hold("btSubirNivel", 10));
  EXPECT_EQ(manager->objetoplayer().poder, 1);
  EXPECT_EQ(Slot(7)->valornivelactual, 2);
  ASSERT_TRUE(driver->Press("btShowSubirNivel"));

  // Each point is worth 5, so three presses take disparo from 40 to 55. The file is checked after
  // the second press, when memory has already moved on but nothing may have been written.
  ASSERT_TRUE(driver->Press("btUp_disparo"));
  ASSERT_TRUE(driver->Press("btUp_disparo"));
  EXPECT_EQ(OnDisk(id).valordisparo, 40) << "points are written with the last one";
  ASSERT_TRUE(driver->Press("btUp_disparo"));
  EXPECT_FALSE(logic->NivelSubido);
  // The row is read again after the third point, which writes the attribute, the level, the
  // emptied bar and the power in one go.
  const Jugador f = OnDisk(id);
  EXPECT_EQ(f.valordisparo, 55);
  EXPECT_EQ(f.valornivelactual, 2);
  EXPECT_EQ(f.valorexperienciaactual, 0);
  EXPECT_EQ(TotalsOnDisk().poder, 1);
  // Only the agreement between file and memory is checked here, not the rating itself, so a change
  // to the rating formula does not break this line.
  EXPECT_EQ(f.valorglobal, Slot(7)->valorglobal);
  EXPECT_EQ(driver->Text("LabelDisparo"), "55");
  driver->Advance(1.5f);
  EXPECT_FALSE(driver->Visible("PanelSubirNivel"));
}

// The counterpart of the test above with one power less. All 30 go into the bar, and the 31st
// frame finds none in stock, so the bar stays full at 30 of 30 and the level stays at 1.
TEST_F(Progression, OnePowerShortFillsTheBarButGainsNoLevel) {
  PrepareLevel(*this, kExpMax);
  OpenPanel();
  ASSERT_TRUE(driver->Press("7"));
  const int id = Slot(7)->idjugador;
  // Drops the sounds heard so far, so that the cancel sound checked below can only come from the
  // hold.
  ForgetSounds();
  ASSERT_TRUE(driver->Hold("btSubirNivel", kExpMax + 4));
  EXPECT_FALSE(logic->NivelSubido);
  EXPECT_EQ(MessageOpen(), "windowpower");
  EXPECT_TRUE(Sono(AudioManager::CLIP_CANCELAR));
  // The hold's experience and power are written when it stops.
  EXPECT_EQ(OnDisk(id).valornivelactual, 1);
  EXPECT_EQ(OnDisk(id).valorexperienciaactual, kExpMax);
  EXPECT_EQ(TotalsOnDisk().poder, 0);
  EXPECT_EQ(manager->objetoplayer().poder, 0);
}

TEST_F(Progression, HoldingLongerMakesEachPowerWorthMore) {
  SetPlayer(7, "experienciaactual = 0, experienciamaxima = 400, nivelactual = 1, nivelmaximo = 10");
  // 1000 is far more than the 400 the bar could cost at one power per experience point, so the
  // hold cannot end for lack of power.
  manager->ActualizarPlayerPrefPoder(1000);
  OpenPanel();
  ASSERT_TRUE(driver->Press("7"));
  ASSERT_TRUE(driver->Hold("btSubirNivel", 600));
  // Frames remain after the bar fills, yet only one level is gained, because the points of the
  // first are still unspent.
  EXPECT_EQ(Slot(7)->valornivelactual, 2);
  const int spent = 1000 - manager->objetoplayer().poder;
  EXPECT_LT(spent, 400) << "the bar sped up";
  // At 60 frames a second the first second costs one power per frame, so 60 are gone before the
  // speed factor starts to grow. The cost must therefore lie between 60 and 400.
  EXPECT_GT(spent, 60);
}

TEST_F(Progression, MaximumLevelRefusesTheHold) {
  SetPlayer(7, "nivelactual = 10, nivelmaximo = 10");
  OpenPanel();
  ASSERT_TRUE(driver->Press("7"));
  // The stock is read before the hold, so the check below holds whatever amount the fixture starts
  // with.
  const int poder = manager->objetoplayer().poder;
  ASSERT_TRUE(driver->Hold("btSubirNivel", 5));
  EXPECT_EQ(MessageOpen(), "windowlevel");
  EXPECT_EQ(manager->objetoplayer().poder, poder);
}

TEST_F(Progression, AttributePointsStopAt999) {
  PrepareLevel(*this, kExpMax + 1);
  // A second SetPlayer changes only the columns it names. The short bar and the three points from
  // PrepareLevel stay in force.
  SetPlayer(7, "velocidad = 997");
  OpenPanel();
  ASSERT_TRUE(driver->Press("7"));
  ASSERT_TRUE(driver->Hold("btSubirNivel", kExpMax + 4));
  ASSERT_TRUE(logic->NivelSubido);
  // 997 + 5 would be 1002, so the value is cut to 999. The point still counts as spent because the
  // attribute did rise, which takes the total from 3 to 2.
  ASSERT_TRUE(driver->Press("btUp_velocidad"));
  EXPECT_EQ(Slot(7)->valorvelocidad, 999);
  EXPECT_EQ(logic->totalEstrellas, 2);
  ForgetSounds();
  // Now the attribute is already at the limit, so the press is refused with the cancel sound and
  // the two points stay available for other attributes.
  ASSERT_TRUE(driver->Press("btUp_velocidad"));
  EXPECT_EQ(Slot(7)->valorvelocidad, 999);
  EXPECT_EQ(logic->totalEstrellas, 2) << "no point spent on a capped attribute";
  EXPECT_TRUE(Sono(AudioManager::CLIP_CANCELAR));
}

TEST_F(Progression, BlueBottleRestoresOnePlayerAndCostsNothingWhenFull) {
  // Only place 6 is made tired. Place 5 keeps its full energy and serves as the player on whom a
  // bottle would be wasted.
  SetPlayer(6, "energiaactual = 40");
  OpenPanel();
  const int azules = manager->objetoplayer().botellasazules;  // 3 in the shipped file
  ASSERT_TRUE(driver->Press("5"));  // full energy
  ForgetSounds();
  ASSERT_TRUE(driver->Press("btBotellaAzul"));
  EXPECT_TRUE(Sono(AudioManager::CLIP_CANCELAR));
  EXPECT_EQ(TotalsOnDisk().botellasazules, azules);

  ASSERT_TRUE(driver->Press("6"));
  EXPECT_NEAR(driver->Fill("FilledEnergia"), 0.4f, 1e-4f);
  ASSERT_TRUE(driver->Press("btBotellaAzul"));
  // The bottle and the energy are already on disk right after the press, while the bar on screen
  // still has to fill up.
  EXPECT_EQ(TotalsOnDisk().botellasazules, azules - 1);
  EXPECT_EQ(OnDisk(Slot(6)->idjugador).valorenergiaactual, 100);
  EXPECT_EQ(Slot(6)->valorenergiaactual, 100);
  driver->Advance(1.5f);
  EXPECT_FLOAT_EQ(driver->Fill("FilledEnergia"), 1.0f);
  // The small bar on the player's place in the lineup must follow too, not just the one on the
  // card.
  EXPECT_FLOAT_EQ(dynamic_cast<ui::Sprite*>(ChildOfSlot(6, "spEnergia"))->fillAmount, 1.0f);
  // The flag is down again once the filling has ended.
  EXPECT_FALSE(logic->llenandobotella);
}

TEST_F(Progression, NoBlueBottlesShowsThePlusAndTheMessage) {
  // One bottle for two tired players: the first press uses it up and the second finds none.
  manager->ActualizarPlayerPrefBotellaAzul(1);
  SetPlayer(6, "energiaactual = 10");
  SetPlayer(7, "energiaactual = 10");
  OpenPanel();
  // The localised "restore" text again.
  EXPECT_EQ(dynamic_cast<ui::Label*>(driver->Find("lbBotellasAzulesBoton"))->key(), GUIGestionLogic::KEY_WITH_BOTTLES);
  ASSERT_TRUE(driver->Press("6"));
  ASSERT_TRUE(driver->Press("btBotellaAzul"));
  EXPECT_EQ(driver->Text("lbBotellasAzulesBoton"), "+");
  // Lets the first filling run to its end before another player is chosen and the button is
  // pressed again.
  driver->Advance(2.0f);
  ASSERT_TRUE(driver->Press("7"));
  ASSERT_TRUE(driver->Press("btBotellaAzul"));
  EXPECT_EQ(MessageOpen(), "no_botellas");
  EXPECT_EQ(Slot(7)->valorenergiaactual, 10);
}

TEST_F(Progression, RedBottleRefillsTheWholeSquad) {
  // Four tired players are enough for the blue bottle advice to open with the screen. It has to be
  // closed before the button can be pressed.
  for (int n : {2, 5, 9, 13}) SetPlayer(n, "energiaactual = 20");
  OpenPanel();
  EXPECT_EQ(MessageOpen(), "windowbluebottle");
  CloseMessage();
  // The second press below relies on this being the only red bottle.
  ASSERT_EQ(manager->objetoplayer().botellasrojas, 1);
  ASSERT_TRUE(driver->Press("btBotellaRoja"));
  EXPECT_EQ(TotalsOnDisk().botellasrojas, 0);
  for (int n : {2, 5, 9, 13}) EXPECT_EQ(OnDisk(Slot(n)->idjugador).valorenergiaactual, 100) << "slot " << n;
  driver->Advance(1.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<ui::Sprite*>(ChildOfSlot(9, "spEnergia"))->fillAmount, 1.0f);
  ASSERT_TRUE(driver->Press("btBotellaRoja"));
  EXPECT_EQ(MessageOpen(), "no_botellas");
}

TEST_F(Progression, RedBottleOfferNeedsThePriceInPower) {
  struct CaseRow {
    int poder;
    bool buys;
  };
  // The two sides of the limit: one power short buys nothing and leaves everything as it was, the
  // exact price buys one bottle and leaves 0.
  for (CaseRow c : {CaseRow{RED_BOTTLE_PRICE - 1, false}, CaseRow{RED_BOTTLE_PRICE, true}}) {
    SCOPED_TRACE(c.poder);
    manager->ActualizarPlayerPrefPoder(c.poder);
    // Put back to 1 in each round, so the expected 2 or 1 does not depend on the round before.
    manager->ActualizarPlayerPrefBotellaRoja(1);
    OpenPanel();
    ASSERT_TRUE(driver->Press("btComprarBotellaRoja"));
    EXPECT_EQ(TotalsOnDisk().botellasrojas, c.buys ? 2 : 1);
    EXPECT_EQ(TotalsOnDisk().poder, c.buys ? 0 : c.poder);
    EXPECT_EQ(driver->Text("lbPower"), std::to_string(c.buys ? 0 : c.poder));
    // Back to the menu, scene 1, so that the next round opens the screen afresh with its own
    // totals.
    driver->Back();
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  }
}

TEST_F(Progression, ACutOffBottleWriteChargesNoPower) {
  manager->ActualizarPlayerPrefPoder(RED_BOTTLE_PRICE);
  // This has to come before the trigger below is created, as from then on an update of this column
  // is aborted.
  manager->ActualizarPlayerPrefBotellaRoja(1);
  OpenPanel();
  // The power is written first; the bottle that follows cannot be.
  Game().Part<GameStore>().store().Db().Exec(
      "CREATE TRIGGER corte BEFORE UPDATE OF botellasrojas ON playerpref "
      "BEGIN SELECT RAISE(ABORT, 'cut off'); END;");
  // The capture must be in place before the press, or the database error would be logged without
  // being seen here.
  LogCapture log;
  ASSERT_TRUE(driver->Press("btComprarBotellaRoja"));
  // The power had already been written when the bottle failed, so the old amount on disk shows
  // that both writes are undone together. Memory and the label must agree with it.
  EXPECT_EQ(TotalsOnDisk().poder, RED_BOTTLE_PRICE);
  EXPECT_EQ(TotalsOnDisk().botellasrojas, 1);
  EXPECT_EQ(manager->objetoplayer().poder, RED_BOTTLE_PRICE);
  EXPECT_EQ(manager->objetoplayer().botellasrojas, 1);
  EXPECT_EQ(driver->Text("lbPower"), std::to_string(RED_BOTTLE_PRICE));
  EXPECT_TRUE(log.Contains("cut off"));
}

TEST(EnergyCountdownTest, TimeSinceTheSaveCountsWholeDaysAndNeverRunsBackwards) {
  // Ten o'clock on day 0, as seconds since the epoch. The older form "10:0:0" in the table names
  // the same moment.
  const std::int64_t tenSeconds = TeamManagementTest::MomentAt(0, 10 * 3600);
  const std::string tenEpoch = std::to_string(tenSeconds);
  struct CaseRow {
    const char* nombre;
    std::string saved;
    std::int64_t now;
    std::int64_t seconds;
  };
  // For "23:50:0" read at 00:10 on day 1, today's 23:50 is still ahead, so yesterday's counts: 10
  // minutes to midnight plus 10 after it, 20 in all. A saved text must be readable as a whole:
  // with an "x" behind the number the answer is 0, not 60.
  const CaseRow cases[] = {
      {"same moment", tenEpoch, tenSeconds, 0},
      {"half an hour", tenEpoch, tenSeconds + 1800, 1800},
      {"23 hours", tenEpoch, tenSeconds + 23 * 3600, 23 * 3600},
      {"three days", tenEpoch, tenSeconds + 3 * 86400 + 5, 3 * 86400 + 5},
      {"clock set back", tenEpoch, tenSeconds - 3600, 0},
      // The older time-of-day form: its last occurrence at or before now.
      {"old form, same day", "10:0:0", tenSeconds + 1800, 1800},
      {"old form, past midnight", "23:50:0", TeamManagementTest::MomentAt(1, 10 * 60), 20 * 60},
      {"old form, padded", "09:05:03", TeamManagementTest::MomentAt(0, 9 * 3600 + 5 * 60 + 13), 10},
      {"unreadable", "ayer", tenSeconds, 0},
      {"empty", "", tenSeconds, 0},
      {"epoch with junk", tenEpoch + "x", tenSeconds + 60, 0},
  };
  for (const CaseRow& c : cases) {
    EXPECT_EQ(GUIGestionLogic::SecondsSinceSave(c.saved, c.now), c.seconds) << c.nombre;
  }
}

TEST_F(Progression, CountdownKeepsRunningWhileTheScreenIsClosed) {
  struct CaseRow {
    const char* nombre;
    const char* timeLeftText;
    std::string saved;
    std::int64_t now;
    // What the countdown must show after opening. When the time ran out while the screen was
    // closed, this is the full two hours again, 7200.
    float seconds;
    bool refills;
  };
  const std::int64_t tenSeconds = MomentAt(0, 10 * 3600);
  const std::string tenEpoch = std::to_string(tenSeconds);
  // Time left minus time away: 3600 - 1800 leaves 1800, and across midnight 3600 - 1200 leaves
  // 2400. With 3601 seconds away nothing is left, so the squad is refilled and the countdown
  // starts over. A clock set back counts as no time away, so all 3600 remain.
  const CaseRow cases[] = {
      {"half an hour", "01:00:00", tenEpoch, tenSeconds + 30 * 60, 30 * 60, false},
      {"just past the end", "01:00:00", tenEpoch, tenSeconds + 3600 + 1, 7200, true},
      // 23 hours away: the time of day alone would say one hour less than
      // the countdown had left.
      {"23 hours", "01:00:00", tenEpoch, tenSeconds + 23 * 3600, 7200, true},
      {"whole days", "01:59:00", tenEpoch, tenSeconds + 3 * 86400, 7200, true},
      {"clock set back", "01:00:00", tenEpoch, tenSeconds - 2 * 3600, 3600, false},
      {"old form", "01:00:00", "10:0:0", tenSeconds + 30 * 60, 30 * 60, false},
      {"old form past its end", "01:00:00", "10:0:0", tenSeconds + 3600 + 1, 7200, true},
      {"old form across midnight", "01:00:00", "23:50:0", MomentAt(1, 10 * 60), 40 * 60, false},
  };
  for (const CaseRow& c : cases) {
    SCOPED_TRACE(c.nombre);
    // Tired again in each round, since a round that refills leaves this player at 100.
    SetPlayer(3, "energiaactual = 10");
    pref::SetTimeLeft(c.timeLeftText);
    pref::SetLastSavedTime(c.saved);
    // Both saved values and the clock have to be set before OpenPanel, which works out the
    // remaining time from them. Leaving the screen saves the countdown again, so each round
    // overwrites them.
    clockNow = c.now;
    OpenPanel();
    // The half second of tolerance covers the frames that run while the screen opens.
    EXPECT_NEAR(logic->timeLeft, c.seconds, 0.5f);
    EXPECT_EQ(driver->Text("lbCuentaAtrasEnergia"), GUIGestionLogic::FormatearTiempoRestante(logic->timeLeft));
    EXPECT_EQ(OnDisk(Slot(3)->idjugador).valorenergiaactual, c.refills ? 100 : 10);
    driver->Back();
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  }
}

TEST_F(Progression, CountdownIsSavedOnLeavingAndReadBackAfterARestart) {
  // With nothing saved, opening starts a full two hours and stores them at once.
  Game().prefs().DeleteKey(pref::kTimeLeft);
  clockNow = MomentAt(0, 9 * 3600 + 5 * 60 + 3);
  OpenPanel();
  EXPECT_EQ(Game().prefs().GetString(pref::kTimeLeft), "02:00:00");
  EXPECT_EQ(Game().prefs().GetString(pref::kLastSavedTime), std::to_string(clockNow));
  // Frames and the clock are moved separately here: Advance runs the countdown down, clockNow
  // gives the moment that is saved. Both must move by the same ten seconds to stay consistent.
  driver->Advance(10.0f);
  clockNow += 10;
  engine->SetApplicationPaused(true);
  EXPECT_EQ(Game().prefs().GetString(pref::kTimeLeft), "01:59:50");
  engine->SetApplicationPaused(false);
  ASSERT_TRUE(driver->Press("btMenu"));
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  const std::string saved = Game().prefs().GetString(pref::kTimeLeft);

  // A new run: a fresh prefs object reads the same file, 20 minutes later.
  prefs = std::make_unique<PlayerPrefs>(dir.path() / "prefs.json");
  // The assignment above destroyed the old object, so the context has to be given the new one
  // before anything reads a preference.
  Game().Use<PlayerPrefs>(prefs.get());
  EXPECT_EQ(Game().prefs().GetString(pref::kTimeLeft), saved);
  clockNow += 20 * 60;
  OpenPanel();
  // About 01:59:50 minus 20 minutes is 01:39:50. Comparing only hours and minutes leaves room for
  // the few seconds spent changing scenes.
  EXPECT_EQ(driver->Text("lbCuentaAtrasEnergia").substr(0, 5), "01:39");
}

TEST_F(Progression, CountdownRunningOutRefillsTheSquad) {
  SetPlayer(4, "energiaactual = 5");
  pref::SetTimeLeft("00:00:03");
  clockNow = MomentAt(0, 10 * 3600);
  // Saved at the very moment the screen opens, so no time is taken off and the three seconds run
  // out while it is open.
  pref::SetLastSavedTime(std::to_string(clockNow));
  OpenPanel();
  EXPECT_EQ(Slot(4)->valorenergiaactual, 5);
  driver->Advance(4.0f);
  EXPECT_EQ(OnDisk(Slot(4)->idjugador).valorenergiaactual, 100);
  // After the refill the countdown has started again from two hours and has already lost its first
  // second.
  EXPECT_EQ(driver->Text("lbCuentaAtrasEnergia").substr(0, 5), "01:59");
}

}  // namespace
}  // namespace cancha::test
