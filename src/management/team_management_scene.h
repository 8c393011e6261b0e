#pragma once
// Scene 2, team management: the squad on a pitch and a bench, the player
// card, level-ups and bottles, the energy countdown, formations, kits, the
// match preview and the ways out. BuildTeamManagementScene is the builder the app
// registers for the scene; it lays the widgets out (our scene data) and ties
// them to GUIGestionLogic, AnimarJugadoresInicial and the header.

#include "platform/core/engine.h"

namespace cancha {

class GUIGestionLogic;

/// Builds the management scene into the current scene of `engine`.
void BuildTeamManagementScene(Engine& engine);

/// The same, returning the screen logic (tests drive it through its canvas).
GUIGestionLogic& BuildTeamManagementScreen(Engine& engine);

/// Price in power of the red-bottle offer shown on the screen.
inline constexpr int RED_BOTTLE_PRICE = 50;
/// Coins of every kit on sale (kit 1 is the one the user starts with).
inline constexpr int kKitPrice = 1000;
inline constexpr int KIT_TILE_COUNT = 13;

}  // namespace cancha
