#pragma once
// The kit the user's team wears, as colours (the preference "Equipada").
// Our players and our crest are dressed in it through team_art.h; the
// pitch and the clip cards read it from the match's own team record.

#include <string_view>

#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/kit_colours.h"

namespace cancha {

/// The colours of the worn kit (the preference "Equipada").
const KitColours& WornKitColours(const PlayerPrefs& p = Game().prefs());

}  // namespace cancha
