// The header on team management: its message window and panels take the
// back key before the screen does, and its totals follow a purchase.

#include "team_management_fixture.h"

namespace cancha::test {
namespace {

TEST_F(TeamManagementTest, TheHeadersWindowsTakeTheBackKeyFirst) {
  OpenPanel();
  driver->Advance(2.0f);
  GUIHeaderLogic* h = Header();
  ASSERT_NE(h, nullptr);
  // The message window is opened over the screen, so the first back key must close it and leave
  // scene 2 active.
  h->MostrarVentanaMensaje("compra_realizada");
  driver->Back();
  EXPECT_FALSE(h->windowOpen());
  EXPECT_EQ(engine->activeSceneIndex(), 2) << "the window closed, the screen stayed";

  ASSERT_TRUE(driver->Press("btProfile"));
  ASSERT_TRUE(driver->Press("btEquipacionesPerfil"));
  // The kits were opened from the profile, so the back key unwinds one level at a time: kits, then
  // profile, with the scene unchanged throughout.
  driver->Back();
  EXPECT_FALSE(driver->Visible("PanelEquipaciones"));
  EXPECT_TRUE(driver->Visible("PanelProfile")) << "the kits go back to the profile";
  driver->Back();
  EXPECT_FALSE(driver->Visible("PanelProfile"));
  EXPECT_EQ(engine->activeSceneIndex(), 2);
}

TEST_F(TeamManagementTest, AShopPurchaseShowsOnTheHeaderAndItsCards) {
  OpenPanel();
  driver->Advance(2.0f);
  // Must be a copy: objetoplayer() gives access to the live totals, which the purchase changes.
  const ObjetoPlayerPref before = manager->objetoplayer();
  ASSERT_TRUE(driver->Press("grupoBotellasAzules"));
  ASSERT_TRUE(driver->Press("articulo41"));
  ASSERT_TRUE(driver->Press("btComprar"));
  // The article costs 50 coins and adds one blue bottle; the manager's totals and the header's
  // labels must agree on it.
  EXPECT_EQ(manager->objetoplayer().monedas, before.monedas - 50);
  EXPECT_EQ(driver->Text("lbCoins"), std::to_string(before.monedas - 50));
  EXPECT_EQ(driver->Text("lbBotellasAzules"), std::to_string(before.botellasazules + 1));
  EXPECT_TRUE(driver->Visible("CanvasReward")) << "the screen's own reward card";
}

}  // namespace
}  // namespace cancha::test
