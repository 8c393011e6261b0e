// The contrast check: the guidelines' ratio for known pairs, and a frame
// where a text over a panel of nearly its own colour is found while one
// over a dark panel is not.

#include "platform/render/contrast.h"

#include <gtest/gtest.h>

namespace cancha {
namespace {

TEST(Contrast, RatiosOfKnownPairs) {
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio(Color::Rgb(118, 118, 118), Color::White()), 4.54f, 0.02f);
  EXPECT_NEAR(ContrastRatio(Color::Rgb(50, 50, 50), Color::Rgb(50, 50, 50)), 1.0f, 0.001f);
}

TEST(Contrast, ATextIsJudgedAgainstTheFillsBehindItsMiddle) {
  HeadlessRenderer r;
  r.BeginFrame(Color::Rgb(12, 16, 22));
  r.FillRect({100, 100, 300, 80}, Color::Rgb(40, 40, 50));
  TextStyle st;
  st.color = Color::Rgb(55, 55, 65);  // dark on dark: unreadable
  r.DrawText("locked", {250, 140}, st);
  st.color = Color::White();
  r.DrawText("open", {250, 140}, st);
  // A half-transparent black veil over a bright panel still leaves it readable for white.
  r.FillRect({500, 100, 300, 80}, Color::Rgb(230, 170, 40));
  r.FillRect({500, 100, 300, 80}, Color{0, 0, 0, 0.5f});
  r.DrawText("veiled", {650, 140}, st);
  // An untinted sprite's picture is unknown and changes nothing.
  r.DrawSprite("atlas", "icon", {100, 300, 100, 100}, SpriteStyle{});
  r.DrawText("on icon", {150, 350}, st);
  st.color = Color{1, 1, 1, 0.1f};
  r.DrawText("fading", {250, 140}, st);

  const std::vector<LowContrastText> low = LowContrastTexts(r.calls(), Color::Rgb(12, 16, 22));
  ASSERT_EQ(low.size(), 1u);
  EXPECT_EQ(low[0].text, "locked");
  EXPECT_LT(low[0].ratio, 1.5f);
}

}  // namespace
}  // namespace cancha
