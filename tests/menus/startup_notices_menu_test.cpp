// What start-up found reaches the player in the main menu's message window,
// one notice after the other, in the window's language.

#include <gtest/gtest.h>

#include <fstream>

#include "career/startup_notices.h"
#include "menus/menu_fixture.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {

class MenuNoticesTest : public test::MenuTest {};

TEST_F(MenuNoticesTest, ADamagedSavedGameIsToldOnArrivalNamingTheFileItWasKeptAs) {
  std::ofstream(WorkingDb(), std::ios::binary) << "scribbled over";
  Arrive();
  ASSERT_TRUE(menu->messageOpen());
  const std::string text = driver->Text("lbMensaje");
  const std::string aparte = WorkingDb().string() + ".broken-1";
  EXPECT_NE(text.find(aparte), std::string::npos) << text;
  EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
  // The career is the fresh one the notice speaks of.
  EXPECT_EQ(m->objetoplayer().monedas, Game().Part<GameStore>().store().RecuperarDatosGuardados()->monedas);
  EXPECT_TRUE(driver->Press("btCerrarMensaje"));
  EXPECT_FALSE(menu->messageOpen());
}

TEST_F(MenuNoticesTest, NoticesQueuedBeforeStartOpenOneAfterTheOther) {
  PendingNotices& queue = engine->context().Part<PendingNotices>();
  queue.AddNotice({std::string(CargarBBDD::kNoticeDbRecovered), {"/d/Soccerdatabase.db.broken-2"}, "", false});
  queue.AddNotice({std::string(kPrefsRecoveredNotice), {"/d/prefs.json.broken-1"}, "", false});
  queue.AddNotice({std::string(kPrefsRecoveredNotice), {"/d/prefs.json.broken-1"}, "", false});  // the same: once
  Arrive();
  ASSERT_TRUE(menu->messageOpen());
  EXPECT_NE(driver->Text("lbMensaje").find("Soccerdatabase.db.broken-2"), std::string::npos);
  ASSERT_TRUE(driver->Press("btCerrarMensaje"));
  engine->RunFrames(2, test::kDt);
  ASSERT_TRUE(menu->messageOpen());
  EXPECT_NE(driver->Text("lbMensaje").find("prefs.json.broken-1"), std::string::npos);
  ASSERT_TRUE(driver->Press("btCerrarMensaje"));
  engine->RunFrames(2, test::kDt);
  EXPECT_FALSE(menu->messageOpen());
  // Coming back to the menu later says nothing again.
  EXPECT_TRUE(queue.queue.empty());
}

TEST_F(MenuNoticesTest, AQuietStartOpensNoWindow) {
  Arrive();
  EXPECT_FALSE(menu->messageOpen());
}

}  // namespace
}  // namespace cancha
