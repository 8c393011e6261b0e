/*
 * Composes the game's music. Each song function fills a Song with instrument voices, drum grooves
 * and sections written as text, hands it to RenderSong and passes the result through Finish, so
 * the finished tracks share one peak level. Three of them also mix crowd noise over the rendered
 * song, which has to happen after rendering, because the crowd is cut to the song's length, and
 * before Finish, because mixing changes the peak. MusicTracks pairs each function with a name, and
 * nothing is synthesised until a caller runs that function. The generator's main loop does so and
 * reports a SongError under the track's name, then carries on with the next.
 */
#include "music.h"

#include <cmath>

#include "sequencer.h"

namespace sounds {
namespace {

// ---- instruments

Voice Brass() {
  // Trombone starts from a copy of this voice and keeps its wave and envelope, so changing either
  // here changes the sad trombone in OhNo as well.
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.012, 0.15, 0.7, 0.07};
  v.cutoff = 3200;
  v.cutoffFloor = 500;
  v.vibratoDepth = 0.22;
  v.detune = 9;
  v.glideFrom = -0.6;
  return v;
}

Voice Chip() {
  Voice v;
  v.wave = Wave::Pulse25;
  v.env = {0.004, 0.08, 0.6, 0.05};
  v.cutoff = 4500;
  v.cutoffFloor = 1500;
  v.vibratoDepth = 0.18;
  return v;
}

// The third envelope figure is 0, against 0.7 for Brass or 0.8 for Flute.
Voice Marimba() {
  Voice v;
  v.wave = Wave::Triangle;
  v.env = {0.002, 0.35, 0.0, 0.1};
  v.cutoff = 3500;
  v.cutoffFloor = 1200;
  return v;
}

// Starts from Marimba but replaces all four fields that Marimba sets, so editing those values
// there has no effect here. A field newly added to Marimba, such as a vibrato depth, would carry
// over.
Voice Pizzicato() {
  Voice v = Marimba();
  v.env = {0.002, 0.16, 0.0, 0.06};
  v.wave = Wave::Square;
  v.cutoff = 2400;
  v.cutoffFloor = 500;
  return v;
}

Voice Flute() {
  Voice v;
  v.wave = Wave::Triangle;
  v.env = {0.03, 0.2, 0.8, 0.15};
  v.cutoff = 2500;
  v.cutoffFloor = 1500;
  v.vibratoDepth = 0.15;
  v.vibratoDelay = 0.2;
  return v;
}

Voice Bass() {
  Voice v;
  v.wave = Wave::Square;
  v.env = {0.004, 0.18, 0.55, 0.05};
  v.cutoff = 1000;
  v.cutoffFloor = 220;
  return v;
}

Voice Tuba() {
  Voice v;
  v.wave = Wave::Saw;
  v.env = {0.02, 0.15, 0.7, 0.06};
  v.cutoff = 800;
  v.cutoffFloor = 200;
  return v;
}

// Each song assigns this voice to its stab part, so a change here reaches all of them except
// Estadio, which sets the stab gain to 0. To change one song, adjust its own s.stab after the
// assignment.
Voice Stab() {
  Voice v;
  v.wave = Wave::Square;
  v.env = {0.002, 0.07, 0.4, 0.03};
  v.cutoff = 2600;
  v.cutoffFloor = 700;
  return v;
}

// Brass with its movement taken out: detune, vibrato and the glide from -0.6 are all set to zero,
// which leaves a steady pitch. OhNo puts vibrato back for its last note only.
Voice Trombone() {
  Voice v = Brass();
  v.cutoff = 1600;
  v.cutoffFloor = 350;
  v.detune = 0;
  v.vibratoDepth = 0.0;
  v.glideFrom = 0;
  return v;
}

// ---- drum grooves

Groove PopGroove() { return {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "..s...s...s...s."}; }
// The four strings are parallel lanes of sixteen steps, so the same column is the same moment.
// Counting from 0, the first lane hits on 0, 4, 8 and 12, and the second and fourth lanes meet on
// 4 and 12. An inserted or dropped character shifts the rest of its lane against the others.
Groove DriveGroove() { return {"x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", "....c.......c..."}; }
// Songs put this in s.fill and not in s.grooves, so it takes up no groove index. The second lane
// thickens towards the end, with hits on steps 4, 8 and then 10 to 15, while the third lane stops
// after the first half.
Groove FillGroove() { return {"x.......x.......", "....x...x.xxxxxx", "x.x.x.x.........", "............c..c"}; }

// ---- the crowd of the stadium

// A crowd murmur that loops without a seam over `seconds`: noise in the
// band of voices, swelling slowly (every swell a whole number of times per
// loop), with now and then a shout.
Samples Crowd(double seconds, float gain, uint32_t seed) {
  // One extra second of noise is generated past the loop length, so that CrossfadeLoop has
  // material to blend across the seam.
  const double fade = 1.0;
  Samples out = BandNoise(seconds + fade, 650, 650, 0.9, 0.0, 0.001, seed);
  Samples air = Whoosh(seconds + fade, 2200, 2200, 0.0, 0.001, seed + 1);
  // Rounds the cycles per loop to a whole number and turns them back into a frequency, so the
  // swell ends where it began. For 30 seconds, 0.07 * 30 = 2.1 becomes 2 cycles, or about 0.067
  // Hz. Below 2.5 seconds the first count rounds to 0 and that swell stands still. The length must
  // be above zero, since it is the divisor.
  const double f1 = std::round(0.2 * seconds) / seconds, f2 = std::round(0.07 * seconds) / seconds;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The two sines add at most 0.25 either way, so the swell stays between 0.5 and 1.0: the
    // murmur never drops out and never goes above the requested gain.
    const double swell = 0.75 + 0.15 * std::sin(2 * kPi * f1 * t) + 0.1 * std::sin(2 * kPi * f2 * t + 1.0);
    // The same index reads both buffers, which relies on the two noises having been asked for the
    // same duration.
    out[i] = static_cast<float>((out[i] * 1.6 + air[i] * 0.25) * swell * gain);
  }
  // Must come after the swell is applied. The swell repeats every `seconds`, so the extra second
  // carries the same loudness curve as the opening it is blended with.
  CrossfadeLoop(out, SamplesFor(seconds));
  return out;
}

