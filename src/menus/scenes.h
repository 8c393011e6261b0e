#pragma once
// Scene builders of the career layer, registered by the app with
// Engine::RegisterScene:
//   BuildInitialScene   scene 0: the game manager, the store, the music
//                       player, the remote manager's object, the loading
//                       panel and the fade overlay, all surviving loads.
//   BuildMainMenuScene  scene 1: the career hub (GUIMenuLogic), with the
//                       tournament list, the maps and the match window.

#include <string>

#include "career/screen_hooks.h"
#include "platform/core/engine.h"

namespace cancha {

/// Object name kept for the remote manager of the online layer.
inline constexpr const char* kRemoteManagerName = "RemoteManager";

void BuildInitialScene(Engine& engine);
class GUIMenuLogic;

/// Returns the menu, for the panels the app adds to it.
GUIMenuLogic& BuildMainMenuScene(Engine& engine);

}  // namespace cancha
