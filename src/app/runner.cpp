#include "app/runner.h"

#include <cstdlib>
#include <iostream>

#include "data/db_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"

namespace cancha::app {
namespace {

bool HaveDisplay() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

int RunHeadless(const Options& o) {
  Engine engine;
  const int frames = o.frames.value_or(600);
  engine.RunFrames(frames, 1.0f / 60.0f);
  std::cout << "cancha: ran " << frames << " headless frames (" << engine.clock().time << " s of play)\n";
  return 0;
}

}  // namespace

int Run(const Options& o) {
  if (!o.dataDir.empty()) SetDataDir(o.dataDir);
  if (o.seed) GlobalRandom().Seed(*o.seed);
  if (o.dbInfo) return PrintDbInfo(std::cout);
  if (o.headless || !HaveDisplay()) {
    if (!o.headless) std::cout << "cancha: no display found, running headless\n";
    return RunHeadless(o);
  }
  return RunHeadless(o);
}

}  // namespace cancha::app
