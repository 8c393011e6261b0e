#pragma once
// The engine's sound service: two channels played by clip name.
//
//   Music:   one track at a time, looping; playing a track replaces the one
//            that sounds.
//   Effects: one-shots that overlap each other.
//
// Each channel has a volume (0..1) and a mute switch; a muted channel keeps
// its volume for when it is unmuted. Clips are found by name under
// AssetsDir()/"sounds" as <name>.ogg, <name>.wav or <name>.mp3, in that
// order. A clip with no file is a no-op with one log line per name: the
// game must play the same with or without its sound files.
//
// The sound itself goes through an AudioBackend: SDL_mixer from the window
// backend (sdl_audio.h, opened by OpenAudioBackend in
// platform/window/window_backend.h), SilentAudio for headless runs and
// tests, and SilentAudio again when no sound device opens.
//
// Not for: the game's clip names (the game's AudioManager holds those) or
// positional sound.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"

namespace cancha {

enum class AudioChannel { Music, Effects };

/// Readable channel name for logs and test messages.
const char* ToString(AudioChannel channel);

/// A clip handed to a backend: its name and, when the backend plays files,
/// the file found for it.
struct SoundClip {
  std::string name;
  std::filesystem::path file;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Backends that play real sound want a file; the service skips clips
  /// without one. A backend that only records takes every clip.
  virtual bool NeedsFiles() const { return true; }
  /// Starts `clip` on the music channel, replacing the track there.
  /// False when it could not be played (the track that sounded goes on).
  virtual bool PlayMusic(const SoundClip& clip, bool loop) = 0;
  /// Starts `clip` on the effects channel over whatever sounds there.
  virtual bool PlayEffect(const SoundClip& clip, bool loop) = 0;
  virtual void Stop(AudioChannel channel) = 0;
  /// The volume the player hears on `channel`, 0..1 (0 when muted).
  virtual void SetVolume(AudioChannel channel, float volume) = 0;
  virtual const char* name() const = 0;
};

/// Plays nothing and records every call, for tests and headless runs.
class SilentAudio final : public AudioBackend {
 public:
  enum class Op { PlayMusic, PlayEffect, Stop, SetVolume };
  struct Call {
    Op op;
    AudioChannel channel;
    std::string clip;            ///< PlayMusic / PlayEffect
    std::filesystem::path file;  ///< empty unless constructed with needsFiles
    bool loop = false;           ///< PlayMusic / PlayEffect
    float volume = 0.0f;         ///< SetVolume
  };

  /// With `needsFiles`, behaves like a real backend towards the service:
  /// clips without a file never reach it.
  explicit SilentAudio(bool needsFiles = false) : needsFiles_(needsFiles) {}

  bool NeedsFiles() const override { return needsFiles_; }
  bool PlayMusic(const SoundClip& clip, bool loop) override;
  bool PlayEffect(const SoundClip& clip, bool loop) override;
  void Stop(AudioChannel channel) override;
  void SetVolume(AudioChannel channel, float volume) override;
  const char* name() const override { return "silent"; }

  const std::vector<Call>& calls() const { return calls_; }
  /// Names of the clips played on `channel`, in order.
  std::vector<std::string> Played(AudioChannel channel) const;
  /// The last volume set on `channel` (1 before any).
  float volume(AudioChannel channel) const;
  void Clear() { calls_.clear(); }

 private:
  bool needsFiles_;
  std::vector<Call> calls_;
};

class AudioService {
 public:
  /// Over `backend` (SilentAudio when null), clips from DefaultSoundsDir().
  explicit AudioService(std::unique_ptr<AudioBackend> backend = nullptr);
  /// AssetsDir()/"sounds" when it exists, else the build's synthesised
  /// sounds in BuildAssetsDir()/"sounds".
  static std::filesystem::path DefaultSoundsDir();
  /// Over `backend`, clips from `soundsDir`.
  AudioService(std::unique_ptr<AudioBackend> backend, std::filesystem::path soundsDir);
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// Plays the track `name` on the music channel, replacing the current one.
  /// A track without a file changes nothing.
  void PlayMusic(std::string_view name, bool loop = true);
  /// Plays `name` once (or, with `loop`, until StopEffects) over the effects
  /// that are sounding.
  void PlayEffect(std::string_view name, bool loop = false);
  void StopMusic();
  void StopEffects();
  void StopAll();

  /// Clamped to 0..1; a value that is not a number counts as 0.
  void SetVolume(AudioChannel channel, float volume);
  float volume(AudioChannel channel) const { return state(channel).volume; }
  void SetMuted(AudioChannel channel, bool muted);
  bool muted(AudioChannel channel) const { return state(channel).muted; }

  /// The track on the music channel; empty when none (stopped, or never started).
  const std::string& currentMusic() const { return currentMusic_; }

  /// The file for clip `name`; empty, with one log line per name, when there is none.
  std::filesystem::path FindSound(std::string_view name);
  const std::filesystem::path& soundsDir() const { return soundsDir_; }

  AudioBackend& backend() { return *backend_; }

 private:
  struct Channel {
    float volume = 1.0f;
    bool muted = false;
  };
  Channel& state(AudioChannel c) { return c == AudioChannel::Music ? music_ : effects_; }
  const Channel& state(AudioChannel c) const { return c == AudioChannel::Music ? music_ : effects_; }
  void PushVolume(AudioChannel c);
  // The clip for `name`, or false when the backend wants a file and there is none.
  bool Resolve(std::string_view name, SoundClip& clip);

  std::unique_ptr<AudioBackend> backend_;
  std::filesystem::path soundsDir_;
  Channel music_;
  Channel effects_;
  std::string currentMusic_;
  // Found files by name ("" when missing), so a clip played every tackle
  // asks the disk once.
  std::map<std::string, std::filesystem::path, std::less<>> found_;
};

}  // namespace cancha
