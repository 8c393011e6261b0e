/*
 * Turns a Song written as text patterns into one looping buffer of samples. RenderSong walks the
 * order string, resolves each letter to a section, and has the Lay functions mix notes and drum
 * hits at times counted from the start of the song. Lead and counter-melody gather in a buffer of
 * their own so that the echo touches nothing else. Either buffer may grow past the loop length
 * while notes ring, and the fold at the end brings that overhang back to the start. Malformed text
 * surfaces as a SongError while rendering.
 */
#include "sequencer.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace sounds {
namespace {

// Splits on whitespace alone, so a bar line needs a space on both sides: "C5 | D5" gives two
// tokens, "C5|D5" a single one that ParseNote rejects.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string t;
  while (in >> t) {
    if (t != "|") out.push_back(t);
  }
  return out;
}

struct Chord {
  bool none = true;
  int root = 0;   ///< pitch class
  int third = 4;  ///< semitones above the root
  int fifth = 7;
  int seventh = 0;  ///< 0: none
};

Chord ParseChord(const std::string& name) {
  Chord c;
  if (name == "-") return c;
  c.none = false;
  // Octave 0 is appended so ParseNote can read the root; it returns 12 plus the pitch class, which
  // keeps even "Cb" positive: 12 - 1 = 11.
  c.root = ParseNote(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1) + "0") % 12;
  const std::string rest = name.substr(name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1);
  if (rest.empty()) return c;
  if (rest == "m") c.third = 3;
  else if (rest == "7") c.seventh = 10;
  else if (rest == "m7") c.third = 3, c.seventh = 10;
  else if (rest == "dim") c.third = 3, c.fifth = 6;
  else throw SongError("unknown chord: " + name);
  return c;
}

// The chord sounding at each eighth of a section.
std::vector<Chord> ChordsPerEighth(const Section& s) {
  std::vector<Chord> out;
  for (const std::string& bar : s.chords) {
    const size_t comma = bar.find(',');
    const Chord a = ParseChord(bar.substr(0, comma));
    const Chord b = comma == std::string::npos ? a : ParseChord(bar.substr(comma + 1));
    // The second chord takes over at the fifth eighth. Eight entries per bar is what lets LayBass
    // and LayStabs index their patterns with i % 8.
    for (int i = 0; i < 8; ++i) out.push_back(i < 4 ? a : b);
  }
  return out;
}

// Swing delays the odd eighths only. At 120 bpm an eighth is 0.25 s; with swing 0.2, eighth 1
// starts at 0.30 s and eighth 2 still at 0.50 s.
struct Timing {
  double eighth;
  double swing;
  // Start of eighth `i` counted from the section start.
  double At(size_t i) const { return eighth * (static_cast<double>(i) + (i % 2 == 1 ? swing : 0.0)); }
};

// Lays a melody line: each note runs over the holds after it.
void LayLine(Samples& out, const std::string& line, size_t eighths, double start, const Timing& tm, const Voice& voice,
             double legato, float gain, char section) {
  const std::vector<std::string> tok = Tokens(line);
  // A note's time comes only from its position in the line, so a missing or extra token would
  // shift everything after it against the chords.
  if (tok.size() != eighths) {
    throw SongError(std::string("section ") + section + ": line of " + std::to_string(tok.size()) + " eighths, bars hold " +
                    std::to_string(eighths));
  }
  for (size_t i = 0; i < tok.size(); ++i) {
    // A hold met here was already counted into the note before it, or follows a rest or the start
    // of the line and stays silent.
    if (tok[i] == "-" || tok[i] == ".") continue;
    size_t len = 1;
    while (i + len < tok.size() && tok[i + len] == "-") ++len;
    // The last eighth is shortened by the legato share: "C5 - -" at 0.25 s per eighth and legato
    // 0.85 is held 0.25 * 2.85 = 0.7125 s, then released.
    const double held = tm.eighth * (static_cast<double>(len) - 1.0 + legato);
    // Notes on the beat a little stronger than those between.
    const float accent = i % 2 == 0 ? 1.0f : 0.85f;
    Mix(out, Play(voice, ParseNote(tok[i]), held), start + tm.At(i), gain * accent);
  }
}

