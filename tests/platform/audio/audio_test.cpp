/*
 * Checks the audio service without a sound card, by reading back what it hands to a backend that
 * only records. A test builds a temporary sounds folder, puts a Rig on top of it, plays clips by
 * name through the service and then looks at the recorded calls. The rig either lets names through
 * with no files present or insists on files; the lookup and missing-file tests use the second
 * mode. The recorder belongs to the service, so it can be read only while the service lives.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;
using Op = SilentAudio::Op;

// A fresh folder per test, deleted with its contents when the test ends. mkdtemp writes the chosen
// name over the X's, so the template has to be a writable array and not a pointer to a literal.
struct SoundsDir {
  fs::path path;
  SoundsDir() {
    char tmpl[] = "/tmp/cancha-sounds-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~SoundsDir() { fs::remove_all(path); }
  // The content can be junk because the recording backend never decodes; only the name and the
  // existence of the file matter here.
  void Touch(const std::string& file) const { std::ofstream(path / file) << "not really audio"; }
};

// A service over a recording backend, and the recorder to look at.
struct Rig {
  explicit Rig(const fs::path& sounds, bool needsFiles = false) {
    auto backend = std::make_unique<SilentAudio>(needsFiles);
    // The raw pointer is taken before the move, since afterwards the unique_ptr here is empty. The
    // service owns the backend, so the pointer is good for as long as audio is.
    silent = backend.get();
    audio = std::make_unique<AudioService>(std::move(backend), sounds);
    silent->Clear();  // forget the volumes the service announces at start
  }
  SilentAudio* silent = nullptr;
  std::unique_ptr<AudioService> audio;
};

TEST(SilentAudio, RecordsEveryCallWithChannelClipLoopAndVolume) {
  SoundsDir dir;
  Rig rig(dir.path);
  AudioService& a = *rig.audio;
  a.PlayMusic("Main Menu");
  a.PlayEffect("043 Clic");
  a.PlayEffect("Entrada Fuego", true);
  a.SetVolume(AudioChannel::Music, 0.25f);
  a.StopEffects();

  const auto& calls = rig.silent->calls();
  // Exactly five, because the rig has already cleared the volume calls made at construction; the
  // indexes below rely on that.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, Op::PlayMusic);
  EXPECT_EQ(calls[0].channel, AudioChannel::Music);
  EXPECT_EQ(calls[0].clip, "Main Menu");
  EXPECT_TRUE(calls[0].loop) << "music loops unless told otherwise";
  EXPECT_EQ(calls[1].op, Op::PlayEffect);
  EXPECT_EQ(calls[1].channel, AudioChannel::Effects);
  EXPECT_EQ(calls[1].clip, "043 Clic");
  EXPECT_FALSE(calls[1].loop) << "effects are one-shots unless told otherwise";
  EXPECT_TRUE(calls[2].loop);
  EXPECT_EQ(calls[3].op, Op::SetVolume);
  EXPECT_EQ(calls[3].channel, AudioChannel::Music);
  EXPECT_FLOAT_EQ(calls[3].volume, 0.25f);
  EXPECT_EQ(calls[4].op, Op::Stop);
  EXPECT_EQ(calls[4].channel, AudioChannel::Effects);
  // Recording needs no sound files at all: game tests see every name.
  EXPECT_TRUE(calls[0].file.empty());
}

TEST(AudioService, MusicReplacesTheTrackAndEffectsOverlap) {
  SoundsDir dir;
  Rig rig(dir.path);
  AudioService& a = *rig.audio;
  EXPECT_EQ(a.currentMusic(), "");
  a.PlayMusic("Main Menu");
  a.PlayMusic("Trainer");
  EXPECT_EQ(a.currentMusic(), "Trainer");
  a.PlayEffect("037 Pitido");
  a.PlayEffect("037 Pitido");
  a.PlayEffect("Chut Dragon");
  // The recorder keeps play order and repeats, so the two whistles in a row must show up as two
  // entries rather than one.
  EXPECT_EQ(rig.silent->Played(AudioChannel::Music), (std::vector<std::string>{"Main Menu", "Trainer"}));
  EXPECT_EQ(rig.silent->Played(AudioChannel::Effects),
            (std::vector<std::string>{"037 Pitido", "037 Pitido", "Chut Dragon"}));
  a.StopMusic();
  EXPECT_EQ(a.currentMusic(), "");
  rig.silent->Clear();
  // StopAll is expected to reach the backend as one stop per channel, music first.
  a.StopAll();
  ASSERT_EQ(rig.silent->calls().size(), 2u);
  EXPECT_EQ(rig.silent->calls()[0].channel, AudioChannel::Music);
  EXPECT_EQ(rig.silent->calls()[1].channel, AudioChannel::Effects);
}

TEST(AudioService, VolumeIsClampedAndMuteKeepsIt) {
  SoundsDir dir;
  Rig rig(dir.path);
  AudioService& a = *rig.audio;
  struct Row {
    float set;
    float kept;
  };
  // Values outside 0 to 1 go to the nearest end: -0.5 becomes 0 and 3 becomes 1. NaN needs its own
  // row because it compares false with both bounds, so a plain clamp would pass it on; it must end
  // up as 0.
  const Row rows[] = {{0.5f, 0.5f},
                      {0.0f, 0.0f},
                      {1.0f, 1.0f},
                      {-0.5f, 0.0f},
                      {3.0f, 1.0f},
                      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                      {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Row& r : rows) {
    a.SetVolume(AudioChannel::Effects, r.set);
    EXPECT_FLOAT_EQ(a.volume(AudioChannel::Effects), r.kept) << "set " << r.set;
    EXPECT_FLOAT_EQ(rig.silent->volume(AudioChannel::Effects), r.kept) << "set " << r.set;
  }

  a.SetVolume(AudioChannel::Music, 0.8f);
  // Muting sends 0 to the backend while the service remembers the level. The kept value moves from
  // 0.8 to 0.6 during the mute, and unmuting must bring back 0.6, the latest one.
  a.SetMuted(AudioChannel::Music, true);
  EXPECT_TRUE(a.muted(AudioChannel::Music));
  EXPECT_FLOAT_EQ(rig.silent->volume(AudioChannel::Music), 0.0f);
  a.SetVolume(AudioChannel::Music, 0.6f);  // changed while muted: still silent
  EXPECT_FLOAT_EQ(rig.silent->volume(AudioChannel::Music), 0.0f);
  EXPECT_FLOAT_EQ(a.volume(AudioChannel::Music), 0.6f);
  a.SetMuted(AudioChannel::Music, false);
  EXPECT_FLOAT_EQ(rig.silent->volume(AudioChannel::Music), 0.6f);
  EXPECT_FALSE(a.muted(AudioChannel::Effects)) << "channels mute separately";
}

TEST(AudioService, StartsBothChannelsAtFullVolume) {
  auto backend = std::make_unique<SilentAudio>();
  SilentAudio* silent = backend.get();
  AudioService a(std::move(backend), "/nonexistent");
  EXPECT_FLOAT_EQ(a.volume(AudioChannel::Music), 1.0f);
  EXPECT_FLOAT_EQ(silent->volume(AudioChannel::Music), 1.0f);
  EXPECT_FLOAT_EQ(silent->volume(AudioChannel::Effects), 1.0f);
  // One volume call per channel at construction, which are the calls Rig throws away.
  EXPECT_EQ(silent->calls().size(), 2u);
}

TEST(AudioService, FilesAreFoundByNameInExtensionOrder) {
  SoundsDir dir;
  dir.Touch("Both.wav");
  dir.Touch("Both.ogg");
  dir.Touch("Wave.wav");
  dir.Touch("Mp3 Only.mp3");
  dir.Touch("C'mon Guys!.ogg");
  dir.Touch("Other.flac");
  // A folder whose name looks like a sound file must not be taken for one, hence the empty result
  // expected for "Folder".
  fs::create_directory(dir.path / "Folder.ogg");
  Rig rig(dir.path, /*needsFiles=*/true);
  struct Row {
    const char* name;
    const char* file;  // "" when none
  };
  const Row rows[] = {{"Both", "Both.ogg"},      {"Wave", "Wave.wav"},         {"Mp3 Only", "Mp3 Only.mp3"},
                      {"C'mon Guys!", "C'mon Guys!.ogg"}, {"Other", ""}, {"Folder", ""},
                      {"Absent", ""}};
  for (const Row& r : rows) {
    const fs::path found = rig.audio->FindSound(r.name);
    // An empty file string in the row stands for "not found", compared against an empty path.
    EXPECT_EQ(found, *r.file ? dir.path / r.file : fs::path()) << r.name;
  }
}