// A crowd's roar that rises at once and settles over `seconds`.
Samples Roar(double seconds, float gain, uint32_t seed) {
  Samples out = BandNoise(seconds, 900, 600, 0.7, 0.0, 0.25, seed);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Two factors shape the decay. The exponential falls to about 0.05 by the end whatever the
    // length, and the linear part takes the last second down to zero so the sound does not stop
    // with a click. For 7 seconds, the level is about 0.22 at 3.5 s and 0.06 * 0.5 = 0.03 at 6.5
    // s.
    const double shape = std::exp(-t * 3.0 / seconds) * std::min(1.0, (seconds - t) / 1.0);
    out[i] = static_cast<float>(out[i] * shape * gain * 2.0);
  }
  return out;
}

// Has to be the last step of a song, because anything mixed in afterwards could push the peak past
// kMusicPeak. The effects have a separate function of the same name with their own peak; the
// unnamed namespaces keep the two apart.
Samples Finish(Samples s) {
  NormalisePeak(s, kMusicPeak);
  return s;
}

// ---- the songs

// The main menu: bright, bouncy, the game's theme.
Samples MainMenu() {
  Song s;
  s.bpm = 124;
  s.lead = Chip();
  s.counter = Flute();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R . F R O . F .";
  // Sections choose a groove by its position in this list: the intro and A use 0, B and C use 1.
  // Reordering the list changes the drums under every section.
  s.grooves = {PopGroove(), DriveGroove()};
  s.fill = FillGroove();
  // Bars are separated by | and there is one for each chord. Section A has four chords and four
  // bars, so the bar starting on D5 sounds over G. Each bar holds eight entries, as the bass
  // pattern does, against sixteen drum steps, so one entry spans two steps. Adding a chord means
  // adding a bar to the lead, and to the counter line where one is written.
  s.sections = {
      {'I', {"C", "G"}, ". . . . . . . . | . . . . . G4 A4 B4", "", 0, false},
      {'A', {"C", "Am", "F", "G"},
       "C5 - E5 G5 - E5 C5 - | A4 - C5 E5 - - D5 C5 | F5 - E5 F5 A5 - G5 F5 | D5 - B4 - G4 - . .",
       "E4 - - - G4 - - - | C5 - - - E4 - - - | A4 - - - C5 - - - | B4 - - - D5 - - -", 0, false},
      {'B', {"F", "G", "Em", "Am"},
       "A5 - A5 G5 F5 - C5 - | B4 - D5 G5 - F5 E5 D5 | E5 - G5 - B5 - G5 E5 | A5 - - - G5 - E5 -", "", 1, true},
      {'C', {"Dm", "G", "C", "G7"},
       "F5 - A5 - D6 - C6 A5 | B5 - G5 - D5 - G5 - | E5 - G5 C6 - G5 E5 C5 | D5 - F5 - G5 - . .", "", 1, true},
  };
  // The capitals are the section names given above, so renaming a section means changing this
  // string too.
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// The management screen: relaxed, swung, a marimba over a walking bass.
Samples Trainer() {
  Song s;
  s.bpm = 104;
  s.swing = 0.18;
  s.lead = Marimba();
  s.counter = Flute();
  s.bass = Bass();
  s.stab = Stab();
  // These gains set the balance between the parts, not the loudness of the track, because Finish
  // rescales the whole mix afterwards. Raising one makes the others quieter in the result.
  s.leadGain = 0.36f;
  s.stabGain = 0.07f;
  s.bassPattern = "R . 3 . F . 3 .";
  s.stabPattern = ". . x . . . x .";
  s.drumGain = 0.6f;
  // The only groove in this song, so its sections must all use index 0.
  s.grooves = {{"x.......x.x.....", "....g.......g...", "x.xxx.xxx.xxx.xx", ""}};
  s.fill = {"x.......x.......", "....g...g.g.g.g.", "x.xxx.xxx.......", "............c..."};
  s.sections = {
      {'A', {"F", "Dm", "Gm", "C"},
       "A4 - C5 - F5 - E5 F5 | D5 - - A4 - - F4 - | G4 - Bb4 - D5 - C5 Bb4 | A4 - G4 - - - . .",
       "F5 - - - E5 - - - | D5 - - - F5 - - - | D5 - - - Bb4 - - - | C5 - - - E5 - - -", 0, false},
      {'B', {"Bb", "C", "Am", "Dm"},
       "F5 - D5 - Bb4 - D5 F5 | E5 - C5 - G4 - C5 E5 | A5 - G5 - E5 - C5 - | D5 - - - . . C5 -", "", 0, true},
      {'C', {"Gm", "C", "F", "C7"},
       "Bb4 - D5 - G5 - F5 D5 | E5 - G5 - C5 - Bb4 - | A4 - C5 - F5 - - - | E5 - D5 - C5 - . .", "", 0, true},
  };
  s.order = "ABaC";
  return Finish(RenderSong(s));
}

// Attacking against an easy side: quick, major, carefree.
Samples Attack() {
  Song s;
  s.bpm = 144;
  s.lead = Chip();
  s.counter = Brass();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R R O R F R O F";
  // The reverse of the main menu's list: here 0 is the driving groove and 1 the pop one, so the
  // intro, which uses 1, gets the lighter drums. Copying a section between the two songs swaps its
  // drums.
  s.grooves = {DriveGroove(), PopGroove()};
  s.fill = FillGroove();
  s.sections = {
      {'I', {"G", "D", "G", "D"},
       "G4 G4 B4 D5 - B4 D5 - | F#4 F#4 A4 D5 - A4 D5 - | G4 G4 B4 D5 - B4 G5 - | F#5 - E5 - D5 - C5 A4", "", 1, true},
      {'A', {"G", "Em", "C", "D"},
       "B4 - D5 - G5 - F#5 G5 | E5 - B4 - G4 - B4 - | C5 - E5 - G5 - A5 G5 | F#5 - - - A5 - - -",
       "D4 - - - G4 - - - | G4 - - - E4 - - - | E4 - - - G4 - - - | A4 - - - D5 - - -", 0, false},
      {'B', {"C", "D", "Bm", "Em"},
       "E5 - E5 D5 C5 - E5 - | F#5 - F#5 E5 D5 - A4 - | B4 - D5 F#5 - D5 B4 - | E5 - G5 B5 - - A5 G5", "", 0, true},
      {'C', {"Am", "D", "G", "D"},
       "A5 - - G5 E5 - C5 - | D5 - F#5 - A5 - - - | B5 - A5 G5 D5 - B4 - | A4 - D5 - F#5 - A5 -", "", 0, true},
  };
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// Attacking against a middling side: a rallying chant with hand claps.
Samples CmonGuys() {
  Song s;
  s.bpm = 132;
  s.lead = Brass();
  s.counter = Flute();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R . R F . R O .";
  s.stabPattern = "x . . x . . x .";
  // The fourth lane claps on steps 4 and 12 with the second lane, then once more on 15, which
  // leads into the next bar.
  s.grooves = {{"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "....c.......c..c"}};
  s.fill = FillGroove();
  s.sections = {
      {'I', {"D", "C"}, "D5 - . D5 - . D5 - | C5 - . C5 - . E5 -", "", 0, false},
      {'A', {"D", "C", "G", "D"},
       "F#5 - A5 - F#5 E5 D5 - | E5 - G5 - E5 D5 C5 - | B4 - D5 - G5 - F#5 E5 | D5 - - - A4 - - -",
       "A4 - - - D5 - - - | G4 - - - C5 - - - | G4 - - - B4 - - - | F#4 - - - A4 - - -", 0, false},
      {'B', {"Bm", "G", "A", "A"},
       "B4 - D5 - F#5 - D5 - | G5 - - - D5 - B4 - | C#5 - E5 - A5 - G5 F#5 | E5 - - - . . A4 -", "", 0, true},
      {'C', {"G", "A", "F#m", "Bm"},
       "D5 - G5 - B5 - A5 G5 | E5 - A5 - C#6 - B5 A5 | F#5 - A5 - C#6 - A5 F#5 | B5 - - - A5 - F#5 -", "", 0, true},
  };
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// Attacking against a strong side: fast, heroic, syncopated.
Samples RookieStar() {
  Song s;
  s.bpm = 152;
  s.lead = Brass();
  s.counter = Chip();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R . R O . R F O";
  s.stabPattern = ". . x . . x . x";
  // The syncopation comes from the first lane. Its hits on 0, 3, 6, 8, 11 and 14 are groups of 3,
  // 3 and 2 steps played twice, against a second lane that stays on 4 and 12.
  s.grooves = {{"x..x..x.x..x..x.", "....x.......x...", "xxxxxxxxxxxxxxxx", "....c.......c..."}};
  s.fill = FillGroove();
  s.sections = {
      {'I', {"Am", "Am", "F", "G"},
       "A4 . A4 . C5 A4 E5 D5 | A4 . A4 . C5 A4 G5 E5 | F4 . F4 . A4 F4 C5 A4 | G4 . G4 . B4 D5 G5 -", "", 0, true},
      {'A', {"Am", "F", "C", "G"},
       "E5 - A5 - B5 - C6 B5 | A5 - F5 - C5 - F5 A5 | G5 - E5 - C5 - E5 G5 | D6 - - - B5 - G5 -",
       "C5 - - - E5 - - - | C5 - - - A4 - - - | E5 - - - G4 - - - | B4 - - - D5 - - -", 0, false},
      {'B', {"F", "G", "Em", "Am"},
       "A5 - C6 - A5 F5 C5 - | B5 - D6 - B5 G5 D5 - | G5 - B5 - E6 - B5 G5 | A5 - - - E5 - A5 -", "", 0, true},
      {'C', {"Dm", "E", "Am", "G"},
       "F5 - A5 - D6 - C6 A5 | G#5 - B5 - E6 - D6 B5 | C6 - B5 A5 E5 - A5 - | B5 - G5 - D5 - B4 -", "", 0, true},
  };
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// Defending against an easy side: tiptoeing, light, a little sly.
Samples Defense() {
  Song s;
  s.bpm = 112;
  s.lead = Pizzicato();
  s.counter = Flute();
  s.bass = Bass();
  s.stab = Stab();
  s.leadGain = 0.36f;
  s.counterGain = 0.2f;
  s.bassPattern = "R . . R F . . .";
  s.stabPattern = ". . x . . . x .";
  s.drumGain = 0.7f;
  // Section A uses the first, sparser groove, and B and C use the second.
  s.grooves = {{"x.......x.......", "....g.......x...", "..x...x...x...x.", "s.......s..s...."},
               {"x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "....c.......c..."}};
  s.fill = {"x.......x.......", "....x...g.g.x.x.", "..x...x.........", "s...s...s...s..."};
  s.sections = {
      {'A', {"Em", "C", "D", "Em"},
       "E5 . G5 . B5 . G5 . | C5 - - E5 G5 - E5 . | D5 . F#5 A5 - F#5 D5 . | E5 - - - . . B4 .",
       "B4 - - - - - - - | G4 - - - - - - - | A4 - - - - - - - | B4 - - - - - - -", 0, false},
      {'B', {"Am", "Em", "B7", "Em"},
       "A4 - C5 - E5 - D5 C5 | B4 - - - G4 - E4 - | D#5 - F#5 - A5 - F#5 D#5 | E5 - - - - - . .",
       "", 1, true},
      {'C', {"C", "D", "Bm", "Em"},
       "G5 . E5 . C5 . E5 G5 | F#5 - - - D5 - A4 - | B5 - A5 - F#5 - D5 - | E5 - B4 - E4 - . .", "", 1, true},
  };
  s.order = "ABaC";
  return Finish(RenderSong(s));
}

// Defending against a middling side: minor, tense, a creeping bass.
Samples Troubles() {
  Song s;
  s.bpm = 124;
  s.lead = Brass();
  s.counter = Pizzicato();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R . R F . R b F";
  s.stabPattern = "x . . x . . . .";
  s.grooves = {{"x..x..x...x..x..", "....x.......x..x", "x.x.x.x.x.x.x.x.", ""}};
  s.fill = FillGroove();
  // The C# notes over the A chords are the raised seventh of D minor and belong to those chords; a
  // plain C would clash with them.
  s.sections = {
      {'I', {"Dm", "Dm"}, "D5 . . D5 . . C#5 D5 | F5 . . F5 . . E5 C#5", "", 0, false},
      {'A', {"Dm", "Bb", "Gm", "A"},
       "D5 - F5 - A5 - G5 F5 | F5 - D5 - Bb4 - D5 F5 | G5 - Bb5 - A5 G5 F5 E5 | C#5 - E5 - A5 - . .",
       "A4 . A4 . A4 . A4 . | Bb4 . Bb4 . Bb4 . Bb4 . | Bb4 . Bb4 . Bb4 . Bb4 . | A4 . A4 . C#5 . C#5 .", 0, false},
      {'B', {"Dm", "C", "Bb", "A"},
       "A5 - - G5 F5 - D5 - | G5 - - F5 E5 - C5 - | F5 - - E5 D5 - Bb4 - | C#5 - D5 - E5 - A4 -", "", 0, true},
      {'C', {"Gm", "A", "Bb", "A7"},
       "Bb4 - D5 - G5 - Bb5 - | A5 - G5 - E5 - C#5 - | D5 - F5 - Bb5 - A5 G5 | A5 - - - E5 - C#5 -", "", 0, true},
  };
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// Defending against a strong side: dramatic, harmonic minor, driving.
Samples EternalRivals() {
  Song s;
  s.bpm = 140;
  s.lead = Brass();
  s.counter = Chip();
  s.bass = Bass();
  s.stab = Stab();
  s.bassPattern = "R R R R O R F R";
  s.stabPattern = "X . . . X . . .";
  s.grooves = {{"x.x.x...x.x.x...", "....x.......x...", "xxxxxxxxxxxxxxxx", ""}};
  s.fill = FillGroove();
  // The B naturals over the G chords are the raised seventh that makes the minor harmonic, while
  // the Bb chord in section B keeps its flat. Evening out the two spellings would lose that
  // colour.
  s.sections = {
      {'I', {"Cm", "Cm", "Ab", "G"},
       "C5 . C5 . Eb5 . D5 C5 | C5 . C5 . G5 . F5 Eb5 | Ab4 . Ab4 . C5 . Eb5 . | B4 - D5 - G5 - F5 -", "", 0, true},
      {'A', {"Cm", "Ab", "Fm", "G"},
       "G5 - - Eb5 C5 - Eb5 G5 | Ab5 - - Eb5 C5 - Eb5 Ab5 | F5 - Ab5 - C6 - Ab5 F5 | G5 - B5 - D6 - - -",
       "Eb5 - - - G4 - - - | C5 - - - Ab4 - - - | C5 - - - F4 - - - | D5 - - - B4 - - -", 0, false},
      {'B', {"Cm", "Bb", "Ab", "G"},
       "C6 - Bb5 - G5 - Eb5 - | D5 - F5 - Bb5 - Ab5 G5 | Ab5 - G5 - F5 - Eb5 - | D5 - - - B4 - - -", "", 0, true},
      {'C', {"Fm", "G", "Cm", "G"},
       "F5 - Ab5 - C6 - Ab5 F5 | G5 - B5 - D6 - B5 G5 | Eb6 - D6 - C6 - G5 Eb5 | D5 - F5 - B4 - G4 -", "", 0, true},
  };
  s.order = "IABaC";
  return Finish(RenderSong(s));
}

// The stadium before kick-off: the crowd, the fans' band with its bombo,
// a tuba and a trumpet chant.
Samples Estadio() {
  Song s;
  s.bpm = 128;
  s.lead = Brass();
  s.lead.cutoff = 2200;  // heard from the stands
  // Built afresh and not copied from s.lead, so the counter line keeps the full Brass cutoff of
  // 3200 while the lead is held to 2200.
  s.counter = Brass();
  s.bass = Tuba();
  s.stab = Stab();
  s.leadGain = 0.22f;
  s.counterGain = 0.12f;
  s.bassGain = 0.26f;
  s.stabGain = 0.0f;
  s.bassPattern = "R . . . F . . .";
  s.grooves = {{"", "..x...x...x...x.", "", "b..b..b.b...B..."}};
  s.fill = {"", "..x.x.x.x.xxxxxx", "", "b..b..b.b.b.b.b."};
  s.sections = {
      {'I', {"C", "C"}, ". . . . . . . . | . . . . . . . .", "", 0, false},
      {'A', {"C", "G", "G", "C"},
       "E5 - - D5 E5 - - D5 | D5 - - C5 B4 - - G4 | B4 - C5 - D5 - F5 - | E5 - C5 - C5 - . .",
       "C5 - - B4 C5 - - B4 | B4 - - A4 G4 - - D4 | G4 - A4 - B4 - D5 - | C5 - G4 - G4 - . .", 0, false},
      {'B', {"F", "C", "G", "C"},
       "F5 - F5 - A5 - F5 - | E5 - E5 - G5 - E5 - | D5 - D5 - F5 - E5 D5 | C5 - - - . . . .", "", 0, true},
  };
  s.order = "ABabI";
  Samples out = RenderSong(s);
  // Size divided by kRate gives the song's length in seconds, so the murmur covers the track from
  // end to end. Crowd fits its swells to that same length, which lets the track repeat without a
  // jump in the background.
  Mix(out, Crowd(static_cast<double>(out.size()) / kRate, 0.24f, 50), 0);
  return Finish(out);
}

// A goal for us: a fanfare, the stands erupt, the band plays on.
Samples Goal() {
  Song s;
  s.bpm = 140;
  s.lead = Brass();
  s.counter = Chip();
  s.bass = Tuba();
  s.stab = Stab();
  s.bassPattern = "R . F . R . F .";
  s.grooves = {{"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "b..b..b.b...c..."}};
  s.fill = FillGroove();
  s.sections = {
      {'F', {"C", "C"}, "C5 E5 G5 C6 - - - - | G5 C6 E6 - - - - -", "", 1, false},
      {'A', {"C", "F", "G", "C"},
       "G5 - E5 - G5 - C6 - | A5 - F5 - A5 - C6 - | B5 - G5 - D6 - B5 - | C6 - - - G5 - E5 -",
       "E5 - - - C5 - - - | F5 - - - C5 - - - | D5 - - - G4 - - - | E5 - - - C5 - - -", 0, false},
      {'B', {"Am", "F", "G", "C"},
       "E5 - A5 - C6 - A5 - | F5 - A5 - C6 - A5 F5 | G5 - B5 - D6 - G5 - | C6 - - - - - . .", "", 0, true},
  };
  // Appended after the initial list, so it becomes index 1, the one the fanfare section uses. It
  // must be in place before RenderSong runs.
  s.grooves.push_back({"x.......x.......", "x...x...x...x...", "", "b.......b......."});
  s.sections[0].groove = 1;
  s.order = "FABaB";
  Samples out = RenderSong(s);
  const double len = static_cast<double>(out.size()) / kRate;
  Mix(out, Crowd(len, 0.22f, 51), 0);
  // Sits on top of the steady murmur from the first sample. It fades out within its 7 seconds,
  // leaving only the murmur behind the band.
  Mix(out, Roar(7.0, 0.5f, 52), 0);
  return Finish(out);
}

// A goal against: a sad trombone, a groan, then a "chin up" tune.
Samples OhNo() {
  Song s;
  s.bpm = 100;
  s.lead = Flute();
  s.counter = Marimba();
  s.bass = Bass();
  s.stab = Stab();
  s.stabGain = 0.07f;
  s.bassPattern = "R . . F R . . F";
  s.stabPattern = ". . x . . . x .";
  s.drumGain = 0.55f;
  s.grooves = {{"x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", ""}};
  s.fill = FillGroove();
  // Section S is two bars of rests with no chord and groove -1, which leaves room for the trombone
  // mixed in below. With four beats to the bar, two bars at 100 bpm last 4.8 s, and the last
  // trombone note is asked to end at 3.35 s.
  s.sections = {
      {'S', {"-", "-"}, ". . . . . . . . | . . . . . . . .", "", -1, false},
      {'A', {"Am", "Dm", "E", "Am"},
       "E5 - - D5 C5 - A4 - | F5 - - E5 D5 - A4 - | G#4 - B4 - E5 - D5 C5 | A4 - - - . . . .",
       "A4 - C5 - E5 - C5 - | A4 - D5 - F5 - D5 - | G#4 - B4 - E5 - B4 - | A4 - C5 - E5 - . .", 0, false},
      {'B', {"F", "G", "Em", "Am"},
       "C5 - A4 - F4 - A4 C5 | D5 - B4 - G4 - B4 D5 | E5 - G5 - B4 - E5 - | C5 - - - A4 - - -", "", 0, true},
  };
  s.order = "SABa";
  Samples out = RenderSong(s);
  // Wah, wah, wah, waaah: each a step lower, the last one wobbling.
  const Voice tb = Trombone();
  const double step = 0.55;
  // Notes 55, 54 and 53 start at 0.1, 0.65 and 1.2 s. Each is asked to last 0.44 s of its 0.55 s
  // step, so they are heard as separate notes.
  for (int k = 0; k < 3; ++k) Mix(out, Play(tb, 55 - k, step * 0.8), 0.1 + step * k, 0.45f);
  // A copy, so the first three notes stay plain. Trombone sets the vibrato depth to 0, so the
  // depth has to be raised here for the rate and delay to matter.
  Voice last = tb;
  last.vibratoDepth = 0.5;
  last.vibratoRate = 7;
  last.vibratoDelay = 0.1;
  // Three steps after the first note, at 1.75 s, the falling line ends on note 52 and is held for
  // 1.6 s.
  Mix(out, Play(last, 52, 1.6), 0.1 + step * 3, 0.45f);
  // Measured after the trombone is mixed in, so the murmur covers whatever length the track has by
  // then.
  const double len = static_cast<double>(out.size()) / kRate;
  Mix(out, Crowd(len, 0.14f, 53), 0);
  Mix(out, Roar(3.0, 0.25f, 54), 0.05);
  return Finish(out);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The generator uses each name plus ".wav" as a file name, so names must be unique and
// valid in a path; with a duplicate, the later track would replace the earlier one.
const std::vector<MusicTrack>& MusicTracks() {
  static const std::vector<MusicTrack> kTracks = {
      {"Main Menu", MainMenu},       {"Trainer", Trainer},
      {"Attack!", Attack},           {"C'mon Guys!", CmonGuys},
      {"Rookie Star", RookieStar},   {"Defense", Defense},
      {"Troubles", Troubles},        {"Eternal Rivals", EternalRivals},
      {"Estadio", Estadio},          {"Goal!! (Con Fondo)", Goal},
      {"Oh No", OhNo},
  };
  return kTracks;
}

}  // namespace sounds