void LayBass(Samples& out, const Song& song, const std::vector<Chord>& chords, double start, const Timing& tm) {
  const std::vector<std::string> pat = Tokens(song.bassPattern);
  if (pat.size() != 8) throw SongError("bass pattern must hold 8 eighths");
  for (size_t i = 0; i < chords.size(); ++i) {
    const Chord& c = chords[i];
    const std::string& p = pat[i % 8];
    if (c.none || p == "-" || p == ".") continue;
    // Roots above G drop an octave, so the root stays within 32 to 43: for Am, 36 + 9 = 45 becomes
    // 33, "F" gives 40 and "L" gives 28.
    int n = 36 + c.root;  // the root in the second octave
    if (n > 43) n -= 12;
    if (p == "F") n += c.fifth;
    else if (p == "O") n += 12;
    else if (p == "3") n += c.third;
    else if (p == "L") n += c.fifth - 12;
    else if (p == "b") n -= 1;
    else if (p != "R") throw SongError("bass token: " + p);
    // Holds count only up to the end of the bar; otherwise the modulo would wrap onto the start of
    // the pattern. The note keeps the chord it began on, even if the bar changes chord halfway.
    size_t len = 1;
    while (len < 8 - i % 8 && pat[(i + len) % 8] == "-") ++len;
    Mix(out, Play(song.bass, n, tm.eighth * (static_cast<double>(len) - 1.0 + song.bassLegato)), start + tm.At(i),
        song.bassGain);
  }
}

void LayStabs(Samples& out, const Song& song, const std::vector<Chord>& chords, double start, const Timing& tm) {
  const std::vector<std::string> pat = Tokens(song.stabPattern);
  if (pat.size() != 8) throw SongError("stab pattern must hold 8 eighths");
  for (size_t i = 0; i < chords.size(); ++i) {
    const Chord& c = chords[i];
    const std::string& p = pat[i % 8];
    if (c.none || p == ".") continue;
    const double held = tm.eighth * (p == "X" ? 1.6 : 0.45);
    // Folds the root into 55 to 66, so chords stay in one register whatever their root: G is 67
    // and becomes 55.
    int root = 60 + c.root;
    if (root > 66) root -= 12;
    std::vector<int> notes = {root, root + c.third, root + c.fifth};
    if (c.seventh) notes.push_back(root + c.seventh);
    // Dividing by the number of notes keeps triads and sevenths at a similar level: with stabGain
    // 0.10 a triad note gets about 0.073, a seventh-chord note 0.055.
    for (int n : notes) Mix(out, Play(song.stab, n, held), start + tm.At(i), song.stabGain / static_cast<float>(notes.size()) * 2.2f);
  }
}

void LayDrums(Samples& out, const Groove& g, double start, const Timing& tm, float gain, uint32_t seed) {
  const double sixteenth = tm.eighth / 2;
  // Step 2 of every four is the off-beat eighth, delayed by the same amount as in Timing::At so
  // drums and notes stay together. The other steps keep straight time.
  auto at = [&](size_t i) { return start + sixteenth * static_cast<double>(i) + (i % 4 == 2 ? tm.swing * tm.eighth : 0.0); };
  auto lane = [&](const std::string& s, const char* what) {
    // An empty lane is allowed and stays silent; every other length but 16 is refused, which makes
    // the indexing below valid.
    if (!s.empty() && s.size() != 16) throw SongError(std::string(what) + " lane must hold 16 steps: " + s);
  };
  lane(g.kick, "kick");
  lane(g.snare, "snare");
  lane(g.hat, "hat");
  lane(g.perc, "percussion");
  for (size_t i = 0; i < 16; ++i) {
    // Gives each step of a bar its own noise. With 16 steps and a factor of 31, consecutive bar
    // seeds yield ranges that do not overlap.
    const uint32_t sd = seed * 31u + static_cast<uint32_t>(i);
    if (!g.kick.empty() && g.kick[i] == 'x') Mix(out, Kick(), at(i), 0.42f * gain);
    if (!g.snare.empty() && g.snare[i] == 'x') Mix(out, Snare(sd), at(i), 0.32f * gain);
    if (!g.snare.empty() && g.snare[i] == 'g') Mix(out, Snare(sd), at(i), 0.10f * gain);
    if (!g.hat.empty() && g.hat[i] == 'x') Mix(out, HiHat(false, sd), at(i), (i % 2 ? 0.07f : 0.11f) * gain);
    if (!g.hat.empty() && g.hat[i] == 'o') Mix(out, HiHat(true, sd), at(i), 0.09f * gain);
    if (!g.perc.empty()) {
      switch (g.perc[i]) {
        case 'c': Mix(out, Clap(sd), at(i), 0.22f * gain); break;
        case 's': Mix(out, Shaker(sd), at(i), 0.10f * gain); break;
        case 'b': Mix(out, Surdo(62), at(i), 0.50f * gain); break;
        case 'B': Mix(out, Surdo(88), at(i), 0.35f * gain); break;
        default: break;
      }
    }
  }
}

