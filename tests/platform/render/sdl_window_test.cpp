#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "platform/render/sdl_renderer.h"

namespace cancha {
namespace {

// The window backend's own job: turning SDL events into design-pixel input.
TEST(SdlWindowTest, EventsArriveInDesignPixelsThroughTheLetterbox) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlWindow window("test", 640, 480);  // 4:3, so bars above and below
  ASSERT_TRUE(window.ok()) << window.error();
  Viewport v = window.renderer().viewport();
  ASSERT_FLOAT_EQ(v.scale, 0.5f);
  ASSERT_FLOAT_EQ(v.offsetY, 60.0f);
  window.PollEvents();  // drop start-up events

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 320;
  e.button.y = 60;  // top edge of the design canvas
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 0;
  e.button.y = 420;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&k);
  k.key.keysym.sym = SDLK_F12;  // not a game key: dropped
  SDL_PushEvent(&k);
  k.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&k);

  auto events = window.PollEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
  EXPECT_FLOAT_EQ(events[0].position.x, 640);
  EXPECT_FLOAT_EQ(events[0].position.y, 0);
  EXPECT_EQ(events[1].type, InputEvent::Type::PointerUp);
  EXPECT_FLOAT_EQ(events[1].position.x, 0);
  EXPECT_FLOAT_EQ(events[1].position.y, 720);
  EXPECT_EQ(events[2].key, Key::Back);
  EXPECT_EQ(events[3].key, Key::A);

  // A frame draws without a font problem or crash.
  Renderer& r = window.renderer();
  r.BeginFrame(Color::Black());
  TextStyle st;
  r.DrawText("hola", {640, 360}, st);
  r.DrawSprite("caras", "cara001", {0, 0, 64, 64}, {});
  r.EndFrame();
  Vec2 m = r.MeasureText("hola", 24);
  EXPECT_GT(m.x, 20.0f);
  EXPECT_LT(m.x, 100.0f);
}

}  // namespace
}  // namespace cancha
