#include "app/runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/game_scenes.h"
#include "career/notification_launcher.h"
#include "career/settings.h"
#include "menus/settings_panel.h"
#include "platform/core/game_context.h"
#include "platform/notify/desktop_notifier.h"
#include "app/text_career.h"
#include "app/ui_demo.h"
#include "career/device_language.h"
#include "career/startup_notices.h"
#include "data/db_info.h"
#include "match/simulation.h"
#include "match_screens/text_mode.h"
#include "online/online_state.h"
#include "online/remote_service.h"
#include "platform/prefs/player_prefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/i18n/localization.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/window/window_backend.h"

namespace cancha::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const Color kClear = Color::Rgb(12, 16, 22);

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

// Exit status when the saved game cannot be used (see --help).
constexpr int kExitSavedGameUnusable = 3;

// `text` broken at spaces into lines of about `width` bytes: some systems'
// message windows draw one line, however long.
std::string BreakLines(const std::string& text, size_t width) {
  std::string out;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    if (end - lineStart > width && i > lineStart) {
      out.back() = '\n';
      lineStart = i;
    }
    out.append(text, i, end - i);
    if (end < text.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

// A message that stops the game, in the player's language, in a window of
// its own: the game's window is not open yet.
void ShowStopWindow(const StartupNotice& notice) {
  Localization loc;
  loc.SetLanguage(LanguageForDevice(SystemLanguageName()));
  ShowMessageWindow("Cancha", BreakLines(Localization::Format(loc.Get(notice.key), notice.args), 64));
}

// Prepares the player's data folder before the game starts (see
// startup_notices.h) and says on standard error what it found. CanPlay() is
// false when the game must stop; `window` then also shows why in a message
// window.
StartupReport PrepareDataFolder(bool window) {
  // The notices say to the player, in plain words, what the store's and the
  // preferences' log lines would tell a developer: only the notices are shown.
  SetLogSink([](std::string_view) {});
  StartupReport report = PrepareDataFiles();
  SetLogSink(nullptr);
  for (const StartupNotice& notice : report.notices) std::cerr << "cancha: " << notice.text << "\n";
  if (!report.CanPlay() && window) {
    for (const StartupNotice& notice : report.notices) {
      if (notice.stops) ShowStopWindow(notice);
    }
  }
  return report;
}

// Starts the game in its initial scene, with the start-up notices waiting
// for the main menu. With `match` set, waits until the game manager is up
// and then goes straight to a match against that team.
bool StartGame(Engine& engine, const Options& o, const StartupReport& report) {
  for (const StartupNotice& notice : report.notices) engine.context().Part<PendingNotices>().AddNotice(notice);
  engine.context().Part<online::RemoteService>().url = online::ResolveRemoteService(o.remote, Game().prefs());
  RegisterGameScenes(engine);
  engine.LoadScene(0);
  engine.Step(kStep);
  if (o.match.empty() && o.panel.empty()) return true;
  // The manager's start-up loads the main menu first; let it settle.
  for (int i = 0; i < 600 && engine.activeSceneIndex() != 1; ++i) engine.Step(kStep);
  engine.RunFrames(30, kStep);
  if (!o.panel.empty()) {
    if (IsHeaderPanel(o.panel)) {
      OpenHeaderPanel(engine, o.panel);
    } else {
      OpenMenuPanel(engine, o.panel);
    }
    return true;
  }
  std::string error;
  if (!StartMatchAgainst(o.match, error)) {
    std::cerr << "cancha: " << error << "\n";
    return false;
  }
  return true;
}

int RunWindow(const Options& o, const StartupReport& report) {
  std::string error;
  const std::unique_ptr<GameWindow> opened = OpenWindow("Cancha", o.width, o.height, &error);
  if (!opened) {
    std::cerr << "cancha: cannot open a window (" << error << "), playing in the terminal\n";
    return -1;
  }
  GameWindow& window = *opened;
  // The window's run is the one a player sits at: its reminders may reach
  // the desktop. Made before the engine, so it outlives every scene.
  std::unique_ptr<notify::DesktopNotifier> desktop = notify::OpenDesktopNotifier();
  Engine engine;
  StartRunContext(engine, *o.seed, true);
  engine.context().Part<ui::UiRenderTarget>().renderer = &window.renderer();
  engine.context().Part<ReminderDesktop>().notifier = desktop.get();
  // The settings' full-screen switch reaches this window; the stored choice
  // is taken at once.
  engine.context().Part<DisplayControl>().setFullScreen = [&window](bool on) { window.SetFullScreen(on); };
  if (settings::FullScreen()) window.SetFullScreen(true);
  engine.AddFrameHook(FramePhase::Late, [&] { window.renderer().BeginFrame(kClear); });
  if (!StartGame(engine, o, report)) return 2;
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
}

int RunScreenshot(const Options& o, const StartupReport& report) {
  if (o.uiDemo) {
    const ui::ScreenshotResult r = SaveUiDemoScreenshot(o.screenshot, o.width, o.height);
    if (!r.ok) std::cerr << "cancha: screenshot failed: " << r.error << "\n";
    return r.ok ? 0 : 1;
  }
  std::string error;
  const std::unique_ptr<OffscreenCanvas> canvas = OpenOffscreen(o.width, o.height, &error);
  if (!canvas) {
    std::cerr << "cancha: screenshot failed: " << error << "\n";
    return 1;
  }
  OffscreenCanvas& offscreen = *canvas;
  Engine engine;
  StartRunContext(engine, *o.seed, false);
  engine.context().Part<ui::UiRenderTarget>().renderer = &offscreen.renderer();
  engine.AddFrameHook(FramePhase::Late, [&] { offscreen.renderer().BeginFrame(kClear); });
  if (!StartGame(engine, o, report)) return 2;
  engine.RunFrames(o.frames.value_or(o.match.empty() ? 180 : 240), kStep);
  offscreen.renderer().EndFrame();
  if (!offscreen.SavePng(o.screenshot, &error)) {
    std::cerr << "cancha: screenshot failed: " << error << "\n";
    return 1;
  }
  std::cout << "cancha: wrote " << o.screenshot << " (" << o.width << "x" << o.height << ")\n";
  return 0;
}

int RunHeadless(const Options& o, const StartupReport& report) {
  Engine engine;
  StartRunContext(engine, *o.seed, false);
  if (!StartGame(engine, o, report)) return 2;
  const int frames = o.frames.value_or(600);
  engine.RunFrames(frames, kStep);
  std::cout << "cancha: ran " << frames << " headless frames; scene " << engine.activeSceneIndex() << " after "
            << engine.clock().time << " s\n";
  return 0;
}

int RunText(const Options& o, bool autoPlay) {
  const uint64_t seed = *o.seed;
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

// --simulate: the teams are checked here, so a wrong name is a command-line
// error on standard error like any other.
int RunSimulate(const Options& o) {
  std::string error;
  const std::optional<SimulationData> data = LoadSimulationData(SimulationDbPath(), &error);
  if (!data) {
    std::cerr << "cancha: cannot read the teams for --simulate: " << error << "\n";
    return 2;
  }
  for (const auto& [option, team] : {std::pair{"--home", &o.home}, std::pair{"--away", &o.away}}) {
    if (team->empty() || data->Find(*team)) continue;
    std::cerr << "cancha: no team called '" << Shorten(*team) << "' for " << option
              << " (give a team name or id; cancha --db-info lists the tables)\n";
    return 2;
  }
  SimulationOptions op;
  op.matches = *o.simulate;
  op.seed = *o.seed;
  op.home = o.home;
  op.away = o.away;
  op.trace = o.trace;
  op.data = &*data;
  return RunSimulation(op, std::cout);
}

}  // namespace

int RunOnlineStatus(const Options& o) {
  PlayerPrefs prefs;
  const std::string url = online::ResolveRemoteService(o.remote, prefs);
  std::cout << online::OnlineStateText(online::QueryOnlineState(url), url);
  return 0;
}

int Run(const Options& given) {
  Options o = given;
  if (!o.dataDir.empty()) SetDataDir(o.dataDir);
  if (o.onlineStatus) return RunOnlineStatus(o);
  // One seed for the whole run: the one asked for, else the clock's, so two
  // launches without --seed do not play the same draws.
  o.seed = o.seed.value_or(ClockSeed());
  if (o.dbInfo) return PrintDbInfo(std::cout);
  if (o.simulate) return RunSimulate(o);
  if (o.uiDemo) {
    if (!o.screenshot.empty()) return RunScreenshot(o, {});
    return RunUiDemo(o.frames.value_or(0));
  }
  // Every other way plays the career on the player's folder.
  const bool window = o.screenshot.empty() && !o.text && !o.headless && HaveDisplay();
  const StartupReport report = PrepareDataFolder(window);
  if (!report.CanPlay()) return kExitSavedGameUnusable;
  if (!o.screenshot.empty()) return RunScreenshot(o, report);
  if (o.text) return RunText(o, o.autoPlay);
  if (o.headless) return RunHeadless(o, report);
  if (window) {
    const int rc = RunWindow(o, report);
    if (rc >= 0) return rc;
  } else {
    std::cout << "cancha: no display found, playing in the terminal (cancha --help for other ways)\n";
  }
  // No window: a match in the terminal, or a watched automatic one when
  // nobody is there to answer.
  return RunText(o, o.autoPlay || !isatty(STDIN_FILENO));
}

}  // namespace cancha::app
