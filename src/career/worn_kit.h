#pragma once
// The kit the user's team wears, as colours for the screens that dress our
// players: the player cards and the reward card's prize player. The pitch
// and the clip cards read it from the match's own team record.

#include <string_view>

#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/kit_colours.h"

namespace cancha {

/// The colours of the worn kit (the preference "Equipada").
const KitColours& WornKitColours(const PlayerPrefs& p = Game().prefs());

/// The tint of a body picture of ours: an outfield body ("Gestion_Cuerpo01",
/// "03", "04", drawn with a white shirt) wears the kit's shirt colour; the
/// keeper's ("Gestion_Cuerpo02") keeps his own colours.
Color BodyTint(std::string_view cuerpo, const PlayerPrefs& p = Game().prefs());

}  // namespace cancha
