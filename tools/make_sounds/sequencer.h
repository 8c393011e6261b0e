#pragma once
// A note-pattern sequencer: a song is a few sections of bars (chords, a
// melody, an optional counter-melody, a drum groove) played in an order, and
// rendered into one seamless loop.
//
// Patterns are text, one token per eighth note (melodies, bass, chords
// stabs) or per sixteenth (drums); '|' and spaces only separate tokens.
//   melody:  "C5", "F#4", "Bb5" a note; "-" holds the note before; "." rest
//   bass:    "R" root, "F" fifth, "O" octave, "3" third, "L" fifth below,
//            "b" a semitone under the root, "-" hold, "." rest
//   stabs:   "x" a short chord, "X" a long one, "." nothing
//   drums:   kick "x", snare "x" (or "g" a soft ghost), hat "x" closed and
//            "o" open, percussion "c" clap, "s" shaker, "b" bombo, "B" high bombo
// Chords name one per bar ("Am", "G7", "Bb", "F#m", "Bdim"), "A,E" splits
// a bar in two halves, "-" is a bar without harmony.

#include <stdexcept>
#include <string>
#include <vector>

#include "synth.h"

namespace sounds {

struct Groove {
  std::string kick, snare, hat, perc;  ///< 16 steps each
};

struct Section {
  char name = 'A';
  std::vector<std::string> chords;  ///< one per bar
  std::string melody;
  std::string counter;  ///< played when the order names the section in lower case
  int groove = 0;       ///< index into Song::grooves; -1 no drums
  bool fill = false;    ///< the last bar plays Song::fill
};

struct Song {
  double bpm = 120;
  double swing = 0;  ///< delay of the off-beat eighths, as a share of an eighth
  Voice lead, counter, bass, stab;
  float leadGain = 0.30f, counterGain = 0.16f, bassGain = 0.34f, stabGain = 0.10f, drumGain = 1.0f;
  double leadLegato = 0.85, bassLegato = 0.8;
  float echo = 0.3f;  ///< level of the melody's first echo (0: none)
  std::string bassPattern = "R . F . R . F .";
  std::string stabPattern = ". x . x . x . x";
  std::vector<Groove> grooves;
  Groove fill;
  std::vector<Section> sections;
  std::string order;  ///< section names; lower case adds the counter-melody
};

/// A pattern that does not fit its bars, an unknown note or chord.
struct SongError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Seconds one pass of the song lasts (the loop length).
double SongLength(const Song& song);
/// The song as a loop of exactly SongLength seconds (ringing tails folded
/// onto the start). Throws SongError on a malformed pattern.
Samples RenderSong(const Song& song);

/// MIDI number of a note name like "C5", "F#4" or "Bb3".
int ParseNote(const std::string& name);

}  // namespace sounds
