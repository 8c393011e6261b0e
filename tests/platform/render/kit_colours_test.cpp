// The kits' colour table and the rule that keeps two teams apart.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/kit_colours.h"

namespace cancha {
namespace {

TEST(KitColours, ReadsTheKitNumberOutOfAKitName) {
  const std::pair<const char*, int> rows[] = {
      {"color001", 1},          {"color013", 13}, {"color003_camiseta", 3}, {"color010_manga", 10},
      {"color000_camiseta", 0}, {"colour001", 0}, {"Escudo003", 0},         {"colorFondo", 0},
      {"", 0},
  };
  for (const auto& [name, n] : rows) EXPECT_EQ(KitNumber(name), n) << name;
}

TEST(KitColours, EveryKitIsItsOwnAndItsNumberReads) {
  for (int a = 1; a <= kKitCount; ++a) {
    const KitColours& k = KitColoursOf(a);
    // The number is printed on the shirt: it must stand out of it.
    EXPECT_GE(ColourDistance(k.number, k.shirt), kMinKitDistance) << "kit " << a;
    EXPECT_GE(ColourDistance(k.second, k.shirt), 25.0f) << "kit " << a << ": the second colour shows";
    for (int b = a + 1; b <= kKitCount; ++b) EXPECT_NE(k.shirt, KitColoursOf(b).shirt) << a << " " << b;
  }
}

TEST(KitColours, NamesAndNumbersOutsideTheTableStillHaveColours) {
  EXPECT_EQ(KitColoursOf("color004"), KitColoursOf(4));
  EXPECT_EQ(KitColoursOf("color004_camiseta"), KitColoursOf(4));
  EXPECT_EQ(KitColoursOf(0), KitColoursOf(1));
  EXPECT_EQ(KitColoursOf(-3), KitColoursOf(1));
  EXPECT_EQ(KitColoursOf(""), KitColoursOf(1));
  EXPECT_EQ(KitColoursOf(kKitCount + 2), KitColoursOf(2));
}

TEST(KitColours, DistanceIsDeltaEInLab) {
  EXPECT_FLOAT_EQ(ColourDistance(Color::White(), Color::White()), 0.0f);
  // Black to white is the whole lightness scale.
  EXPECT_NEAR(ColourDistance(Color::Black(), Color::White()), 100.0f, 0.5f);
  EXPECT_NEAR(ColourDistance(Color::Rgb(255, 0, 0), Color::Rgb(0, 0, 255)), 176.3f, 1.0f);
  EXPECT_FLOAT_EQ(ColourDistance(Color::Rgb(10, 200, 30), Color::Rgb(90, 20, 160)),
                  ColourDistance(Color::Rgb(90, 20, 160), Color::Rgb(10, 200, 30)));
}

TEST(KitColours, TheRivalChangesOnlyWhenTheShirtsAreTooClose) {
  struct Row {
    int worn, rival;
    bool changes;
  };
  const Row rows[] = {
      {1, 1, true},    // one shirt for both
      {1, 3, true},    // orange and red
      {3, 10, true},   // red and claret
      {7, 13, true},   // white and silver
      {4, 9, true},    // royal blue and purple
      {1, 2, false},   // orange and sky blue
      {3, 4, false},   // red and royal blue
      {7, 6, false},   // white and black
      {2, 7, false},   // sky blue and white still read as two
      {14, 3, true},   // a kit past the table wraps round to orange
  };
  for (const Row& r : rows) {
    const int worn = ContrastingKit(r.worn, r.rival);
    EXPECT_EQ(worn != r.rival, r.changes) << r.worn << " against " << r.rival;
    EXPECT_GE(ColourDistance(KitColoursOf(r.worn).shirt, KitColoursOf(worn).shirt), kMinKitDistance)
        << r.worn << " against " << r.rival << " wears " << worn;
  }
}

TEST(KitColours, EveryPairEndsInTwoShirtsApart) {
  for (int a = 1; a <= kKitCount; ++a) {
    for (int b = 1; b <= kKitCount; ++b) {
      const int worn = ContrastingKit(a, b);
      EXPECT_GE(worn, 1);
      EXPECT_LE(worn, kKitCount);
      EXPECT_GE(ColourDistance(KitColoursOf(a).shirt, KitColoursOf(worn).shirt), kMinKitDistance) << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace cancha
