/*
 * Looks up the equipped kit's colours in the preferences and tints body pictures with its shirt
 * colour.
 */
#include "career/worn_kit.h"

#include "career/pref_keys.h"

namespace cancha {

const KitColours& WornKitColours(const PlayerPrefs& p) { return KitColoursOf(pref::Equipada(p)); }

Color BodyTint(std::string_view cuerpo, const PlayerPrefs& p) {
  if (cuerpo == "Gestion_Cuerpo02") return Color::White();
  return WornKitColours(p).shirt;
}

}  // namespace cancha
