/*
 * Gathers the choices behind a footballer's look and a team's crest and hands them to the render
 * helpers. The versions for our team differ only in taking the kit from the preferences.
 */
#include "career/team_art.h"

#include <algorithm>

#include "career/pref_keys.h"
#include "platform/render/kit_colours.h"
#include "platform/render/placeholder_art.h"

namespace cancha {

FootballerLook LookOf(const Jugador& j, int kit) {
  FootballerLook look;
  // A skin text that cannot be read leaves the default skin of FootballerLook.
  if (auto skin = SkinFromHex(j.valorPiel)) look.skin = *skin;
  look.face = FaceNumber(j.valorfoto);
  look.kit = kit;
  look.number = std::clamp(j.numerocampo, 0, 99);
  look.keeper = j.posicion == "GK";
  return look;
}

FootballerLook OurLookOf(const Jugador& j, const PlayerPrefs& p) { return LookOf(j, pref::WornKit(p)); }

std::string CrestOf(const Equipo& e) { return CrestOf(e.escudo, KitNumber(e.camiseta)); }

std::string CrestOf(std::string_view escudo, int kit) { return CrestSprite(kit, CrestEmblemOf(escudo)); }

int EventRivalKit(std::string_view teamName) {
  // The remainder runs from 0 to kKitCount - 1, so adding 1 gives a kit from 1 to kKitCount.
  return static_cast<int>(NameHash(teamName) % static_cast<uint32_t>(kKitCount)) + 1;
}

std::string OurCrest(std::string_view escudo, const PlayerPrefs& p) { return CrestOf(escudo, pref::WornKit(p)); }

}  // namespace cancha
