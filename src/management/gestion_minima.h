#pragma once
// Scene 2 until the full squad screen exists: an honest team-management
// stop between the menu and the match. It lists the user's starters and
// bench with their ratings and energy, and offers Play (the match) and Back
// (the main menu; also the back key).

#include "platform/core/engine.h"

namespace cancha {

void BuildGestionMinima(Engine& engine);

}  // namespace cancha