// Looks up by the upper-case letter, so 'a' and 'A' reach the same section; RenderSong reads the
// case itself to decide on the counter-melody. Section names must therefore be upper case.
const Section& Find(const Song& song, char name) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(name)));
  for (const Section& s : song.sections) {
    if (s.name == upper) return s;
  }
  throw SongError(std::string("no section ") + name);
}

// A dotted-eighth echo, each repeat softer and duller: the melody gets room
// around it without a reverb.
void Echo(Samples& s, double delay, float feedback, int repeats) {
  // The copy is filtered again on each pass, so the second repeat is duller than the first. It
  // also keeps the source apart from the buffer Mix is growing.
  Samples wet = s;
  for (int r = 0; r < repeats; ++r) {
    float y = 0;
    for (float& v : wet) {
      y += 0.35f * (v - y);
      v = y;
    }
    Mix(s, wet, delay * (r + 1), std::pow(feedback, static_cast<float>(r + 1)));
  }
}

}  // namespace

int ParseNote(const std::string& name) {
  static const int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw SongError("bad note: " + name);
  int pc = kPitch[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++pc, ++i;
  else if (name[i] == 'b') --pc, ++i;
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) throw SongError("bad note: " + name);
  // Octaves start at C and take a single digit: "C5" is 12 * 6 + 0 = 72, "A4" is 12 * 5 + 9 = 69.
  return 12 * (name[i] - '0' + 1) + pc;
}

double SongLength(const Song& song) {
  double bars = 0;
  for (char c : song.order) bars += static_cast<double>(Find(song, c).chords.size());
  // Four beats to the bar, matching the eight eighths RenderSong advances per chord entry: 16 bars
  // at 120 bpm last 32 s.
  return bars * 4 * 60.0 / song.bpm;
}

Samples RenderSong(const Song& song) {
  const Timing tm{30.0 / song.bpm, song.swing};
  Samples out = Silence(SongLength(song));
  const size_t loop = out.size();
  Samples melody(loop, 0.0f);
  double at = 0;
  uint32_t seed = 1;
  for (char name : song.order) {
    const Section& s = Find(song, name);
    const size_t eighths = s.chords.size() * 8;
    const std::vector<Chord> chords = ChordsPerEighth(s);
    LayLine(melody, s.melody, eighths, at, tm, song.lead, song.leadLegato, song.leadGain, s.name);
    if (std::islower(static_cast<unsigned char>(name)) && !s.counter.empty()) {
      LayLine(melody, s.counter, eighths, at, tm, song.counter, song.leadLegato, song.counterGain, s.name);
    }
    LayBass(out, song, chords, at, tm);
    LayStabs(out, song, chords, at, tm);
    if (s.groove >= 0) {
      if (static_cast<size_t>(s.groove) >= song.grooves.size()) throw SongError("no such groove");
      for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        // The fill replaces the groove in the section's last bar, and only where the section has
        // drums at all.
        const bool fill = s.fill && bar + 1 == s.chords.size();
        LayDrums(out, fill ? song.fill : song.grooves[static_cast<size_t>(s.groove)], at + tm.eighth * 8.0 * static_cast<double>(bar),
                 tm, song.drumGain, seed++);
      }
    }
    at += tm.eighth * static_cast<double>(eighths);
  }
  // Repeats fall three and six eighths after the note; at echo 0.3 their gains are 0.3 and 0.09.
  if (song.echo > 0) Echo(melody, tm.eighth * 3, song.echo, 2);
  Mix(out, melody, 0);
  // Must come after the echo and the melody mix, so that echoes running past the end also wrap
  // onto the start.
  FoldLoop(out, loop);
  return out;
}

}  // namespace sounds
