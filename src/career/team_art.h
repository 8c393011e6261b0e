#pragma once
// How a team is drawn: its footballers dressed from their own data (skin,
// face, number, the keeper's look) in the kit the team wears, and its crest
// in that kit's colours. Our team wears the kit the user has put on; a rival
// wears its own. Every screen that shows a player or a crest asks here, so
// the same player and the same team look alike everywhere.

#include <string>
#include <string_view>

#include "data/records.h"
#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/composed_art.h"
#include "platform/render/kit_colours.h"

namespace cancha {

/// The look of `j` in kit `kit`: his skin (`valorPiel`), his face number
/// (`valorfoto`), his slot as the shirt number, the keeper's look for a GK.
FootballerLook LookOf(const Jugador& j, int kit);
/// The same in the kit our team wears.
FootballerLook OurLookOf(const Jugador& j, const PlayerPrefs& p = Game().prefs());

/// The sprite (atlas kFootballerAtlas) of one part of a look.
inline std::string FootballerOf(const FootballerLook& look, FootballerPart part) {
  return FootballerSprite(look, part);
}

/// The head and the body of one of ours (atlas kFootballerAtlas).
inline std::string OurHead(const Jugador& j) { return FootballerOf(OurLookOf(j), FootballerPart::Head); }
inline std::string OurBody(const Jugador& j) { return FootballerOf(OurLookOf(j), FootballerPart::Body); }

/// The crest sprite (atlas kCrestAtlas) of a team in its own kit.
std::string CrestOf(const Equipo& e);
/// The crest sprite of a crest picture in kit `kit`.
std::string CrestOf(std::string_view escudo, int kit);
/// The kit of a weekly event's rival, chosen by his name: the map, the
/// window and the match show him in the same colours.
int EventRivalKit(std::string_view teamName);
/// Our crest: our crest picture in the kit we wear.
std::string OurCrest(std::string_view escudo, const PlayerPrefs& p = Game().prefs());

}  // namespace cancha
