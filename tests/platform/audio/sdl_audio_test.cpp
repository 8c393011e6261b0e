// The SDL_mixer backend, run on SDL's "dummy" sound driver so it needs no
// sound card: the mixer really decodes and mixes, the output goes nowhere.

#include "platform/audio/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/window/window_backend.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;

// Sets SDL's driver variable for one scope and then restores it. It must be constructed before the
// device is opened, because SDL reads the variable when audio starts.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) {
    if (const char* v = getenv("SDL_AUDIODRIVER")) old_ = v, had_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  // had_ tells a variable that was unset from one that was set but empty, so each goes back to its
  // own state.
  ~ScopedAudioDriver() { had_ ? setenv("SDL_AUDIODRIVER", old_.c_str(), 1) : unsetenv("SDL_AUDIODRIVER"); }

 private:
  std::string old_;
  bool had_ = false;
};

// A mono 16-bit tone long enough to still sound while the test looks.
void WriteWav(const fs::path& file, int seconds) {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate * static_cast<std::uint32_t>(seconds);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. Three
  // seconds give 66150 samples, 132300 data bytes and a size of 132336.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second: 22050 samples of 2 bytes each, 44100. The next two fields are the bytes per
  // frame and the bits per sample.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // A square wave that flips every 25 samples, so a period is 50 samples and the tone is 441 Hz.
  // The cast keeps the two's complement bits of -3000.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 25) % 2 ? 3000 : -3000));
}

struct SoundsDir {
  fs::path path;
  SoundsDir() {
    char tmpl[] = "/tmp/cancha-sdl-sounds-XXXXXX";
    path = mkdtemp(tmpl);
    WriteWav(path / "Tono.wav", 3);
    // The extension gets this file past the name lookup, so the failure happens in decoding,
    // unlike "Nada", which has no file.
    std::ofstream(path / "Roto.ogg") << "this is not an ogg file";
  }
  ~SoundsDir() { fs::remove_all(path); }
};

TEST(SdlAudio, PlaysRealFilesAndSkipsMissingOrBrokenOnes) {
  ScopedAudioDriver driver("dummy");
  std::string why;
  auto backend = OpenSdlAudio(&why);
  if (!backend) GTEST_SKIP() << "SDL has no dummy sound driver here: " << why;
  EXPECT_STREQ(backend->name(), "SDL_mixer");

  SoundsDir dir;
  {
    // The service takes the device over and lives only in this block; its end is what lets the
    // second open below succeed.
    AudioService audio(std::move(backend), dir.path);
    EXPECT_EQ(OpenSdlAudio(&why), nullptr) << "one device at a time";
    EXPECT_NE(why.find("already open"), std::string::npos);

    audio.PlayMusic("Tono");
    EXPECT_EQ(audio.currentMusic(), "Tono");
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    LogCapture log;
    audio.PlayMusic("Roto");
    audio.PlayMusic("Roto");
    audio.PlayMusic("Nada");
    EXPECT_EQ(audio.currentMusic(), "Tono") << "a bad or missing track leaves the music on";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(log.Contains("cannot load \"Roto\""));
    // The broken track was requested twice, yet the message may appear only once.
    EXPECT_EQ(log.Text().find("cannot load"), log.Text().rfind("cannot load")) << "a broken file is reported once";
    EXPECT_TRUE(log.Contains("no sound file for \"Nada\""));

    audio.PlayEffect("Tono");
    audio.PlayEffect("Tono");
    // -1 counts the busy mixer channels. The three-second tone keeps both effects sounding while
    // the test looks.
    EXPECT_EQ(Mix_Playing(-1), 2) << "effects overlap";
    audio.PlayEffect("Nada");
    EXPECT_EQ(Mix_Playing(-1), 2);

    audio.SetVolume(AudioChannel::Music, 0.5f);
    // Passing -1 as the volume only queries it. Half of MIX_MAX_VOLUME, 128, is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.SetMuted(AudioChannel::Effects, true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);

    audio.StopEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
  }
  // The service closed the device: a new one opens.
  auto again = OpenSdlAudio(&why);
  EXPECT_NE(again, nullptr) << why;
}

TEST(SdlAudio, NoSoundDeviceFallsBackToSilentWithOneLogLine) {
  ScopedAudioDriver driver("no-such-driver");
  LogCapture log;
  auto backend = OpenAudioBackend();
  // Without a device the caller still gets a usable backend, not null.
  ASSERT_NE(backend, nullptr);
  EXPECT_STREQ(backend->name(), "silent");
  EXPECT_TRUE(log.Contains("audio: no sound device"));
  EXPECT_EQ(log.Text().find("audio:"), log.Text().rfind("audio:")) << log.Text();
}

}  // namespace
}  // namespace cancha
