/*
 * Plays music and effects by clip name through a replaceable backend. A name is first resolved to
 * a file, with the result cached, and then handed to the backend; volume and mute are kept here
 * per channel and pushed down as one effective level. The silent backend records its calls instead
 * of making sound, so they can be read back afterwards.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {

const char* ToString(AudioChannel channel) { return channel == AudioChannel::Music ? "music" : "effects"; }

// ---- SilentAudio

bool SilentAudio::PlayMusic(const SoundClip& clip, bool loop) {
  calls_.push_back({Op::PlayMusic, AudioChannel::Music, clip.name, clip.file, loop, 0.0f});
  return true;
}

bool SilentAudio::PlayEffect(const SoundClip& clip, bool loop) {
  calls_.push_back({Op::PlayEffect, AudioChannel::Effects, clip.name, clip.file, loop, 0.0f});
  return true;
}

void SilentAudio::Stop(AudioChannel channel) { calls_.push_back({Op::Stop, channel, {}, {}, false, 0.0f}); }

void SilentAudio::SetVolume(AudioChannel channel, float v) {
  calls_.push_back({Op::SetVolume, channel, {}, {}, false, v});
}

std::vector<std::string> SilentAudio::Played(AudioChannel channel) const {
  const Op op = channel == AudioChannel::Music ? Op::PlayMusic : Op::PlayEffect;
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    // Compares the operation alone, since each play operation belongs to one channel; repeats are
    // kept, in call order.
    if (c.op == op) out.push_back(c.clip);
  }
  return out;
}

float SilentAudio::volume(AudioChannel channel) const {
  // Searches backwards, because the latest volume set on this channel is the one in force; 1.0
  // stands until there is one.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->op == Op::SetVolume && it->channel == channel) return it->volume;
  }
  return 1.0f;
}

// ---- AudioService

AudioService::AudioService(std::unique_ptr<AudioBackend> backend)
    : AudioService(std::move(backend), DefaultSoundsDir()) {}

std::filesystem::path AudioService::DefaultSoundsDir() {
  // Recorded sounds in the assets win; otherwise the ones the build
  // synthesises.
  std::error_code ec;
  const std::filesystem::path own = AssetsDir() / "sounds";
  // The error_code overload returns false on a file system error instead of throwing, which leads
  // to the built sounds.
  if (std::filesystem::is_directory(own, ec)) return own;
  return BuildAssetsDir() / "sounds";
}

AudioService::AudioService(std::unique_ptr<AudioBackend> backend, std::filesystem::path soundsDir)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentAudio>()), soundsDir_(std::move(soundsDir)) {
  // The backend starts at whatever its device had; say ours once so both agree.
  PushVolume(AudioChannel::Music);
  PushVolume(AudioChannel::Effects);
}

namespace {

// A clip name becomes a file name inside the sounds folder; one that could
// point elsewhere ("../x", "a/b") is treated as a clip without a file.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length of 3 keeps the NUL in the search set; a plain literal would end before it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::filesystem::path AudioService::FindSound(std::string_view name) {
  // An empty path is a cached result too, so a missing or refused name is logged once, and a file
  // added later is not noticed by this service.
  if (auto it = found_.find(name); it != found_.end()) return it->second;
  std::filesystem::path file;
  if (IsPlainName(name)) {
    // The order is the precedence: when both "goal.ogg" and "goal.wav" exist, the .ogg is used.
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
      std::filesystem::path candidate = soundsDir_ / (std::string(name) + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) {
        file = std::move(candidate);
        break;
      }
    }
    if (file.empty()) {
      Log("audio: no sound file for \"" + std::string(name) + "\" in " + soundsDir_.string() +
          " (tried .ogg, .wav, .mp3)");
    }
  } else {
    Log("audio: refused clip name \"" + std::string(name) + "\" (not a plain file name)");
  }
  found_.emplace(std::string(name), file);
  return file;
}

bool AudioService::Resolve(std::string_view name, SoundClip& clip) {
  clip.name = std::string(name);
  // A backend that needs no files succeeds with an empty path, so the folder is not searched and
  // no missing file is logged.
  if (!backend_->NeedsFiles()) {
    clip.file.clear();
    return true;
  }
  clip.file = FindSound(name);
  return !clip.file.empty();
}

void AudioService::PlayMusic(std::string_view name, bool loop) {
  SoundClip clip;
  if (!Resolve(name, clip)) return;
  // The name changes when the backend accepts the clip. An unresolved or rejected one leaves the
  // previous name, and nothing here stops the music already playing.
  if (backend_->PlayMusic(clip, loop)) currentMusic_ = clip.name;
}

void AudioService::PlayEffect(std::string_view name, bool loop) {
  SoundClip clip;
  if (!Resolve(name, clip)) return;
  backend_->PlayEffect(clip, loop);
}

void AudioService::StopMusic() {
  backend_->Stop(AudioChannel::Music);
  currentMusic_.clear();
}

void AudioService::StopEffects() { backend_->Stop(AudioChannel::Effects); }

void AudioService::StopAll() {
  StopMusic();
  StopEffects();
}

void AudioService::SetVolume(AudioChannel channel, float v) {
  // NaN is caught first because its comparisons are false and clamp would let it through.
  // Otherwise 1.7 becomes 1 and -0.2 becomes 0.
  state(channel).volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  PushVolume(channel);
}

void AudioService::SetMuted(AudioChannel channel, bool muted) {
  state(channel).muted = muted;
  PushVolume(channel);
}

void AudioService::PushVolume(AudioChannel channel) {
  const Channel& c = state(channel);
  // Muting sends 0 but leaves the stored volume alone: a channel at 0.4 returns to 0.4 when
  // unmuted, and a volume set while muted is heard from then on.
  backend_->SetVolume(channel, c.muted ? 0.0f : c.volume);
}

// ---- the context's part

AudioService& GameContext::audio() { return Part<AudioService>(); }

}  // namespace cancha
