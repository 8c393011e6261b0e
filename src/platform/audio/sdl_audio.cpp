#include "platform/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>

#include "platform/core/log.h"

namespace cancha {
namespace {

// SDL_mixer keeps one global device, so there is one backend at a time.
bool gOpen = false;

int MixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

class SdlAudio final : public AudioBackend {
 public:
  SdlAudio() { gOpen = true; }
  ~SdlAudio() override {
    // Nothing may still be playing a chunk or track when it is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, music] : music_) Mix_FreeMusic(music);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
  }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool PlayMusic(const SoundClip& clip, bool loop) override {
    Mix_Music* music = LoadMusic(clip);
    if (!music) return false;
    // Loaded before the old track stops, so a bad file leaves the music on.
    Mix_HaltMusic();
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
      LogOnce(clip, "cannot play", Mix_GetError());
      return false;
    }
    return true;
  }

  bool PlayEffect(const SoundClip& clip, bool loop) override {
    Mix_Chunk* chunk = LoadChunk(clip);
    if (!chunk) return false;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return false;  // every voice busy: this one-shot is dropped
    Mix_Volume(channel, effectsVolume_);
    return true;
  }

  void Stop(AudioChannel channel) override {
    if (channel == AudioChannel::Music) {
      Mix_HaltMusic();
    } else {
      Mix_HaltChannel(-1);
    }
  }

  void SetVolume(AudioChannel channel, float volume) override {
    if (channel == AudioChannel::Music) {
      Mix_VolumeMusic(MixVolume(volume));
    } else {
      effectsVolume_ = MixVolume(volume);
      Mix_Volume(-1, effectsVolume_);
    }
  }

  const char* name() const override { return "SDL_mixer"; }

 private:
  Mix_Music* LoadMusic(const SoundClip& clip) {
    if (auto it = music_.find(clip.file.string()); it != music_.end()) return it->second;
    if (bad_.count(clip.file.string())) return nullptr;
    Mix_Music* music = Mix_LoadMUS(clip.file.c_str());
    if (!music) {
      LogOnce(clip, "cannot load", Mix_GetError());
      return nullptr;
    }
    return music_[clip.file.string()] = music;
  }

  Mix_Chunk* LoadChunk(const SoundClip& clip) {
    if (auto it = chunks_.find(clip.file.string()); it != chunks_.end()) return it->second;
    if (bad_.count(clip.file.string())) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
    if (!chunk) {
      LogOnce(clip, "cannot load", Mix_GetError());
      return nullptr;
    }
    return chunks_[clip.file.string()] = chunk;
  }

  // A broken file is reported once and then skipped quietly, like a missing one.
  void LogOnce(const SoundClip& clip, const char* what, const char* error) {
    if (!bad_.insert(clip.file.string()).second) return;
    Log(std::string("audio: ") + what + " \"" + clip.name + "\" (" + clip.file.string() + "): " + error);
  }

  std::map<std::string, Mix_Music*> music_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> bad_;
  int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudio(std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<AudioBackend> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (gOpen) return fail("the sound device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  // A missing decoder only silences files of that kind; WAV always works.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  // Enough voices for a tackle, a whistle and the crowd at once.
  Mix_AllocateChannels(32);
  return std::make_unique<SdlAudio>();
}

}  // namespace cancha
