#pragma once
// The match screens added to a built match scene (scene 3).
//
//   BuildMatchScene(engine, configure);   // the match (match/match_scene.h)
//   BuildMatchScreens(engine);            // this: screens, view, cinematic set
//
// BuildMatchScreens puts one object "GUIIngameLogic" into the current scene
// with the in-match screen (GUIIngameLogic, the MatchUi of the match), its
// scoreboard header, the CPU decision maker (IAController, unless the scene
// has one), the pitch view (MatchView) and the cinematic set (the
// AnimationManager handed to the match controller). It also installs the
// match event machine when the scene did not.
//
// Drawing and input go through the widget kit's canvas: the screen's tree
// (pitch view first) lives in a ui::UiCanvas on that object, so the window
// loop's ui::UiCanvas::DispatchToAll and its ui::UiRenderTarget renderer
// reach it like any other screen. DrawMatchScreen and
// MatchScreenEntry do the same for one caller's own renderer or events.

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/input_event.h"
#include "platform/render/renderer.h"

namespace cancha {

class GameLogic;
class GUIIngameLogic;
class GUIIngameHeaderLogic;
class MatchView;

struct MatchScreens {
  GUIIngameLogic* gui = nullptr;
  GUIIngameHeaderLogic* header = nullptr;
  MatchView* matchView = nullptr;
};

/// Adds the match screens to the match scene being built (see the banner).
/// Call after BuildMatchScene, before the scene's objects start.
MatchScreens BuildMatchScreens(Engine& engine);

/// Draws the match frame part (pitch, players, clip card, widgets); the
/// caller begins and ends the frame. Nothing without match screens.
void DrawMatchScreen(Engine& engine, Renderer& r);
/// Hands one window event to the match screens. False when there are none.
bool MatchScreenEntry(Engine& engine, const InputEvent& e);

}  // namespace cancha
