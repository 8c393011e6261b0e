// A whole match played by a scripted user through the UI driver: the kick-off,
// a pass by choosing a team-mate on the radar, a shot with a special power,
// a tackle, a catch by the keeper, a pause and its resume, and the way out
// through the final button, the reward cards and the end panel.

#include <algorithm>

#include "match/ia_controller.h"
#include "match/player_controller.h"
#include "match_screens/gui_ingame_logic.h"
#include "screens_fixture.h"

namespace cancha::test {
namespace {

class ManualMatch : public ScreensBase {
 protected:
  void SetUp() override {
    ScreensBase::SetUp();
    powers_[7] = Habilidad(7, "fuego", 50, std::string(Habilidad::ATRIBUTO_HABILIDAD_CHUTAR), 10, "chute_fuego");
    SetPowerTable(&powers_);
    for (Jugador& j : userStarters) {
      j.idHabilidad1 = 7;
      if (j.numerocampo != 1) j.valordefensa = 60;
    }
    // A side that attacks well, so the user's defence and keeper get work.
    for (Jugador& j : cpuStarters) {
      j.valordisparo = 700;
      j.valorregate = 650;
      j.valorvelocidad = 600;
    }
  }
  void TearDown() override {
    ScreensBase::TearDown();
    SetPowerTable(nullptr);
  }

  /// Presses the first of `candidatos` the real routing reaches.
  bool PressAny(const std::vector<GUIGameButton*>& candidatos) {
    for (GUIGameButton* b : candidatos) {
      if (driver->Press(*b)) return true;
    }
    return false;
  }

