#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/error_boundary.h"
#include "platform/core/log.h"

namespace cancha::anim {

namespace {
// A pathological clip (tiny length, huge dt) must not spin a frame forever;
// past this many wraps in one Advance the rest of the time is skipped.
constexpr int kMaxPassesPerAdvance = 1000;
}  // namespace

bool ClipPlayer::Play(std::string_view name) {
  ++generation_;
  name_ = std::string(name);
  time_ = 0.0f;
  passes_ = 0;
  clip_ = table_->Find(name);
  if (!clip_) {
    Log("clip player: unknown clip \"" + name_ + "\"");
    playing_ = false;
    passStart_ = false;
    unknownPending_ = true;
    return false;
  }
  playing_ = true;
  passStart_ = true;
  unknownPending_ = false;
  return true;
}

void ClipPlayer::Stop() {
  ++generation_;
  clip_ = nullptr;
  name_.clear();
  time_ = 0.0f;
  passes_ = 0;
  playing_ = false;
  passStart_ = false;
  unknownPending_ = false;
}

void ClipPlayer::Seek(float seconds) {
  if (!clip_) return;
  ++generation_;
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, clip_->length) : 0.0f;
  passStart_ = false;
}

void ClipPlayer::GoToFrame(int frame) {
  Seek(static_cast<float>(frame) / table_->fps());
}

bool ClipPlayer::FireMarkersNow(float from, float to, unsigned generation) {
  const bool inclusive = passStart_;
  passStart_ = false;
  for (const ClipMarker& m : clip_->markers) {
    const bool after = inclusive ? m.time >= from : m.time > from;
    if (!after || m.time > to) continue;
    // Copies: the handler may replace the clip (and with it clip_ and name_).
    const std::string clipName = name_;
    const std::string marker = m.name;
    Guarded("clip marker", [&] { onMarker_(clipName, marker); });
    if (generation != generation_) return false;
  }
  return true;
}

bool ClipPlayer::Finish(unsigned generation) {
  time_ = clip_ ? clip_->length : 0.0f;
  playing_ = false;
  if (onFinished_) {
    const std::string clipName = name_;
    Guarded("clip finished", [&] { onFinished_(clipName); });
  }
  return generation == generation_;
}

void ClipPlayer::Advance(float dt) {
  if (!(dt > 0.0f)) return;  // paused, or nonsense time
  const unsigned generation = generation_;
  if (unknownPending_) {
    unknownPending_ = false;
    Finish(generation);
    return;
  }
  if (!playing_ || !clip_) return;

  const float length = clip_->length;
  float remaining = dt;
  for (int wraps = 0;; ++wraps) {
    const float target = time_ + remaining;
    if (target < length) {
      if (!FireMarkers(time_, target, generation)) return;
      time_ = target;
      return;
    }
    // This pass ends within the frame.
    if (!FireMarkers(time_, length, generation)) return;
    remaining = target - length;
    ++passes_;
    const bool done = clip_->loop == LoopMode::None ||
                      (clip_->loop == LoopMode::Timed && passes_ >= clip_->loops);
    if (done) {
      Finish(generation);
      return;
    }
    if (length <= 0.0f) {
      // An endless clip of no length has nothing to show; it rests at 0.
      time_ = 0.0f;
      if (clip_->loop == LoopMode::Endless) return;
      continue;  // a timed one runs its passes out at once
    }
    time_ = 0.0f;
    passStart_ = true;
    if (wraps >= kMaxPassesPerAdvance) {
      time_ = std::fmod(remaining, length);
      passStart_ = false;
      return;
    }
  }
}

}  // namespace cancha::anim
