/*
 * Checks the geometry and the recording renderer that the UI tests stand on. Viewport::Fit scales
 * a 1280 x 720 design into an output size and centres it with bars, and the tests send points
 * through both directions of that mapping. The rest pins down the approximate text metrics, the
 * half-open rectangles and what a HeadlessRenderer keeps between BeginFrame and EndFrame.
 */
#include <gtest/gtest.h>

#include "platform/render/headless_renderer.h"
#include "platform/render/renderer.h"

namespace cancha {
namespace {

struct FitCase {
  int w, h;
  float scale, offX, offY;
};
class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, LetterboxesAndMapsBothWays) {
  const FitCase& c = GetParam();
  Viewport v = Viewport::Fit(c.w, c.h);
  EXPECT_FLOAT_EQ(v.scale, c.scale);
  EXPECT_FLOAT_EQ(v.offsetX, c.offX);
  EXPECT_FLOAT_EQ(v.offsetY, c.offY);
  // The design corners land on the inner edges of the bars.
  Vec2 br = v.DesignToOutput(Vec2{kDesignWidth, kDesignHeight});
  EXPECT_FLOAT_EQ(br.x, c.w - c.offX);
  EXPECT_FLOAT_EQ(br.y, c.h - c.offY);
  // The last point lies outside the design area: the mapping must not clamp, or it would not come
  // back.
  for (Vec2 p : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279, 1}, Vec2{-20, 800}}) {
    Vec2 back = v.OutputToDesign(v.DesignToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

// 800 x 600: the width limits the scale to 800 / 1280 = 0.625, the picture is 720 x 0.625 = 450
// high, and the bars are (600 - 450) / 2 = 75.
INSTANTIATE_TEST_SUITE_P(Sizes, ViewportFit,
                         ::testing::Values(FitCase{1280, 720, 1, 0, 0},      // exact
                                           FitCase{640, 360, 0.5f, 0, 0},    // same shape, smaller
                                           FitCase{1280, 1024, 1, 0, 152},   // taller: bars top and bottom
                                           FitCase{2560, 720, 1, 640, 0},    // wider: bars at the sides
                                           FitCase{800, 600, 0.625f, 0, 75}));

TEST(Viewport, DegenerateOutputKeepsIdentity) {
  Viewport v = Viewport::Fit(0, 0);
  EXPECT_EQ(v.scale, 1.0f);
}

TEST(TextMetrics, ApproximationCountsCodePointsNotBytes) {
  EXPECT_EQ(Utf8Length("Ñandú"), 5);
  EXPECT_EQ(Utf8Length(""), 0);
  // Five code points in seven UTF-8 bytes: counting bytes would give a width of 77 instead of 55.
  Vec2 s = ApproximateTextSize("Ñandú", 20);
  EXPECT_FLOAT_EQ(s.x, 0.55f * 20 * 5);
  EXPECT_FLOAT_EQ(s.y, 24.0f);
}

TEST(RectMath, IntersectionAndEmptiness) {
  Rect a{0, 0, 100, 50}, b{80, 40, 100, 100};
  EXPECT_EQ(a.Intersect(b), (Rect{80, 40, 20, 10}));
  EXPECT_TRUE(a.Intersect(Rect{200, 200, 5, 5}).Empty());
  EXPECT_TRUE(a.Contains({0, 0}));
  EXPECT_FALSE(a.Contains({100, 10})) << "right edge is exclusive";
}

TEST(HeadlessRendererTest, RecordsCallsPerFrameAndAlignsText) {
  HeadlessRenderer r;
  r.BeginFrame(Color::Black());
  r.DrawSprite("caras", "cara001", {10, 10, 50, 50}, {});
  TextStyle st;
  st.fontSize = 20;
  st.align = TextAlign::Right;
  r.DrawText("abcd", {200, 100}, st);
  r.EndFrame();
  ASSERT_EQ(r.calls().size(), 2u);
  ASSERT_NE(r.FindSprite("cara001"), nullptr);
  EXPECT_EQ(r.FindSprite("cara001")->atlas, "caras");
  const DrawCall* t = r.FindText("abcd");
  ASSERT_NE(t, nullptr);
  // Right alignment puts the anchor at the right edge, so the text ends at x 200.
  EXPECT_FLOAT_EQ(t->rect.Right(), 200);
  r.BeginFrame(Color::White());
  EXPECT_TRUE(r.calls().empty());
  EXPECT_EQ(r.framesEnded(), 1);
}

}  // namespace
}  // namespace cancha
