// The window module as the game meets it: a file loaded at run time into a
// program that has no SDL of its own, drawing and playing through the
// program's log, asset folders and placeholder art, and the game itself
// finding it (or saying plainly that it cannot).

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/window/window_backend.h"
#include "temp_dir.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// True when `file` is a PNG picture of `w` x `h` (its signature and header).
::testing::AssertionResult IsPng(const fs::path& file, uint32_t w, uint32_t h) {
  const std::string bytes = Read(file);
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return ::testing::AssertionFailure() << file << " is no PNG (" << bytes.size() << " bytes)";
  }
  if (BigEndian(bytes, 16) != w || BigEndian(bytes, 20) != h) {
    return ::testing::AssertionFailure() << file << " is " << BigEndian(bytes, 16) << "x" << BigEndian(bytes, 20);
  }
  return ::testing::AssertionSuccess();
}

const WindowBackend& Module() {
  std::string error;
  const WindowBackend* backend = LoadWindowModule(CANCHA_WINDOW_MODULE_FILE, &error);
  if (!backend) ADD_FAILURE() << error;
  static const WindowBackend none{};
  return backend ? *backend : none;
}

TEST(WindowModule, ItsOffscreenCanvasDrawsAFrameAndSavesIt) {
  const WindowBackend& backend = Module();
  ASSERT_NE(backend.openOffscreen, nullptr);
  std::string error;
  const std::unique_ptr<OffscreenCanvas> canvas = backend.openOffscreen(320, 180, &error);
  ASSERT_NE(canvas, nullptr) << error;
  Renderer& r = canvas->renderer();
  EXPECT_EQ(r.OutputWidth(), 320);
  EXPECT_EQ(r.OutputHeight(), 180);
  r.BeginFrame(Color::Black());
  r.FillRect({0, 0, kDesignWidth, kDesignHeight}, Color::Rgb(34, 40, 52));
  // A sprite without art: the module draws the program's placeholder art.
  r.DrawSprite("nowhere", "no-such-sprite", {100, 100, 200, 200}, {});
  r.DrawText("Cancha", {640, 360}, {48, Color::White(), TextAlign::Center});
  EXPECT_GT(r.MeasureText("Cancha", 48).x, 0.0f);
  r.EndFrame();
  test::TempDir dir;
  ASSERT_TRUE(canvas->SavePng(dir / "frame.png", &error)) << error;
  EXPECT_TRUE(IsPng(dir / "frame.png", 320, 180));

  EXPECT_EQ(backend.openOffscreen(0, 180, &error), nullptr);
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST(WindowModule, ItsSoundLogsToTheProgramsLog) {
  const WindowBackend& backend = Module();
  ASSERT_NE(backend.openAudio, nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  const std::unique_ptr<AudioBackend> sound = backend.openAudio(&why);
  ASSERT_NE(sound, nullptr) << why;
  test::TempDir dir;
  std::ofstream(dir / "broken.ogg") << "not a sound";
  LogCapture log;
  EXPECT_FALSE(sound->PlayMusic({"broken", dir / "broken.ogg"}, false));
  EXPECT_TRUE(log.Contains("audio: cannot load \"broken\"")) << log.Text();
}

TEST(WindowModule, AFileThatIsNoWindowModuleIsRefusedWithTheReason) {
  test::TempDir dir;
  std::ofstream(dir / "text.so") << "plain text";
  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {(dir / "missing" / kWindowModuleFile).string(), "cannot load the window module"},
      {(dir / "text.so").string(), "cannot load the window module"},
      // A real library, but not ours.
      {"libm.so.6", "is not a window module (no cancha_window_backend)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(LoadWindowModule(c.file, &error), nullptr) << c.file;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
}

// The built game, run as a player runs it.
struct GameRun {
  int status = -1;
  std::string out, err;
};

GameRun Game(const test::TempDir& dir, const std::string& env, const std::string& args) {
  const std::string cmd = "env " + env + " '" CANCHA_BINARY "' " + args + " --data-dir '" +
                          (dir / "data").string() + "' </dev/null >'" + (dir / "out").string() + "' 2>'" +
                          (dir / "err").string() + "'";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, Read(dir / "out"), Read(dir / "err")};
}

TEST(WindowModule, TheGameTakesAScreenshotThroughIt) {
  test::TempDir dir;
  const GameRun run =
      Game(dir, "SDL_VIDEODRIVER=dummy", "--screenshot '" + (dir / "menu.png").string() + "' --size 640x360 --seed 3");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(IsPng(dir / "menu.png", 640, 360));
}

TEST(WindowModule, WithoutItTheGameSaysSoAndTheTerminalStillPlays) {
  test::TempDir dir;
  const std::string missing = "CANCHA_WINDOW_MODULE='" + (dir / "gone" / kWindowModuleFile).string() + "'";

  const GameRun shot = Game(dir, missing, "--screenshot '" + (dir / "menu.png").string() + "' --seed 3");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.err.find("cancha: screenshot failed: the window module cancha_window.so is missing"),
            std::string::npos)
      << shot.err;
  EXPECT_FALSE(fs::exists(dir / "menu.png"));

  // A display, but no module: the game says why it has no window and plays
  // the player's next match by itself in the terminal instead.
  const GameRun played = Game(dir, missing + " DISPLAY=:0", "--auto --seed 3");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.err.find("cannot open a window (the window module"), std::string::npos) << played.err;
  EXPECT_NE(played.out.find("Final score"), std::string::npos) << played.out;
}

// The headless ways never load the module, nor the libraries opened when
// first used: the dynamic loader's own account of what it opened says so.
TEST(WindowModule, TheHeadlessWaysLoadNeitherItNorTheLibrariesOpenedLater) {
  for (const std::string args : {"--db-info", "--simulate 1 --seed 3", "--headless --frames 30 --seed 3",
                                 "--text --demo --auto --seed 3"}) {
    SCOPED_TRACE(args);
    test::TempDir dir;
    const std::string loaderLog = (dir / "loaded").string();
    // --simulate takes no data folder; the others get the test's own.
    const std::string run = "env LD_DEBUG=files LD_DEBUG_OUTPUT='" + loaderLog + "' '" CANCHA_BINARY "' " + args +
                            (args.rfind("--simulate", 0) == 0 ? "" : " --data-dir '" + (dir / "data").string() + "'") +
                            " </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string loaded;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename().string().rfind("loaded", 0) == 0) loaded += Read(entry.path());
    }
    ASSERT_NE(loaded.find("libsqlite3"), std::string::npos) << "no account of the loading:\n" << loaded;
    for (const char* library : {"libSDL2", kWindowModuleFile, "libcurl", "libdbus"}) {
      EXPECT_EQ(loaded.find(library), std::string::npos) << library << " was loaded";
    }
  }
}

}  // namespace
}  // namespace cancha
