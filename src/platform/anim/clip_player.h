#pragma once
// ClipPlayer: plays one clip of a ClipTable at a time on game time. The
// engine calls Advance with the scaled frame time, so a time scale of 0
// freezes clips along with everything else that waits on them.
//
// Rules the cinematic queue relies on:
//   - A clip that has finished counts as not playing; it stays the current
//     clip (CurrentClip, Time at its end) until another is played or Stop.
//   - The completion handler runs once when a "none" clip ends or a "timed"
//     clip ends its last pass. Endless clips never complete; Stop and
//     replacing a clip never complete anything.
//   - A marker fires each time a pass reaches its time: a marker at 0 on the
//     first Advance of a pass, one at the clip's length before the pass ends
//     (so before the completion). Seek and GoToFrame jump: markers they skip,
//     and one right at the target, do not fire.
//   - Unknown clip name: logged, and played as if it lasted 0 s so that no
//     one waiting on it hangs: IsPlaying() is false at once, CurrentClip()
//     is the asked-for name, Time() is 0, and the completion handler runs on
//     the next Advance with time going on (dt > 0).
//   - Handlers may call Play, Stop or Seek; the old clip's remaining events
//     of that Advance are then dropped, and the new clip starts at 0 (the
//     rest of that frame's time is not carried over to it).
//
// Not for: drawing (the renderer asks CurrentClip/Time for the frame to show).

#include <functional>
#include <string>
#include <string_view>

#include "platform/anim/clip_table.h"

namespace cancha::anim {

class ClipPlayer {
 public:
  using FinishedHandler = std::function<void(const std::string& clip)>;
  using MarkerHandler = std::function<void(const std::string& clip, const std::string& marker)>;

  /// `table` must outlive the player.
  explicit ClipPlayer(const ClipTable& table) : table_(&table) {}

  /// Starts `name` from 0, replacing the current clip. False for an unknown
  /// name (see the banner).
  bool Play(std::string_view name);
  /// Stops and clears the current clip; nothing completes.
  void Stop();
  /// A known clip that has neither finished nor been stopped.
  bool IsPlaying() const { return playing_; }
  /// The last clip asked for (also when finished or unknown); empty after Stop.
  const std::string& CurrentClip() const { return name_; }
  /// Seconds into the current pass, 0..length.
  float Time() const { return time_; }
  /// Passes completed so far (grows each time an endless or timed clip wraps).
  int PassesDone() const { return passes_; }
  /// The current clip's definition, or null (none, or unknown).
  const ClipDef* Current() const { return clip_; }

  /// Jumps within the current pass to `seconds` (clamped to 0..length).
  /// Does not start or stop playing and fires nothing.
  void Seek(float seconds);
  /// Seek to frame / table fps.
  void GoToFrame(int frame);

  /// Moves the clip on by `dt` seconds of scaled time; dt <= 0 does nothing.
  void Advance(float dt);

  void SetOnFinished(FinishedHandler h) { onFinished_ = std::move(h); }
  void SetOnMarker(MarkerHandler h) { onMarker_ = std::move(h); }

 private:
  // Runs the markers of the current pass in the window (from, to]; [from, to]
  // at the start of a pass. False when a handler replaced the clip.
  bool FireMarkers(float from, float to, unsigned generation) {
    if (!onMarker_ || clip_->markers.empty()) {  // the usual clip: nothing to fire
      passStart_ = false;
      return true;
    }
    return FireMarkersNow(from, to, generation);
  }
  bool FireMarkersNow(float from, float to, unsigned generation);
  bool Finish(unsigned generation);

  const ClipTable* table_;
  const ClipDef* clip_ = nullptr;
  std::string name_;
  float time_ = 0.0f;
  int passes_ = 0;
  bool playing_ = false;
  bool passStart_ = false;      // the next window includes its start (markers at 0)
  bool unknownPending_ = false;  // an unknown clip's completion is owed
  unsigned generation_ = 0;      // bumped by Play/Stop/Seek so handlers can cut in
  FinishedHandler onFinished_;
  MarkerHandler onMarker_;
};

}  // namespace cancha::anim
