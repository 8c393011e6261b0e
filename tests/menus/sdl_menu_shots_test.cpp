// Pictures of the main menu's panels through the offscreen SDL renderer.
// Each must come out as a PNG of the asked size. With CANCHA_SCREENSHOT_DIR
// set the files are kept there; otherwise they go to a scratch folder.

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "picture_folder.h"
#include "career/gui_header_logic.h"
#include "menus/menu_fixture.h"
#include "career/pref_keys.h"
#include "menus/menu_fixture.h"
#include "platform/ui/screenshot.h"

namespace cancha::test {
namespace {

class MenuShots : public MenuTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    MenuTest::SetUp();
  }
  void Capture(const std::string& name) {
    const std::filesystem::path f = folder / (name + ".png");
    const ui::ScreenshotResult res = ui::RenderToPng(menu->ui(), 1280, 720, f);
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_TRUE(std::filesystem::exists(f));
  }
  const PictureFolder folder{"cancha-menu"};
};

TEST_F(MenuShots, EveryPanel) {
  Arrive();
  Unlock(2);
  SetTeam(3, "ganado", 1);
  SetTeam(4, "ganado", 1);
  pref::MarkFirstMatchLaunched();
  Capture("menu-hub");
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowTorneos)));
  driver->Advance(0.5f);
  Capture("menu-tournaments");
  ASSERT_TRUE(driver->Press("1"));
  driver->Advance(0.5f);
  Capture("menu-map");
  ASSERT_TRUE(driver->Press("02"));
  driver->Advance(0.5f);
  Capture("menu-window");
  driver->Back();
  driver->Back();
  driver->Back();
  ASSERT_TRUE(driver->PressFunction(static_cast<int>(MenuButton::MenuButtonFunction::ShowCredits)));
  driver->Advance(4.0f);  // the card has slid in and the names have rolled up
  Capture("menu-credits");
  driver->Back();
  driver->Back();
  driver->Advance(0.5f);
  Capture("menu-quit");
}

TEST_F(MenuShots, TheHeadersPanels) {
  Arrive();
  auto* h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  h->ShowPanelCambiarNombre();
  driver->Type("Los Ray");
  Capture("header-name");
  h->HidePanelCambiarNombre();
  ASSERT_TRUE(driver->Press("btDaily"));
  ASSERT_TRUE(driver->Press("btRegalarDaily"));
  Capture("header-daily-card");
  menu->rewardsToCanvas.HideRewardCanvas();
  menu->rewardsToCanvas.HideRewardCanvas();
  Capture("header-daily-claimed");
  h->HideDailyRewards();
  h->PressButton(HeaderButtonFunction::ShowTienda, static_cast<int>(GUIHeaderLogic::TiendaTarget::ofertaDiaria));
  Capture("header-shop-daily");
  ASSERT_TRUE(driver->Press("tab_seccionEnergia"));
  Capture("header-shop-power");
  ASSERT_TRUE(driver->Press("articulo26"));
  Capture("header-purchase");
}

}  // namespace
}  // namespace cancha::test
