/*
 * Looks up the worn kit's number and returns its colours.
 */
#include "career/worn_kit.h"

#include "career/pref_keys.h"

namespace cancha {

const KitColours& WornKitColours(const PlayerPrefs& p) { return KitColoursOf(pref::WornKit(p)); }

}  // namespace cancha
