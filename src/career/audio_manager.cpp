#include "career/audio_manager.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {
// Enough history for a test or the text mode to see a whole match's effects
// without the list growing for ever in a long run.
constexpr size_t kMaxRequestedSounds = 256;
}  // namespace

AudioManager::~AudioManager() { Game().StopUsing(this); }

void AudioManager::Awake() {
  AudioManager* alive = Game().FindPart<AudioManager>();
  if (alive && alive != this) {
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  Game().Use(this);
  engine().DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  if (!duplicate_) Game().StopUsing(this);
}

void AudioManager::PlayMusic(std::string_view musicFile) {
  audioMusic.clip = std::string(musicFile);
  audioMusic.loop = true;
  Game().audio().PlayMusic(musicFile, true);
}

void AudioManager::PlaySound(std::string_view soundFile, bool loop) {
  audioFx.clip = std::string(soundFile);
  audioFx.loop = loop;
  if (requestedSounds.size() >= kMaxRequestedSounds) requestedSounds.erase(requestedSounds.begin());
  requestedSounds.emplace_back(soundFile);
  Game().audio().PlayEffect(soundFile, loop);
}

void AudioManager::SetVolumes(float music, float fx) {
  audioMusic.volume = music;
  audioFx.volume = fx;
  Game().audio().SetVolume(AudioChannel::Music, music);
  Game().audio().SetVolume(AudioChannel::Effects, fx);
}

}  // namespace cancha
