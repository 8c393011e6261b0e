/*
 * Builds small UI trees and draws them into a renderer that records its calls instead of painting.
 * The tests then read the list in order, so the position of a call shows what is drawn over what,
 * and its fields show what the widgets handed on.
 */
#include <gtest/gtest.h>

#include "platform/render/headless_renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

TEST(UiDraw, DrawsByDepthThenTreeOrderSkippingHiddenAndTransparent) {
  UiSystem ui;
  auto& back = ui.root().Add<Sprite>("back");
  back.SetSprite("", "fondo");
  back.size = {100, 100};
  // The lower depth is drawn first, so this sprite comes last and lies on top, although it was
  // added first.
  back.depth = 5;
  auto& front = ui.root().Add<Sprite>("front");
  front.SetSprite("", "cara001");
  front.size = {10, 10};
  front.depth = 1;
  auto& child = front.Add<Label>("lb");  // same depth as its parent: after it
  child.SetText("hola");
  child.depth = 1;
  auto& hidden = ui.root().Add<Sprite>("hidden");
  hidden.SetSprite("", "no");
  hidden.SetActive(false);
  auto& faded = ui.root().Add<Sprite>("faded");
  faded.SetSprite("", "nada");
  faded.alpha = 0;

  HeadlessRenderer r;
  r.BeginFrame(Color::Black());
  ui.Draw(r);
  // The inactive sprite and the one with zero alpha leave no call at all.
  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].name, "cara001");
  EXPECT_EQ(r.calls()[1].name, "hola");
  EXPECT_EQ(r.calls()[2].name, "fondo");
  // UI space is centred with y up; the renderer's is top-left with y down.
  EXPECT_EQ(r.calls()[2].rect, (Rect{590, 310, 100, 100}));
}

TEST(UiDraw, SpriteFillAndTintReachTheRendererAndScrollViewsClip) {
  UiSystem ui;
  auto& sv = ui.root().Add<ScrollView>("sv");
  sv.size = {200, 100};
  auto& bar = sv.Add<Sprite>("bar");
  bar.SetSprite("gestion", "barra");
  bar.size = {50, 10};
  bar.fillMethod = FillMethod::Radial360;
  bar.fillAmount = 1.7f;
  bar.color = Color{1, 0, 0, 0.5f};
  sv.alpha = 0.5f;
  HeadlessRenderer r;
  r.BeginFrame(Color::Black());
  ui.Draw(r);
  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].kind, DrawCall::Kind::SetClip);
  EXPECT_EQ(r.calls()[0].rect, (Rect{540, 310, 200, 100}));
  const DrawCall* s = r.FindSprite("barra");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sprite.fill, FillMethod::Radial360);
  EXPECT_EQ(s->sprite.fillAmount, 1.0f) << "clamped";
  // The view's 0.5 times the bar's own 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(s->color.a, 0.25f) << "alpha multiplies down the tree";
  // The clip is lifted after the children, so it does not cut what is drawn next.
  EXPECT_EQ(r.calls()[2].kind, DrawCall::Kind::ClearClip);
}

}  // namespace
}  // namespace cancha::ui
