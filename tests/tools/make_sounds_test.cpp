// The synthesised sounds, measured: the music is long, seamless, has a
// melody over a bass and a beat and sits under the effects; every power
// family sounds like itself.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "career/audio_manager.h"
#include "effects.h"
#include "music.h"
#include "sequencer.h"
#include "sound_measure.h"
#include "temp_dir.h"
#include "wav.h"

namespace sounds {
namespace {

using namespace measure;

// Above this self-similarity a track is heard as the same music again.
constexpr double kAlike = 0.9;

// Renders a sound at its first request and keeps it, since many tests measure the same ones.
// References stay valid while others are added because a std::map does not move its elements. An
// unknown name fails the test but still returns an empty sound.
const Samples& Rendered(const std::string& name) {
  static std::map<std::string, Samples> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (const auto& m : MusicTracks()) {
    if (m.name == name) return cache[name] = m.make();
  }
  for (const auto& e : Effects()) {
    if (e.name == name) return cache[name] = e.make();
  }
  ADD_FAILURE() << "no sound " << name;
  static const Samples kNone;
  return kNone;
}

double Seconds(const Samples& s) { return static_cast<double>(s.size()) / kRate; }

// A plain tone cut anywhere: the kind of sound a loop must not be.
Samples ToneCut(double seconds, double hz) {
  Samples s(SamplesFor(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(0.3 * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate));
  return s;
}

// ---- the measures themselves catch what they are for

TEST(SoundMeasure, SeamOfACutToneIsAClickAndOfAWholeCycleIsNot) {
  // 1.013 s at 440 Hz is 445.72 cycles, so the tone stops near -0.29 and jumps back to 0.
  EXPECT_GT(SeamRatio(ToneCut(1.013, 440), 441), 2.0);  // stops mid-cycle
  // Here the jump back to the start is just one more ordinary step of the sine, so the ratio is
  // about 1.
  EXPECT_LT(SeamRatio(ToneCut(1.0, 441), 441), 1.01);   // 441 whole cycles
}

TEST(SoundMeasure, AShortLoopTiledIsFoundToRepeat) {
  // A few seconds of changing notes over a beat, played over and over: the
  // old menu music's kind of loop. The loop need not last whole frames.
  for (double seconds : {4.0, 4.3}) {
    Samples loop;
    for (int k = 0; k < 8; ++k) {
      Mix(loop, Tone(0.45, MidiHz(60 + 2 * k), MidiHz(60 + 2 * k), 4.0), seconds / 8 * k);
      Mix(loop, Kick(), seconds / 8 * k, 0.5f);
    }
    // Cuts what rings past the end, so that every copy below is the same and lasts exactly
    // `seconds`.
    loop.resize(SamplesFor(seconds));
    Samples tiled;
    for (int k = 0; k < 8; ++k) Mix(tiled, loop, seconds * k);
    tiled.resize(SamplesFor(seconds * 8));
    // Eight copies last 32 s or 34.4 s, so the whole 30 s search range is covered. A result of 30
    // would mean that no repeat was found.
    EXPECT_NEAR(RepeatsAfter(tiled, kAlike, 30.0), seconds, 0.1) << seconds;
  }
  // A 20 ms slice holds four whole cycles of 200 Hz, so every slice has the same level.
  EXPECT_LT(Pulse(ToneCut(5.0, 200)), 0.02);
}

// ---- the music

class Music : public ::testing::TestWithParam<std::string> {};

TEST_P(Music, LoopsAfterThirtySecondsOrMoreWithoutAClick) {
  const Samples& s = Rendered(GetParam());
  EXPECT_GE(Seconds(s), 30.0);
  EXPECT_LE(SeamRatio(s, SamplesFor(0.02)), 1.0) << "first " << s.front() << " last " << s.back();
  // RepeatsAfter returns its limit, 30.0, when it finds nothing, so the check below passes on
  // exactly that value and any repeat found earlier falls short of it.
  const double repeats = RepeatsAfter(s, kAlike, 30.0);
  EXPECT_GE(repeats, 30.0) << "sounds the same again after " << repeats << " s";
}

TEST_P(Music, HasBassMelodyAndABeat) {
  const Samples& s = Rendered(GetParam());
  const auto frames = Spectrogram(s);
  // EnergyShare counts only bands that lie wholly inside the range. In effect bass is 60 to 210 Hz
  // and melody about 287 to 1880 Hz; the band between them counts for neither but stays in the
  // total.
  EXPECT_GT(EnergyShare(frames, 40, 260), 0.10) << "bass";
  EXPECT_GT(EnergyShare(frames, 260, 2200), 0.10) << "melody";
  EXPECT_GT(Pulse(s), 0.08) << "beat";
}

TEST_P(Music, PlaysWellUnderTheEffects) {
  const Samples& s = Rendered(GetParam());
  EXPECT_LE(Peak(s), kMusicPeak + 1e-4);
  EXPECT_GT(Rms(s), 0.03f) << "too faint to hear";
  // The mean of all samples shows a constant offset, which neither the peak nor the level would
  // tell apart from sound.
  double mean = 0;
  for (float v : s) mean += v;
  EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.002) << "offset from zero";
}

INSTANTIATE_TEST_SUITE_P(Tracks, Music,
                         ::testing::Values("Main Menu", "Trainer", "Attack!", "C'mon Guys!", "Rookie Star", "Defense",
                                           "Troubles", "Eternal Rivals", "Estadio", "Goal!! (Con Fondo)", "Oh No"),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           std::string n;
                           // Test names may hold only letters, digits and underscores, so "C'mon
                           // Guys!" becomes "C_mon_Guys_". Two tracks must not end up with the
                           // same name. The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (char c : p.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

// ---- the effects

TEST(Effects, AllStartAndEndSilentAtOnePeakFarAboveTheMusic) {
  EXPECT_LT(kMusicPeak, 0.5f * kEffectPeak);
  for (const auto& e : Effects()) {
    const Samples& s = Rendered(e.name);
    // Stops here on an empty sound, as front() and back() below need at least one sample.
    ASSERT_FALSE(s.empty()) << e.name;
    EXPECT_NEAR(Peak(s), kEffectPeak, 1e-4) << e.name;
    EXPECT_LT(std::fabs(s.front()), 0.01f) << e.name;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << e.name;
  }
}

// Within each action, the plain sound and every power family are told apart.
TEST(Effects, EveryPowerFamilySoundsItsOwn) {
  // Only sounds in the same group are compared, which makes 36 + 21 + 6 + 6 = 69 pairs. Sounds of
  // different actions may be alike.
  const std::vector<std::vector<std::string>> groups = {
      {"Chut Normal", "Chut Fuego", "Chut Trueno", "Chut Lobo", "Chut Pantera", "Chut Fenix Hielo", "Chut Fenix Fuego",
       "Chut Dragon", "Chut Dragon Trueno"},
      {"Entrada Normal", "Entrada Especial", "Entrada Trueno", "Entrada Fuego", "Entrada Oso", "Entrada Pantera",
       "Entrada Lobo"},
      {"Pase Normal", "Pase Especial", "Pase Fuego", "Pase Trueno"},
      {"Driblar Normal", "Driblar Especial", "Driblar Trueno", "Driblar Fuego"},
  };
  for (const auto& g : groups) {
    for (size_t i = 0; i < g.size(); ++i) {
      for (size_t j = i + 1; j < g.size(); ++j) {
        // 24 frames of 1024 samples cover about the first 1.1 s; past the end of a shorter sound
        // the frames count as silence. A difference above 0.1 means a correlation below 0.9.
        const double d = Difference(Fingerprint(Rendered(g[i]), 24), Fingerprint(Rendered(g[j]), 24));
        EXPECT_GT(d, 0.1) << g[i] << " and " << g[j] << " sound alike";
      }
    }
  }
}

// ---- every clip the game plays is made, music as music

TEST(Catalogue, HoldsEveryClipTheGameAsksFor) {
  using A = cancha::AudioManager;
  const std::vector<std::string_view> effects = {
      A::CLIP_REWARD, A::CLIP_USAR_BOTELLA, A::CLIP_CANCELAR, A::CLIP_BOTON, A::CLIP_CONTINUAR,
      A::CLIP_APARECE_CARTA, A::CLIP_CARTA_PASAR, A::CLIP_LEVELING_UP, A::CLIP_PITIDO, A::CLIP_PASE,
      A::CLIP_PASE_ESPECIAL, A::CLIP_PASE_FUEGO, A::CLIP_PASE_TRUENO, A::CLIP_DISPARO, A::CLIP_FUEGO,
      A::CLIP_FENIX_HIELO, A::CLIP_FENIX_FUEGO, A::CLIP_DRAGON, A::CLIP_DRAGON_TRUENO, A::CLIP_PIE_CHUTANDO,
      A::CLIP_ENTRADA, A::CLIP_ENTRADA_OSO, A::CLIP_ENTRADA_PANTERA, A::CLIP_ENTRADA_LOBO, A::CLIP_ENTRADA_ESPECIAL,
      A::CLIP_ENTRADA_TRUENO, A::CLIP_ENTRADA_FUEGO, A::CLIP_DRIBLAR, A::CLIP_DRIBLAR_ESPECIAL, A::CLIP_DRIBLAR_TRUENO,
      A::CLIP_DRIBLAR_FUEGO, A::CLIP_PARADA, A::CLIP_TRUENO, A::CLIP_LOBO, A::CLIP_PANTERA, A::CLIP_GOL_ESTADIO,
      A::CLIP_BALON_VIAJANDO, A::CLIP_BALON_RED, A::CLIP_BALON_ROMPE_RED, A::CLIP_PORTERO_POSTE,
      A::CLIP_PORTERO_DESPEJA};
  const std::vector<std::string_view> music = {
      A::AUDIO_TRAINER, A::AUDIO_MAIN_MENU, A::AUDIO_ATAQUE, A::AUDIO_DEFENSA_FACIL, A::AUDIO_DEFENSA_MEDIA,
      A::AUDIO_ATAQUE_MEDIA, A::AUDIO_ATAQUE_DIFICIL, A::AUDIO_DEFENSA_DIFICIL, A::AUDIO_ESTADIO, A::AUDIO_GOL,
      A::AUDIO_GOLENCONTRA};
  std::set<std::string> made, madeMusic;
  // insert reports false for a name already in the set, so a sound made twice is caught here. The
  // music loop adds to the same set, so a track cannot share its name with an effect either.
  for (const auto& e : Effects()) EXPECT_TRUE(made.insert(e.name).second) << "twice: " << e.name;
  for (const auto& m : MusicTracks()) {
    EXPECT_TRUE(made.insert(m.name).second) << "twice: " << m.name;
    madeMusic.insert(m.name);
  }
  for (auto n : effects) EXPECT_TRUE(made.count(std::string(n)) && !madeMusic.count(std::string(n))) << n;
  for (auto n : music) EXPECT_TRUE(madeMusic.count(std::string(n))) << n;
  // Every listed clip was found above, so equal counts mean that nothing is made which the lists
  // do not name. A clip listed twice would also break this.
  EXPECT_EQ(made.size(), effects.size() + music.size());
}

// ---- the sequencer's patterns

TEST(Sequencer, ReadsNoteNames) {
  // The number is 12 * (octave + 1) plus the semitones above C: Bb3 is 48 + 11 - 1 = 58 and F#5 is
  // 72 + 6 = 78.
  const std::vector<std::pair<std::string, int>> cases = {{"A4", 69}, {"C4", 60}, {"Bb3", 58}, {"F#5", 78}, {"B1", 35}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(ParseNote(name), midi) << name;
  // A name is one capital from A to G, an optional sign and a single octave digit, with nothing
  // after it.
  for (const char* bad : {"H4", "C", "C#", "Cx4", "c4", "C44"}) EXPECT_THROW(ParseNote(bad), SongError) << bad;
}

// The smallest song that can be rendered: one section of one chord, played once. Tests change
// single fields of it to reach one error at a time.
Song OneBar(const std::string& chord, const std::string& melody) {
  Song s;
  s.sections = {{'A', {chord}, melody, "", -1, false}};
  s.order = "A";
  return s;
}

TEST(Sequencer, RefusesPatternsThatDoNotFitTheirBars) {
  // A bar takes exactly eight steps separated by spaces. This melody has eight, the next two have
  // six and nine.
  EXPECT_NO_THROW(RenderSong(OneBar("C", "C5 - E5 - G5 - . .")));
  EXPECT_THROW(RenderSong(OneBar("C", "C5 - E5 - G5 -")), SongError);           // too short
  EXPECT_THROW(RenderSong(OneBar("C", "C5 - E5 - G5 - . . C5")), SongError);   // too long
  EXPECT_THROW(RenderSong(OneBar("Cmaj9", ". . . . . . . .")), SongError);     // unknown chord
  Song s = OneBar("C", ". . . . . . . .");
  s.order = "AB";
  EXPECT_THROW(RenderSong(s), SongError);  // no section B
  s = OneBar("C", ". . . . . . . .");
  // The bass pattern is checked too, even when the melody fits.
  s.bassPattern = "R F";
  EXPECT_THROW(RenderSong(s), SongError);
}

TEST(Sequencer, ASongLastsItsBarsAndRingingNotesWrapRound) {
  // At 120 bpm an eighth lasts 0.25 s, so the bar lasts 2 s and the note starts at 1.75 s. Its 0.4
  // s release runs past the end and has to be mixed in at the start, where the melody itself is
  // empty.
  Song s = OneBar("-", ". . . . . . . C5");  // the last eighth rings past the bar's end
  s.bpm = 120;
  s.lead.env.release = 0.4;
  const Samples out = RenderSong(s);
  EXPECT_EQ(out.size(), SamplesFor(2.0));
  EXPECT_GT(Peak(Samples(out.begin(), out.begin() + SamplesFor(0.1))), 0.01f);  // the tail, heard at the start
}

// ---- the files

TEST(Wav, RoundTripsAndReplacesTheOldFile) {
  cancha::test::TempDir dir;
  const Samples s = Rendered("Chut Trueno");
  const auto file = dir / "x.wav";
  // Writes another sound first, so the second write has a file to replace. The size check below
  // would show any bytes left over from it.
  ASSERT_TRUE(WriteWav(file, ToneCut(0.5, 300)));
  ASSERT_TRUE(WriteWav(file, s));
  const auto back = ReadWav(file);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), s.size());
  // Samples are stored as 16-bit integers, so each may come back up to one step of 1/32767 off.
  // Every 97th is enough to compare.
  for (size_t i = 0; i < s.size(); i += 97) EXPECT_NEAR((*back)[i], s[i], 1.0 / 32767 + 1e-6);
  // A 44-byte header, then two bytes for each sample of the single channel.
  EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * s.size());
  EXPECT_FALSE(std::filesystem::exists(dir / "x.wav.tmp"));
  // A missing directory is reported by the return value; WriteWav does not create it.
  EXPECT_FALSE(WriteWav(dir / "missing" / "y.wav", s));
}

}  // namespace
}  // namespace sounds