TEST(AudioService, MissingFileIsALoggedNoOp) {
  SoundsDir dir;
  dir.Touch("Main Menu.ogg");
  dir.Touch("043 Clic.wav");
  Rig rig(dir.path, /*needsFiles=*/true);
  AudioService& a = *rig.audio;

  // Started before the log capture so that there is a track for the failed requests to leave
  // alone.
  a.PlayMusic("Main Menu");
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    a.PlayMusic("Estadio");
    a.PlayEffect("Chut Fenix Hielo");
  }
  a.PlayEffect("043 Clic");

  EXPECT_EQ(a.currentMusic(), "Main Menu") << "a missing track leaves the music as it was";
  EXPECT_EQ(rig.silent->Played(AudioChannel::Music), std::vector<std::string>{"Main Menu"});
  EXPECT_EQ(rig.silent->Played(AudioChannel::Effects), std::vector<std::string>{"043 Clic"});
  // The last recorded call is the click, which shows its .wav was resolved and passed along.
  ASSERT_EQ(rig.silent->calls().back().file, dir.path / "043 Clic.wav");
  EXPECT_TRUE(log.Contains("no sound file for \"Estadio\""));
  EXPECT_TRUE(log.Contains("no sound file for \"Chut Fenix Hielo\""));
  // First and last position agree only if the name occurs once, despite three requests. Both would
  // also agree if it were absent, so the Contains check above is needed too.
  EXPECT_EQ(log.Text().find("Estadio"), log.Text().rfind("Estadio")) << "logged once per name";
}

