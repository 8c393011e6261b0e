// A team drawn from its data: a player's look from his record, our crest
// in the kit we wear, a rival's in his own.

#include <gtest/gtest.h>

#include <filesystem>

#include "career/pref_keys.h"
#include "career/team_art.h"

namespace cancha {
namespace {

// Sets just the four fields these tests read a look from: skin as six hex digits, face as a photo
// name, position and shirt slot.
Jugador Player(std::string piel, std::string face, std::string pos, int slot) {
  Jugador j;
  j.valorPiel = std::move(piel);
  j.valorfoto = std::move(face);
  j.posicion = std::move(pos);
  j.numerocampo = slot;
  return j;
}

// Each row is a record and the look it must give: "BF6E49" splits into the bytes BF, 6E and 49,
// "cara050" gives face 50, and "GK" alone makes a keeper. An empty photo name gives face 0.
TEST(TeamArt, APlayersLookComesFromHisRecord) {
  const struct {
    Jugador j;
    Color skin;
    int face, number;
    bool keeper;
  } rows[] = {
      {Player("BF6E49", "cara012", "FWD", 9), Color::Rgb(0xBF, 0x6E, 0x49), 12, 9, false},
      {Player("964F4F", "cara050", "GK", 1), Color::Rgb(0x96, 0x4F, 0x4F), 50, 1, true},
      {Player("F2C9A0", "cara003", "DEF", 14), Color::Rgb(0xF2, 0xC9, 0xA0), 3, 14, false},
      // A broken skin keeps the default one; a slot past 99 prints no more than two digits.
      {Player("zzz", "", "MF", 140), FootballerLook{}.skin, 0, 99, false},
  };
  for (const auto& r : rows) {
    // Kit 4 is in none of the records, so finding it in the look shows that the kit comes from the
    // argument.
    const FootballerLook look = LookOf(r.j, 4);
    EXPECT_EQ(look.skin, r.skin) << r.j.valorPiel;
    EXPECT_EQ(look.face, r.face) << r.j.valorfoto;
    EXPECT_EQ(look.number, r.number) << r.j.numerocampo;
    EXPECT_EQ(look.keeper, r.keeper) << r.j.posicion;
    EXPECT_EQ(look.kit, 4);
  }
}

TEST(TeamArt, OurPlayersAndCrestWearTheWornKitARivalHisOwn) {
  PlayerPrefs p{std::filesystem::path()};
  pref::SetWornKit(6, p);
  const Jugador j = Player("BF6E49", "cara012", "MF", 7);
  EXPECT_EQ(OurLookOf(j, p).kit, 6);
  EXPECT_EQ(OurCrest("Escudo001", p), CrestSprite(6, CrestEmblemOf("Escudo001")));
  // Changing the stored kit between two identical calls shows that the crest follows the
  // preference at the time of the call.
  pref::SetWornKit(2, p);
  EXPECT_EQ(OurCrest("Escudo001", p), CrestSprite(2, CrestEmblemOf("Escudo001"))) << "a new kit, a new crest";

  Equipo rival;
  rival.escudo = "Escudo035";
  rival.camiseta = "color010";
  EXPECT_EQ(CrestOf(rival), CrestSprite(10, CrestEmblemOf("Escudo035")));
  const auto layers = SpriteLayers(kCrestAtlas, CrestOf(rival));
  // Stops here when the sprite has no layers, since front() on an empty list is undefined.
  ASSERT_FALSE(layers.empty());
  EXPECT_EQ(layers.front().tint, KitColoursOf(10).shirt);
}

// The name is the sole input, so the same name must give the same kit, within 1 to kKitCount. The
// empty name has to land in that range too.
TEST(TeamArt, AnEventRivalKeepsOneKitByHisName) {
  for (const char* name : {"Atletico Chispas", "Real Pelota", ""}) {
    const int kit = EventRivalKit(name);
    EXPECT_GE(kit, 1);
    EXPECT_LE(kit, kKitCount);
    EXPECT_EQ(kit, EventRivalKit(name));
  }
}

}  // namespace
}  // namespace cancha
