/*
 * Drives UI canvases through a real engine with a headless renderer, so no window is needed. One
 * test advances tweens by whole engine frames under two time scales and then looks for the drawn
 * text. The other sends pointer and key events to the engine's canvases together and counts clicks
 * through callbacks that capture local counters.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/headless_renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

TEST(UiCanvasTest, EngineFrameDrivesTheTreeOnBothClocksAndDrawsIt) {
  Engine engine;
  HeadlessRenderer renderer;
  engine.context().Part<UiRenderTarget>().renderer = &renderer;
  auto& canvas = engine.CreateObject("UI Root").AddComponent<UiCanvas>();
  auto& menu = canvas.root().Add<Label>("lbPausa");
  menu.SetText("PAUSA");
  auto& ball = canvas.root().Add<Widget>("ball");
  // Both tweens last 0.25 s, so the clock each one follows is the only timing difference between
  // them.
  TweenOptions unscaled;
  unscaled.unscaledTime = true;
  menu.TweenAlpha(0.5f, 0.25f, unscaled);
  ball.TweenMove({100, 0}, 0.25f, {});

  engine.SetTimeScale(0.0f);  // the pause menu animates, the game does not
  engine.RunFrames(30);
  EXPECT_EQ(menu.alpha, 0.5f);
  EXPECT_EQ(ball.localPosition.x, 0.0f);
  EXPECT_NE(renderer.FindText("PAUSA"), nullptr);

  // The ball's tween was held at its start, not dropped: with time running again it covers the
  // full 0 to 100.
  engine.SetTimeScale(1.0f);
  engine.RunFrames(30);
  EXPECT_EQ(ball.localPosition.x, 100.0f);
}

TEST(UiCanvasTest, InputGoesToTheTopCanvasWithAWidgetThereAndTheTreeDiesWithItsObject) {
  Engine engine;
  auto& lowObj = engine.CreateObject("low");
  auto& low = lowObj.AddComponent<UiCanvas>();
  auto& high = engine.CreateObject("high").AddComponent<UiCanvas>();
  high.sortOrder = 1;
  int lowClicks = 0, highClicks = 0;
  low.root().Add<Button>("b").onClick = [&](Button&) { ++lowClicks; };
  auto& hb = high.root().Add<Button>("b");
  // Placed away from the origin, so the tap at {0, 0} misses this button and must fall through to
  // the lower canvas despite the higher sortOrder.
  hb.localPosition = {400, 0};
  hb.onClick = [&](Button&) { ++highClicks; };
  engine.RunFrames(1);

  // A click takes a press and a release at the same point, converted from UI to design coordinates
  // before dispatch.
  auto tap = [&](Vec2 ui) {
    InputEvent down{InputEvent::Type::PointerDown, ToDesign(ui)};
    InputEvent up{InputEvent::Type::PointerUp, ToDesign(ui)};
    UiCanvas::DispatchToAll(engine, down);
    UiCanvas::DispatchToAll(engine, up);
  };
  tap({0, 0});
  tap({400, 0});
  EXPECT_EQ(lowClicks, 1);
  EXPECT_EQ(highClicks, 1);

  InputEvent key{InputEvent::Type::KeyDown};
  key.key = Key::Right;
  UiCanvas::DispatchToAll(engine, key);
  EXPECT_EQ(UiCanvas::Axis(engine, "Horizontal"), 1.0f);

  engine.Destroy(lowObj);
  engine.RunFrames(1);
  tap({0, 0});
  // Still 1 from the first tap: the same point no longer reaches the destroyed object's button.
  EXPECT_EQ(lowClicks, 1);
}

}  // namespace
}  // namespace cancha::ui