TEST(AudioService, ClipNamesCannotReachOutsideTheSoundsFolder) {
  SoundsDir dir;
  fs::create_directory(dir.path / "sounds");
  dir.Touch("secret.ogg");  // beside the sounds folder, not in it
  Rig rig(dir.path / "sounds", /*needsFiles=*/true);
  LogCapture log;
  // "../secret" would resolve to a file that really exists, so an empty result there comes from
  // refusing the name and not from a failed search.
  for (const char* bad : {"../secret", "sub/x", "..", "", "a\\b"}) {
    EXPECT_EQ(rig.audio->FindSound(bad), fs::path()) << bad;
    rig.audio->PlayEffect(bad);
  }
  EXPECT_TRUE(rig.silent->Played(AudioChannel::Effects).empty());
  EXPECT_TRUE(log.Contains("refused clip name \"../secret\""));
}

TEST(AudioService, GameServiceIsTheInstalledOneAndDefaultsToSilent) {
  AudioService mine(std::make_unique<SilentAudio>(), "/nonexistent");
  // Use returns the service installed before. It is put back below before mine goes out of scope,
  // or the context would be left pointing at a destroyed object.
  AudioService* before = Game().Use<AudioService>(&mine);
  EXPECT_EQ(&Game().audio(), &mine);
  EXPECT_EQ(Game().Use<AudioService>(before), &mine);
  EXPECT_STREQ(Game().audio().backend().name(), "silent") << "nothing opens a sound device unless asked";
}

}  // namespace
}  // namespace cancha
