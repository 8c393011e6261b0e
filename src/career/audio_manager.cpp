#include "career/audio_manager.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"

namespace cancha {
namespace {
// Enough history for a test or the text mode to see a whole match's effects
// without the list growing for ever in a long run.
constexpr size_t kMaxSonidosPedidos = 256;
}  // namespace

AudioManager* AudioManager::Instance() { return _instance; }

AudioManager::~AudioManager() {
  if (_instance == this) _instance = nullptr;
}

void AudioManager::Awake() {
  if (_instance && _instance != this) {
    esDuplicado_ = true;
    engine().Destroy(gameObject());
    return;
  }
  _instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  if (!esDuplicado_ && _instance == this) _instance = nullptr;
}

void AudioManager::PlayMusic(std::string_view musicFile) {
  audioMusic.clip = std::string(musicFile);
  audioMusic.loop = true;
  Audio().PlayMusic(musicFile, true);
}

void AudioManager::PlaySound(std::string_view soundFile, bool loop) {
  audioFx.clip = std::string(soundFile);
  audioFx.loop = loop;
  if (sonidosPedidos.size() >= kMaxSonidosPedidos) sonidosPedidos.erase(sonidosPedidos.begin());
  sonidosPedidos.emplace_back(soundFile);
  Audio().PlayEffect(soundFile, loop);
}

void AudioManager::SetVolumes(float music, float fx) {
  audioMusic.volume = music;
  audioFx.volume = fx;
  Audio().SetVolume(AudioChannel::Music, music);
  Audio().SetVolume(AudioChannel::Effects, fx);
}

}  // namespace cancha
