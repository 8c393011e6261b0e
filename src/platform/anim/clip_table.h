#pragma once
// ClipTable: how long each cinematic clip lasts, whether it loops and where
// its named markers fall. The clips' frames are art; their timing is data the
// game logic waits on, so it lives in one readable file that the window and
// the headless runs share (assets/clips.json).
//
// File format (JSON):
//   {
//     "fps": 30,                                   // frames per second for GoToFrame; default 30
//     "clips": {
//       "Arbitro":      { "length": 1.5 },          // plays once ("loop" defaults to "none")
//       "CorrerFrente": { "length": 0.8, "loop": "endless" },       // until replaced
//       "Aguantar":     { "length": 0.5, "loop": "timed", "loops": 3 }, // 3 passes, then done
//       "ChutarFrente": { "length": 1.2, "markers": { "kick": 0.6 } }   // seconds into a pass
//     }
//   }
// A clip entry that breaks these rules (length missing or negative, unknown
// loop word, "timed" without a whole "loops" of 1 or more, a marker outside
// 0..length) is left out with a log line naming it; the other clips load.
//
// Not for: playing clips (ClipPlayer does).

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cancha::anim {

enum class LoopMode {
  None,     ///< one pass, then finished
  Endless,  ///< repeats until stopped or replaced; never finishes by itself
  Timed,    ///< `loops` passes, then finished
};

struct ClipMarker {
  std::string name;
  float time = 0.0f;  ///< seconds into a pass, 0..length
};

struct ClipDef {
  std::string name;
  float length = 0.0f;  ///< seconds of one pass, >= 0
  LoopMode loop = LoopMode::None;
  int loops = 1;        ///< passes of a Timed clip, >= 1 (1 for the others)
  std::vector<ClipMarker> markers;  ///< by time; equal times keep file order
};

class ClipTable {
 public:
  /// Reads a table file, replacing what was loaded. False (logged, table
  /// empty) when the file is missing or is not a table at all.
  bool LoadFile(const std::filesystem::path& file);
  /// The same from text; `origin` names it in log lines.
  bool Parse(std::string_view text, std::string_view origin = "clip table");

  /// Adds or replaces one clip (tests, generated clips). Markers are sorted here.
  void Add(ClipDef clip);
  /// The clip of that name, or null.
  const ClipDef* Find(std::string_view name) const;
  size_t size() const { return clips_.size(); }
  /// Every clip name, sorted.
  std::vector<std::string> Names() const;
  /// Frames per second used to turn frame numbers into times (> 0).
  float fps() const { return fps_; }

 private:
  std::unordered_map<std::string, ClipDef> clips_;
  float fps_ = 30.0f;
};

}  // namespace cancha::anim
