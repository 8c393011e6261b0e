// Pictures of team management with the header and its shop open, through
// the offscreen SDL renderer. With CANCHA_SCREENSHOT_DIR set the files are
// kept there; otherwise they go to a scratch folder.

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "team_management_fixture.h"
#include "management/gestion_button.h"
#include "picture_folder.h"
#include "platform/ui/screenshot.h"

namespace cancha::test {
namespace {

TEST_F(TeamManagementTest, PicturesWithTheHeader) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const PictureFolder folder("cancha-gestion");
  OpenPanel();
  driver->Advance(2.0f);
  auto capture = [&](const char* name) {
    const ui::ScreenshotResult r = ui::RenderToPng(*logic->ui(), 1280, 720, folder / (std::string(name) + ".png"));
    ASSERT_TRUE(r.ok) << r.error;
  };
  capture("gestion-header");
  // An outfield player's card, dressed in the worn kit.
  ASSERT_TRUE(driver->Press("10"));
  driver->Advance(0.3f);
  capture("gestion-card");
  ASSERT_TRUE(driver->Press("grupoBotellasAzules"));
  driver->Advance(0.3f);
  EXPECT_TRUE(driver->Visible("PanelTienda"));
  capture("gestion-shop");
  ASSERT_TRUE(driver->Press("articulo41"));
  driver->Advance(0.3f);
  capture("gestion-purchase");
}

TEST_F(TeamManagementTest, PicturesOfTheMarket) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  const PictureFolder folder("cancha-mercado");
  OpenPanel();
  driver->Advance(2.0f);
  auto capture = [&](const char* name) {
    const ui::ScreenshotResult r = ui::RenderToPng(*logic->ui(), 1280, 720, folder / (std::string(name) + ".png"));
    ASSERT_TRUE(r.ok) << r.error;
  };
  ASSERT_TRUE(driver->Press("btMercado"));
  driver->Advance(1.0f);
  EXPECT_TRUE(driver->Visible("PanelMercado"));
  capture("gestion-market");
  // The first player on sale, on the detail card.
  ASSERT_FALSE(logic->market.tiers.empty());
  const int id = logic->market.tiers[0].players.entries[0].button->IdJugador;
  ASSERT_NE(id, 0);
  logic->ShowPlayerDetails(id);
  driver->Advance(0.3f);
  EXPECT_TRUE(driver->Visible("panelMercadoCard"));
  capture("gestion-market-card");
}

}  // namespace
}  // namespace cancha::test
