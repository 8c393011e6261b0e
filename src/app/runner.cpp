#include "app/runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/game_scenes.h"
#include "app/text_career.h"
#include "app/ui_demo.h"
#include "data/db_info.h"
#include "match/simulation.h"
#include "match_screens/text_mode.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#if CANCHA_HAVE_SDL
#include "platform/render/sdl_renderer.h"
#endif

namespace cancha::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const Color kClear = Color::Rgb(12, 16, 22);

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// Starts the game in its initial scene. With `match` set, waits until the
// game manager is up and then goes straight to a match against that team.
bool StartGame(Engine& engine, const Options& o) {
  RegisterGameScenes(engine);
  engine.LoadScene(0);
  engine.Step(kStep);
  if (o.match.empty()) return true;
  // The manager's start-up loads the main menu first; let it settle.
  for (int i = 0; i < 600 && engine.activeSceneIndex() != 1; ++i) engine.Step(kStep);
  engine.RunFrames(30, kStep);
  std::string error;
  if (!StartMatchAgainst(o.match, error)) {
    std::cerr << "cancha: " << error << "\n";
    return false;
  }
  return true;
}

int RunWindow(const Options& o) {
#if CANCHA_HAVE_SDL
  SdlWindow window("Cancha", o.width, o.height);
  if (!window.ok()) {
    std::cerr << "cancha: cannot open a window (" << window.error() << "), playing in the terminal\n";
    return -1;
  }
  RunServices services(true);
  Engine engine;
  engine.Service<ui::UiRenderTarget>().renderer = &window.renderer();
  engine.AddFrameHook(FramePhase::Late, [&] { window.renderer().BeginFrame(kClear); });
  if (!StartGame(engine, o)) return 2;
  window.renderer().EndFrame();
  auto last = std::chrono::steady_clock::now();
  int frames = 0;
  while (!engine.quitRequested()) {
    bool quit = false;
    // Text events carry the digit keys of the action buttons and the
    // letters of the team-name entry.
    for (const InputEvent& e : window.PollEvents(true)) {
      if (e.type == InputEvent::Type::Quit) quit = true;
      ui::UiCanvas::DispatchToAll(engine, e);
    }
    if (quit) break;
    const auto now = std::chrono::steady_clock::now();
    // Real frame time, clamped so a stall (window drag, debugger) does not
    // jump the match ahead.
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (dt > 0.1f) dt = 0.1f;
    engine.Step(dt);
    window.renderer().EndFrame();
    if (o.frames && ++frames >= *o.frames) break;
    const auto next = now + std::chrono::microseconds(1000000 / 60);
    std::this_thread::sleep_until(next);
  }
  return 0;
#else
  (void)o;
  std::cerr << "cancha: built without SDL2, playing in the terminal\n";
  return -1;
#endif
}

int RunScreenshot(const Options& o) {
  if (o.uiDemo) {
    const ui::ScreenshotResult r = SaveUiDemoScreenshot(o.screenshot, o.width, o.height);
    if (!r.ok) std::cerr << "cancha: screenshot failed: " << r.error << "\n";
    return r.ok ? 0 : 1;
  }
#if CANCHA_HAVE_SDL
  OffscreenRenderer offscreen(o.width, o.height);
  if (!offscreen.ok()) {
    std::cerr << "cancha: screenshot failed: " << offscreen.error() << "\n";
    return 1;
  }
  RunServices services(false);
  Engine engine;
  engine.Service<ui::UiRenderTarget>().renderer = &offscreen.renderer();
  engine.AddFrameHook(FramePhase::Late, [&] { offscreen.renderer().BeginFrame(kClear); });
  if (!StartGame(engine, o)) return 2;
  engine.RunFrames(o.frames.value_or(o.match.empty() ? 180 : 240), kStep);
  offscreen.renderer().EndFrame();
  std::string error;
  if (!offscreen.SavePng(o.screenshot, &error)) {
    std::cerr << "cancha: screenshot failed: " << error << "\n";
    return 1;
  }
  std::cout << "cancha: wrote " << o.screenshot << " (" << o.width << "x" << o.height << ")\n";
  return 0;
#else
  std::cerr << "cancha: screenshots need the SDL2 build\n";
  return 1;
#endif
}

int RunHeadless(const Options& o) {
  RunServices services(false);
  Engine engine;
  if (!StartGame(engine, o)) return 2;
  const int frames = o.frames.value_or(600);
  engine.RunFrames(frames, kStep);
  std::cout << "cancha: ran " << frames << " headless frames; scene " << engine.activeSceneIndex() << " after "
            << engine.clock().time << " s\n";
  return 0;
}

int RunText(const Options& o, bool autoPlay) {
  const uint64_t seed =
      o.seed.value_or(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  if (o.demo) {
    TextOptions t;
    t.autoPlay = autoPlay;
    t.seed = seed;
    return RunTextMatch(std::cin, std::cout, t);
  }
  TextCareerOptions t;
  t.autoPlay = autoPlay;
  t.seed = seed;
  return RunTextCareer(std::cin, std::cout, t);
}

}  // namespace

int Run(const Options& o) {
  if (!o.dataDir.empty()) SetDataDir(o.dataDir);
  if (o.seed) GlobalRandom().Seed(*o.seed);
  if (o.dbInfo) return PrintDbInfo(std::cout);
  if (o.simulate) {
    return RunSimulation(*o.simulate, o.seed.value_or(1), o.home, o.away, o.trace, std::cout);
  }
  if (!o.screenshot.empty()) return RunScreenshot(o);
  if (o.text) return RunText(o, o.autoPlay);
  if (o.headless) return RunHeadless(o);
  if (o.uiDemo) return RunUiDemo(o.frames.value_or(0));
  if (HaveDisplay()) {
    const int rc = RunWindow(o);
    if (rc >= 0) return rc;
  } else {
    std::cout << "cancha: no display found, playing in the terminal (cancha --help for other ways)\n";
  }
  // No window: a match in the terminal, or a watched automatic one when
  // nobody is there to answer.
  return RunText(o, o.autoPlay || !isatty(STDIN_FILENO));
}

}  // namespace cancha::app
