// Footballers and crests composed of layers: which drawings a look is made
// of and in which colours, that the names carry the whole look, and that
// every layer any look can ask for is a drawing of the art set.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/render/composed_art.h"
#include "platform/render/kit_colours.h"
#include "platform/render/resources.h"

namespace cancha {
namespace {

// Checks which layers a look or a sprite name is turned into, and with which tints, without
// drawing a frame. The tests build a look with Look, expand it through FootballerLayers,
// CrestLayers or SpriteLayers, and examine the list by name with Find or by order with Names. List
// order is drawing order, so a later layer covers an earlier one. Find returns a pointer into the
// caller's vector, or null for an absent name, so that vector must outlive the pointer. The last
// test collects the layer names from a sweep of looks and looks each one up in the art set.
const SpriteLayer* Find(const std::vector<SpriteLayer>& layers, std::string_view name) {
  for (const SpriteLayer& l : layers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

// Keeps drawing order and any repeats, so a position in the result is a position in the stack.
std::vector<std::string> Names(const std::vector<SpriteLayer>& layers) {
  std::vector<std::string> n;
  for (const SpriteLayer& l : layers) n.push_back(l.name);
  return n;
}

// SkinFromHex gives an optional that is dereferenced at once, so skin must be six hex digits with
// no '#'.
FootballerLook Look(std::string_view skin, int face, int kit, int number, bool keeper) {
  FootballerLook l;
  l.skin = *SkinFromHex(skin);
  l.face = face;
  l.kit = kit;
  l.number = number;
  l.keeper = keeper;
  return l;
}

TEST(Footballer, TheHeadTakesHisSkinAndTheHairAndFaceOfHisFaceNumber) {
  for (int face : {0, 7, 12, 59}) {
    const FootballerLook look = Look("964F4F", face, 3, 9, false);
    const auto layers = FootballerLayers(look, FootballerPart::Head);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "head_skin");
    EXPECT_EQ(layers[0].tint, look.skin);
    EXPECT_EQ(layers[1].name, "face_" + std::to_string(FaceStyleOf(face)));
    EXPECT_EQ(layers[1].tint, Color::White()) << "the eyes and mouth keep their own colours";
    EXPECT_EQ(layers[2].name, "hair_" + std::to_string(HairStyleOf(face)));
    EXPECT_EQ(layers[2].tint, HairColourOf(face));
  }
  // The face numbers of a squad give different heads.
  std::set<std::pair<int, int>> looks;
  // Sixty numbers in a row must reach every pairing of hair and face style. If both styles
  // followed the same remainder they would move in step and give fewer pairs.
  for (int face = 1; face <= 60; ++face) looks.insert({HairStyleOf(face), FaceStyleOf(face)});
  EXPECT_EQ(looks.size(), static_cast<size_t>(kHairStyles * kFaceStyles));
}

TEST(Footballer, TheBodyWearsTheKitAndTheKeeperHisOwnJersey) {
  const struct {
    bool keeper;
    int kit;
    int number;
    // Expected digit layers from left to right: 10 gives digit_1 then digit_0, while 0 stands for
    // no number and gives none.
    std::vector<std::string> digits;
  } rows[] = {
      {false, 1, 7, {"digit_7"}},
      {false, 6, 10, {"digit_1", "digit_0"}},
      {false, 13, 0, {}},
      {true, 1, 1, {"digit_1"}},
      {true, 9, 12, {"digit_1", "digit_2"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "kit " << row.kit << " number " << row.number << " keeper " << row.keeper);
    const FootballerLook look = Look("F2C9A0", 4, row.kit, row.number, row.keeper);
    const auto layers = FootballerLayers(look, FootballerPart::Body);
    const KitColours& kit = KitColoursOf(row.kit);
    // Stops the test here if the layer is absent, because the next line dereferences the result of
    // Find.
    ASSERT_NE(Find(layers, "body_skin"), nullptr);
    EXPECT_EQ(Find(layers, "body_skin")->tint, look.skin) << "neck and hands are his skin";
    const Color shirt = Find(layers, "body_shirt")->tint;
    if (row.keeper) {
      EXPECT_NE(Find(layers, "body_gloves"), nullptr);
      for (int k = 1; k <= kKitCount; ++k) {
        // The layer is copied because the vector made by FootballerLayers is gone at the end of
        // this statement, and a pointer from Find would go with it.
        SpriteLayer other = *Find(FootballerLayers(Look("F2C9A0", 4, k, 1, true), FootballerPart::Body), "body_shirt");
        EXPECT_EQ(other.tint, shirt) << "the keeper's jersey is the same in every kit";
      }
    } else {
      EXPECT_EQ(Find(layers, "body_gloves"), nullptr);
      EXPECT_EQ(shirt, kit.shirt);
      EXPECT_EQ(Find(layers, "body_trim")->tint, kit.second);
    }
    // Kept as addresses inside layers, so that the last digit can be compared with layers.back()
    // as the same element and not just an equal one.
    std::vector<const SpriteLayer*> digits;
    for (const SpriteLayer& l : layers) {
      // A reverse search from position 0 can match only at the start, which makes this a prefix
      // test.
      if (l.name.rfind("digit_", 0) == 0) digits.push_back(&l);
    }
    ASSERT_EQ(digits.size(), row.digits.size());
    for (size_t i = 0; i < digits.size(); ++i) {
      EXPECT_EQ(digits[i]->name, row.digits[i]);
      EXPECT_TRUE(digits[i]->upright) << "a number never reads mirrored";
      // A keeper's jersey does not follow the kit, so his number is not held to the kit's number
      // colour.
      if (!row.keeper) {
        EXPECT_EQ(digits[i]->tint, kit.number);
      }
      if (i > 0) {
        EXPECT_GT(digits[i]->area.x, digits[i - 1]->area.x) << "read left to right";
      }
    }
    // The number is the last thing drawn, on the shirt.
    if (!digits.empty()) {
      EXPECT_EQ(digits.back(), &layers.back());
    }
  }
}

TEST(Footballer, TheWholePlayerIsHisBodyAndHeadInOneLook) {
  const FootballerLook look = Look("BF6E49", 23, 5, 8, false);
  const auto whole = FootballerLayers(look, FootballerPart::Whole);
  const auto head = FootballerLayers(look, FootballerPart::Head);
  const auto body = FootballerLayers(look, FootballerPart::Body);
  // Name and tint are compared but not area, so a part may be placed differently inside the whole
  // picture.
  for (const auto* part : {&head, &body}) {
    for (const SpriteLayer& l : *part) {
      const SpriteLayer* w = Find(whole, l.name);
      ASSERT_NE(w, nullptr) << l.name;
      EXPECT_EQ(w->tint, l.tint) << l.name;
    }
  }
  // Legs first, then the body, and the head over its neck; all inside.
  const auto names = Names(whole);
  // A name that is not in the list gives names.size(), beyond every real position, so missing
  // boots would fail the first comparison instead of passing it.
  const auto at = [&](std::string_view n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("boots"), at("body_shirt"));
  EXPECT_LT(at("body_shirt"), at("head_skin"));
  // Areas are fractions of the sprite's rectangle, from 0 to 1. The small allowance on the right
  // and bottom is for rounding when a position and a size are added.
  for (const SpriteLayer& l : whole) {
    EXPECT_GE(l.area.x, 0.0f) << l.name;
    EXPECT_GE(l.area.y, 0.0f) << l.name;
    EXPECT_LE(l.area.Right(), 1.0f + 1e-5f) << l.name;
    EXPECT_LE(l.area.Bottom(), 1.0f + 1e-5f) << l.name;
  }
}

TEST(Footballer, TheSpriteNameCarriesTheWholeLook) {
  // The looks cover the ends of the format: no number, a face of three digits, a kit and a number
  // of two digits, and a keeper.
  for (const FootballerLook& look : {Look("F2C9A0", 0, 1, 0, false), Look("964F4F", 142, 13, 99, true),
                                     Look("BF6E49", 12, 7, 11, false)}) {
    for (FootballerPart part : {FootballerPart::Head, FootballerPart::Body, FootballerPart::Whole}) {
      const std::string name = FootballerSprite(look, part);
      EXPECT_TRUE(IsSafeResourceName(name)) << name;
      const auto parsed = ParseFootballerSprite(name);
      ASSERT_TRUE(parsed) << name;
      EXPECT_EQ(parsed->first, look) << name;
      EXPECT_EQ(parsed->second, part) << name;
      // A renderer is handed only the atlas and the name, so the name alone must rebuild exactly
      // the layers of the look.
      EXPECT_EQ(SpriteLayers(kFootballerAtlas, name), FootballerLayers(look, part)) << name;
    }
  }
  // Most of these break one thing each: no fields, one field short, an unknown part, a Z among the
  // hex digits, a letter for the face, a word too many.
  for (const char* bad : {"", "head", "head_F2C9A0_1_1", "foot_F2C9A0_1_1_1", "head_F2C9AZ_1_1_1",
                          "head_F2C9A0_x_1_1", "body_F2C9A0_1_1_1_keeper", "cara012_fron"}) {
    EXPECT_FALSE(ParseFootballerSprite(bad)) << bad;
    // An unreadable name is drawn as itself: one layer, so it shows a placeholder.
    EXPECT_EQ(SpriteLayers(kFootballerAtlas, bad).size(), 1u) << bad;
  }
}

TEST(Footballer, SkinAndFaceNumbersReadFromThePlayersData) {
  EXPECT_EQ(SkinFromHex("BF6E49"), Color::Rgb(0xBF, 0x6E, 0x49));
  EXPECT_EQ(SkinFromHex("f2c9a0"), Color::Rgb(0xF2, 0xC9, 0xA0));
  // "#BF6E4" has the right length of six, so a length check alone would let it through; every
  // character must be a hex digit.
  for (const char* bad : {"", "BF6E4", "BF6E49A", "GG0000", "#BF6E4"}) EXPECT_FALSE(SkinFromHex(bad)) << bad;
  const struct {
    const char* name;
    int number;
  } rows[] = {{"cara012", 12}, {"cara012_fron", 12}, {"caras/cara007_lado", 7}, {"Escudo035", 35}, {"escudo_online", 0}, {"", 0}};
  for (const auto& r : rows) EXPECT_EQ(FaceNumber(r.name), r.number) << r.name;
}

TEST(Crest, TheShieldBandAndEmblemTakeTheKitsColours) {
  for (int kit = 1; kit <= kKitCount; ++kit) {
    const KitColours& k = KitColoursOf(kit);
    // The second argument is an emblem number and may exceed the count: it wraps by remainder, so
    // kCrestEmblems itself gives emblem_0.
    const auto layers = CrestLayers(kit, kit);
    ASSERT_EQ(Names(layers), (std::vector<std::string>{"shield", "band", "emblem_" + std::to_string(kit % kCrestEmblems), "rim"}));
    EXPECT_EQ(layers[0].tint, k.shirt) << kit;
    EXPECT_EQ(layers[1].tint, k.second) << kit;
    EXPECT_EQ(layers[2].tint, k.number) << "the emblem reads on the shield, kit " << kit;
    EXPECT_EQ(SpriteLayers(kCrestAtlas, CrestSprite(kit, kit)), layers);
  }
  // A crest picture always gives the same emblem; the emblems are all used.
  EXPECT_EQ(CrestEmblemOf("Escudo012"), CrestEmblemOf("Escudo012"));
  EXPECT_EQ(CrestEmblemOf("Escudo012"), 12 % kCrestEmblems);
  std::set<int> emblems;
  // The six numbered names give six remainders in a row. The name without digits must still land
  // on an emblem within range.
  for (const char* e : {"Escudo001", "Escudo002", "Escudo003", "Escudo004", "Escudo005", "Escudo006", "escudo_online"}) {
    const int n = CrestEmblemOf(e);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, kCrestEmblems);
    emblems.insert(n);
  }
  EXPECT_EQ(emblems.size(), static_cast<size_t>(kCrestEmblems));
}

TEST(KitPicture, AKitsPictureIsAShirtInThatKitsColours) {
  // A kit of 0 means the name is no kit picture. The market pictures count from zero, so 012 is
  // kit 13, while color003 carries the kit number itself.
  const struct {
    const char* atlas;
    const char* name;
    int kit;
  } rows[] = {
      {"Gestion", "color003", 3},
      {"", "color011_camiseta", 11},
      {"Menu", "gui_profile_equipment_market_000", 1},
      {"Menu", "gui_profile_equipment_market_012", 13},
      {"Menu", "gui_profile_equipment_market_", 0},
      {"Menu", "colour003", 0},
      {"Gestion", "Escudo003", 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(KitPictureNumber(r.name), r.kit) << r.name;
    EXPECT_EQ(IsComposedSprite(r.atlas, r.name), r.kit > 0) << r.name;
    if (r.kit == 0) continue;
    const auto layers = SpriteLayers(r.atlas, r.name);
    ASSERT_GE(layers.size(), 2u) << r.name;
    EXPECT_EQ(Find(layers, "body_shirt")->tint, KitColoursOf(r.kit).shirt) << r.name;
    EXPECT_EQ(Find(layers, "body_trim")->tint, KitColoursOf(r.kit).second) << r.name;
  }
}

TEST(ComposedArt, EveryLayerAnyLookCanAskForIsADrawing) {
  std::set<std::string> layers;
  for (int face = 0; face < kHairStyles * kFaceStyles * kHairColours; ++face) {
    // Between them these numbers print the digits 1 to 9, and 0 gives the stack without a number.
    for (int number : {0, 1, 23, 45, 67, 89}) {
      for (bool keeper : {false, true}) {
        for (const SpriteLayer& l : FootballerLayers(Look("F2C9A0", face, 1, number, keeper), FootballerPart::Whole)) {
          layers.insert(l.atlas + "/" + l.name);
        }
      }
    }
  }
  for (int emblem = 0; emblem < kCrestEmblems; ++emblem) {
    for (const SpriteLayer& l : CrestLayers(1, emblem)) layers.insert(l.atlas + "/" + l.name);
  }
  for (const std::string& l : layers) {
    // The key is split at its first slash, so an atlas name must not contain one itself.
    const auto slash = l.find('/');
    EXPECT_TRUE(FindSpriteArt(l.substr(0, slash), l.substr(slash + 1))) << l;
  }
}

}  // namespace
}  // namespace cancha
