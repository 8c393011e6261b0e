/*
 * Assembles the in-match screen on one scene object, joins it to the match controller in both
 * directions, and fills in the parts the match still lacks. Later draw and input calls look the
 * screen up afresh in the engine's context, so they hold no pointer to it.
 */
#include "match_screens/match_screens.h"

#include "match/animation_manager.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/npc_partido.h"
#include "match_screens/gui_ingame_logic.h"
#include "match_screens/match_view.h"

namespace cancha {

MatchScreens BuildMatchScreens(Engine& engine) {
  MatchScreens p;
  GameLogic* logic = engine.context().FindPart<GameLogic>();
  GameObject& obj = engine.CreateObject(GUIIngameLogic::kObjectName);
  p.gui = &obj.AddComponent<GUIIngameLogic>();
  p.gui->logic = logic;
  p.header = &obj.AddComponent<GUIIngameHeaderLogic>();
  p.gui->ConnectHeader(*p.header);
  p.matchView = p.gui->matchView;
  p.matchView->logic = logic;
  // Without a match controller the widgets are still handed back; the steps below write into logic
  // and need it.
  if (!logic) return p;

  logic->SetMatchUi(p.gui);
  if (!logic->iaController) {
    IAController* ia = engine.context().FindPart<IAController>();
    // Added only when neither the match nor the scene already has one.
    if (!ia) ia = &obj.AddComponent<IAController>();
    ia->SetGameLogic(logic);
    logic->iaController = ia;
  }
  if (!logic->makeEventMachine) InstallNPCPartido(*logic);
  // A skipped match goes straight to its end panel: no clips to play.
  if (!logic->config.partidoSaltado && !logic->aniManager) {
    GameObject& set = engine.CreateObject("SetCinematico", &obj);
    set.SetLocalScale({1.0f, 1.0f});
    logic->aniManager = &AnimationManager::CreateCinematicSet(set);
  }
  return p;
}

void DrawMatchScreen(Engine& engine, Renderer& r) {
  if (GUIIngameLogic* g = engine.context().FindPart<GUIIngameLogic>()) g->Draw(r);
}

bool MatchScreenEntry(Engine& engine, const InputEvent& e) {
  GUIIngameLogic* g = engine.context().FindPart<GUIIngameLogic>();
  if (!g) return false;
  g->HandleInput(e);
  return true;
}

}  // namespace cancha