  PowerTable powers_;
};

TEST_F(ManualMatch, ScriptedUserPlaysEveryKindOfDecisionToTheEnd) {
  BuildInto();
  ASSERT_TRUE(logic->controlManual);
  PlayerController& pc = *logic->playerController;

  // Before the kick-off the clock reads 00:00.
  ASSERT_TRUE(RunUntil([&] { return Visible(gui->btSacar); }, 15.0f));
  EXPECT_EQ(screens.header->lbTiempo->text(), "00:00");
  ASSERT_TRUE(driver->Press(*gui->btSacar));

  bool pase = false, chute = false, entrada = false, atrapada = false, pausa = false;
  bool ownTargetClears = false;
  int finalPresses = 0;
  // Read before the last press: continue leaves the scene, and the screen with it.
  bool liquidado = false;
  size_t rewardCards = 0;
  const int kMaxFrames = 60 * 60 * 12;
  for (int f = 0; f < kMaxFrames && engine->activeSceneIndex() == 3; ++f) {
    Step();
    if (engine->activeSceneIndex() != 3) break;
    // ---- pause once the match is running, and check that time stands still.
    if (!pausa && logic->tiempoPartido >= 3 && Visible(gui->btPausa) && !Visible(gui->pnPausa)) {
      ASSERT_TRUE(driver->Press(*gui->btPausa));
      EXPECT_EQ(engine->timeScale(), 0.0f);
      EXPECT_TRUE(Visible(gui->pnPausa));
      const int minute = logic->tiempoPartido;
      const double t = engine->clock().time;
      Step(300);
      EXPECT_EQ(logic->tiempoPartido, minute);
      EXPECT_EQ(engine->clock().time, t);
      ASSERT_TRUE(driver->Press("btHidePausa"));
      EXPECT_EQ(engine->timeScale(), 1.0f);
      EXPECT_FALSE(Visible(gui->pnPausa));
      pausa = true;
      continue;
    }
    // ---- the reward cards and the end panel
    if (gui->matchRewardCard.card && Visible(gui->matchRewardCard.card)) {
      ASSERT_TRUE(driver->Press(*gui->btCloseReward));
      continue;
    }
    if (Visible(gui->pnFinPartido) && (Visible(gui->pnVictoria) || Visible(gui->pnDerrota))) {
      ui::Widget* continuar = Visible(gui->pnVictoria) ? gui->pnVictoria->Find("btVictoriaContinue")
                                                       : gui->btDerrotaContinue;
      liquidado = gui->matchSettled();
      rewardCards = gui->cardsShown.size();
      ASSERT_TRUE(driver->Press(*continuar));
      break;
    }
    // ---- kick-offs and the final whistle
    if (Visible(gui->btSacar)) {
      if (logic->esFinPartido) ++finalPresses;
      driver->Press(*gui->btSacar);
      continue;
    }
    // ---- the user's decisions
    if (Visible(gui->pnPasar) && Visible(gui->campoPasar)) {
      if (!Visible(gui->btSpecialButtons)) {
        // Touching the carrier's own marker first clears the target: the
        // hint stays and there is nothing to confirm.
        if (!ownTargetClears) {
          for (size_t i = 0; i < logic->jugadoresEquipoJugador.size(); ++i) {
            if (logic->jugadoresEquipoJugador[i] == logic->jugadorPosesion() &&
                logic->jugadorPosesion()->numerocampo() != 1 && driver->Press(*gui->userMarkers[i])) {
              Step(10);
              EXPECT_EQ(logic->jugadorObjetivoPase, nullptr);
              EXPECT_TRUE(Visible(gui->lbEtiquetaPasar));
              EXPECT_FALSE(Visible(gui->btSpecialButtons));
              ownTargetClears = true;
            }
          }
        }
        std::vector<GUIGameButton*> teammates;
        for (size_t i = 0; i < logic->jugadoresEquipoJugador.size(); ++i) {
          JugadorCampo* jc = logic->jugadoresEquipoJugador[i];
          if (jc != logic->jugadorPosesion() && !jc->isKeeper()) teammates.push_back(gui->userMarkers[i]);
        }
        ASSERT_TRUE(PressAny(teammates));
        ASSERT_NE(logic->jugadorObjetivoPase, nullptr);
        EXPECT_TRUE(logic->jugadorObjetivoPase->isUsers());
        EXPECT_EQ(logic->jugadorObjetivoPase->sprite, "jugadorSeleccionado");
        Step(12);
        EXPECT_TRUE(Visible(gui->btSpecialButtons));
        continue;
      }
      JugadorCampo* objetivo = logic->jugadorObjetivoPase;
      ASSERT_TRUE(driver->Press(*gui->btPaseNormal));
      ASSERT_TRUE(RunUntil([&] { return State() != StateIDPartido::E2AccionesSinEntrada; }, 5.0f));
      EXPECT_TRUE(State() == StateIDPartido::E3BalonViajandoPase ||
                  State() == StateIDPartido::E5IntencionInterceptarPase ||
                  State() == StateIDPartido::E6PaseExitoso)
          << StateName(State());
      EXPECT_EQ(logic->jugadorObjetivoPase, objetivo);
      pase = true;
      continue;
    }
    if (Visible(gui->pnPasar) && Visible(gui->btSpecialButtons)) {
      // The shot's power choice: no radar, only the confirm buttons.
      ASSERT_TRUE(Visible(gui->btEspecial1));
      ASSERT_TRUE(driver->Press(*gui->btEspecial1));
      ASSERT_TRUE(pc.habilidadUsada.has_value());
      EXPECT_EQ(pc.habilidadUsada->idhabilidad, 7);
      ASSERT_TRUE(RunUntil([&] { return State() != StateIDPartido::E2AccionesSinEntrada; }, 5.0f));
      EXPECT_EQ(State(), StateIDPartido::E4BalonViajandoChutar) << StateName(State());
      chute = true;
      continue;
    }
    if (Visible(gui->pnAcciones) && Visible(gui->accionesPortero)) {
      EXPECT_EQ(gui->modoPanelAcciones, ModoPanelAcciones::PorteroDefendiendo);
      EXPECT_EQ(gui->lbAtrapar->key(), "Atrapar");
      ASSERT_TRUE(driver->Press(*gui->btAtrapar));
      EXPECT_EQ(pc.tipoAccion, TiposAccion::PorteroAtajar);
      atrapada = true;
      continue;
    }
    if (Visible(gui->pnAcciones) && Visible(gui->accionesJugador)) {
      if (gui->modoPanelAcciones == ModoPanelAcciones::EntradaDefensa) {
        EXPECT_FALSE(Visible(gui->btRegatearContinuar));
        EXPECT_EQ(gui->btChutarEntrar->function(), GameButtonFunction::Entrar);
        ASSERT_TRUE(driver->Press(*gui->btChutarEntrar));
        EXPECT_EQ(pc.tipoAccion, TiposAccion::Entrada);
        entrada = true;
        continue;
      }
      ASSERT_EQ(gui->modoPanelAcciones, ModoPanelAcciones::ElegirAccion);
      EXPECT_EQ(gui->btRegatearContinuar->function(), GameButtonFunction::Continuar);
      EXPECT_EQ(gui->energyChutar->text(), "-10");
      if (!pase) {
        ASSERT_TRUE(driver->Press(*gui->btPasarAguantar));
      } else {
        ASSERT_TRUE(driver->Press(*gui->btChutarEntrar));
      }
      continue;
    }
    if (Visible(gui->pnBtAccion) && Visible(gui->btActions) && !logic->isEntrada &&
        State() == StateIDPartido::E1JugadorCorriendo && logic->jugadorPosesion() &&
        logic->jugadorPosesion()->isUsers()) {
      driver->Press(*gui->btActions);
    }
  }
  if (engine->activeSceneIndex() == 3) {
    ADD_FAILURE() << "stuck at minute " << logic->tiempoPartido << " state " << StateName(State())
                  << " wait '" << (npc() ? npc()->currentWait() : std::string("-")) << "' score "
                  << logic->golesJugador << "-" << logic->golesCPU << " esperando " << logic->IsEsperando() << " descanso " << logic->halfTimeRunning()
                  << " clip " << AnimClipName(logic->aniManager->card().clip) << " playing "
                  << logic->aniManager->clipRunning() << " cola " << logic->aniManager->colaAnimaciones.size()
                  << " parte " << logic->numeroParte << " sacar " << Visible(gui->btSacar)
                  << " panel " << Visible(gui->pnAcciones) << Visible(gui->pnPasar) << Visible(gui->pnComentarista);
  }
  EXPECT_TRUE(pausa);
  EXPECT_TRUE(ownTargetClears);
  EXPECT_TRUE(pase);
  EXPECT_TRUE(chute);
  EXPECT_TRUE(entrada);
  EXPECT_TRUE(atrapada);
  EXPECT_GE(finalPresses, 1);
  EXPECT_TRUE(liquidado);
  EXPECT_GE(rewardCards, 1u);
  // Continue leaves for the main menu.
  Step(3);
  EXPECT_EQ(engine->activeSceneIndex(), 1);
}

}  // namespace
}  // namespace cancha::test
