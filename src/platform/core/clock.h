#pragma once
// Clock: the engine's sense of time. Game timers count scaled time, so a
// time scale of 0 pauses every scaled wait, timed call, physics step and clip
// for free; frame waits and unscaled time keep going (the pause menu's own
// animations run on them).

#include <cstdint>

namespace cancha {

struct Clock {
  double time = 0.0;               ///< scaled seconds since the engine started
  double unscaledTime = 0.0;       ///< real seconds since the engine started
  float deltaTime = 0.0f;          ///< scaled seconds of the current frame
  /// Scaled seconds of the last of the frames this step stands for: equal to
  /// deltaTime, except in a headless step that merges idle frames.
  float frameDeltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;  ///< real seconds of the current frame
  float timeScale = 1.0f;          ///< 0 pauses scaled time; must be >= 0
  uint64_t frameCount = 0;         ///< frames begun so far (the first frame is 1)
  int targetFrameRate = 60;        ///< frames per second the window loop paces to
};

}  // namespace cancha
