// Pictures of the match screen through the offscreen SDL renderer: running
// play, the pass panel, a clip card and the end panel. Each must come out as
// a PNG of the asked size. With CANCHA_SCREENSHOT_DIR set the files are kept
// there (the README's pictures); otherwise they go to a scratch folder.

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "picture_folder.h"
#include "match/animation_manager.h"
#include "match/player_controller.h"
#include "screens_fixture.h"
#include "platform/ui/screenshot.h"

namespace cancha::test {
namespace {

class Captures : public ScreensBase {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ScreensBase::SetUp();
  }
  void Capture(const std::string& name) {
    const std::filesystem::path f = folder / (name + ".png");
    const ui::ScreenshotResult res = ui::RenderToPng(gui->ui(), 1280, 720, f, Color::Black());
    ASSERT_TRUE(res.ok) << res.error;
    ASSERT_TRUE(std::filesystem::exists(f));
    EXPECT_GT(std::filesystem::file_size(f), 10000u) << name;
  }
  const PictureFolder folder{"cancha-capturas"};
};

TEST_F(Captures, RunningPlayPassPanelClipCardAndEndPanel) {
  equipoCPU.poder = 151;
  equipoCPU.cantidadPremio = 40;
  equipoCPU.premioBotella = 1;
  BuildInto();
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  ASSERT_TRUE(driver->Press(*gui->btSacar));
  // A clip card while the kick-off plays.
  ASSERT_TRUE(RunUntil(
      [&] {
        return logic->aniManager->clipRunning() && logic->aniManager->card().clip == AnimClip::PaseCorto;
      },
      10.0f));
  Capture("partido_clip");
  // Running play.
  ASSERT_TRUE(RunUntil([&] { return State() == StateIDPartido::E1JugadorCorriendo; }, 20.0f));
  Step(90);
  Capture("partido_juego");
  // The pass panel with a team-mate chosen.
  if (logic->jugadorPosesion() && logic->jugadorPosesion()->isUsers() && Visible(gui->btActions)) {
    ASSERT_TRUE(driver->Press(*gui->btActions));
    ASSERT_TRUE(RunUntil([&] { return Visible(gui->pnAcciones); }, 5.0f));
    ASSERT_TRUE(driver->Press(*gui->btPasarAguantar));
    for (size_t i = 0; i < logic->jugadoresEquipoJugador.size(); ++i) {
      JugadorCampo* jc = logic->jugadoresEquipoJugador[i];
      if (jc != logic->jugadorPosesion() && !jc->isKeeper() && jc->numerocampo() >= 9 &&
          driver->Press(*gui->userMarkers[i])) {
        break;
      }
    }
    Step(12);
    Capture("partido_pase");
  }
  // The end panel after a win (the whistle has put the commentary up).
  gui->ShowPanelComentarista();
  logic->golesJugador = 2;
  logic->golesCPU = 1;
  gui->FinalizarPartido();
  gui->GetRewards();
  Capture("partido_recompensa");
  while (gui->matchRewardCard.card->activeInHierarchy()) ASSERT_TRUE(driver->Press(*gui->btCloseReward));
  Capture("partido_final");
}

}  // namespace
}  // namespace cancha::test
