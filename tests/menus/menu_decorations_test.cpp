// The menu decorations: the sliding panel, the rolling credits and the panel
// kept beyond its parent's right edge; then the credits screen that uses
// the first two.

#include "menus/menu_decorations.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/ui/ui_system.h"

namespace cancha::test {
namespace {

constexpr float kDtUi = 1.0f / 60.0f;

void Frames(ui::UiSystem& s, int n) {
  for (int i = 0; i < n; ++i) s.Update(kDtUi, kDtUi);
}

// At 60 frames a second the slide takes 12 frames: after 6 the panel is on its way, and the
// thirteenth allows for rounding in the summed time.
TEST(AnimarMenu, SlidesThePanelFromItsStartToItsPlaceInAFifthOfASecond) {
  ui::UiSystem s;
  ui::Widget& panel = s.root().Add<ui::Widget>("panel");
  panel.localPosition = {300, 0};
  auto& anim = s.root().Add<ui::Widget>("boton").AddBehaviour<AnimarMenu>();
  anim.panel = &panel;
  anim.PosicionFinal = {0, 50};
  // PosicionInicial is not set yet, so this slide begins where the panel stands, at x = 300.
  anim.ButtonClick();
  Frames(s, 6);
  EXPECT_GT(panel.localPosition.x, 0.0f);
  EXPECT_LT(panel.localPosition.x, 300.0f);
  Frames(s, 7);
  EXPECT_FLOAT_EQ(panel.localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(panel.localPosition.y, 50.0f);
  // With a start set, every click slides from there again.
  anim.PosicionInicial = Vec2{0, -700};
  anim.ButtonClick();
  EXPECT_FLOAT_EQ(panel.localPosition.y, -700.0f);
  Frames(s, 13);
  EXPECT_FLOAT_EQ(panel.localPosition.y, 50.0f);
}

// 60 units a second is 1 a frame: from -10, 30 frames give 20 and 6 more give 26, past the limit
// of 25, so the roll jumps back to startY. Once vueltaY is set, later jumps land there instead,
// while Rewind still goes to startY.
TEST(AutoScroll, RisesBySpeedTimesTimeAndComesRoundPastItsLimit) {
  ui::UiSystem s;
  ui::Widget& w = s.root().Add<ui::Widget>("rollo");
  auto& a = w.AddBehaviour<AutoScroll>();
  a.scrollSpeed = 60.0f;
  a.startY = -10.0f;
  a.Rewind();
  Frames(s, 30);
  EXPECT_NEAR(w.localPosition.y, 20.0f, 1e-3f);
  a.restartHeight = 25.0f;
  Frames(s, 6);  // 26: past the limit
  EXPECT_FLOAT_EQ(w.localPosition.y, -10.0f);
  a.vueltaY = -40.0f;
  Frames(s, 36);
  EXPECT_FLOAT_EQ(w.localPosition.y, -40.0f);
  a.Rewind();
  EXPECT_FLOAT_EQ(w.localPosition.y, -10.0f);
  // Nothing moves while the widget is inactive.
  w.SetActive(false);
  Frames(s, 30);
  EXPECT_FLOAT_EQ(w.localPosition.y, -10.0f);
}

TEST(CalculatePanelPosition, FollowsItsParentsWidth) {
  ui::UiSystem s;
  ui::Widget& parent = s.root().Add<ui::Widget>("padre");
  ui::Widget& child = parent.Add<ui::Widget>("hijo");
  child.AddBehaviour<CalculatePanelPosition>();
  // At each width, zero included, the child takes the parent's width and sits one full width to
  // the right, just beyond its edge.
  for (float width : {0.0f, 800.0f, 1280.0f}) {
    parent.size = {width, 300};
    Frames(s, 1);
    EXPECT_FLOAT_EQ(child.size.x, width);
    EXPECT_FLOAT_EQ(child.localPosition.x, width);
  }
}

TEST_F(MenuTest, CreditsSlideInAndTheirNamesRollFromTheStartAtEachOpening) {
  Arrive();
  ui::Widget* creditsCard = W("tarjetaCreditos");
  ui::Widget* rollo = W("rolloCreditos");
  ASSERT_TRUE(creditsCard && rollo);
  ASSERT_TRUE(driver->Press("btCreditos"));
  EXPECT_TRUE(driver->Visible("pnCreditos"));
  EXPECT_LT(creditsCard->localPosition.y, -100.0f) << "on its way up";
  // Twenty frames are a third of a second, enough for the slide of a fifth to end at its resting
  // place.
  driver->Frames(20);
  EXPECT_FLOAT_EQ(creditsCard->localPosition.y, -20.0f);
  const float y0 = rollo->localPosition.y;
  driver->Frames(60);
  EXPECT_GT(rollo->localPosition.y, y0 + 10.0f);
  driver->Back();
  EXPECT_FALSE(driver->Visible("pnCreditos"));
  ASSERT_TRUE(driver->Press("btCreditos"));
  // Before closing, the names had risen more than 10 units above y0, so a value near y0 or below
  // shows they were rewound.
  EXPECT_LT(rollo->localPosition.y, y0 + 1.0f) << "the names start again";
}

}  // namespace
}  // namespace cancha::test
