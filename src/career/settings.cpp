/*
 * Reads the stored language and volumes, replacing absent or out-of-range values, and applies them
 * to the localisation and the audio channels.
 */
#include "career/settings.h"

#include <algorithm>

#include "career/device_language.h"
#include "platform/audio/audio.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"

namespace cancha::settings {
namespace {

int VolumeOf(const PlayerPrefs& p, std::string_view key) {
  // A stored 15 reads as 10 and -3 as 0, so the channel volume stays within 0 to 1.
  return std::clamp(p.GetInt(key, kDefaultVolume), 0, kMaxVolume);
}

}  // namespace

std::string Language(std::string_view deviceLanguage, const PlayerPrefs& p) {
  const std::string chosen = p.GetString(kLanguage, "");
  // Only an exact match counts; any other stored text falls back to the device's language.
  for (std::string_view i : kLanguages) {
    if (chosen == i) return chosen;
  }
  return LanguageForDevice(deviceLanguage);
}

int MusicVolume(const PlayerPrefs& p) { return VolumeOf(p, kMusicVolume); }
int EffectsVolume(const PlayerPrefs& p) { return VolumeOf(p, kEffectsVolume); }
bool FullScreen(const PlayerPrefs& p) { return p.GetBool(kFullScreen, false); }

void Apply(std::string_view deviceLanguage) {
  Game().loc().SetLanguage(Language(deviceLanguage));
  // The cast comes before the division: 8 gives 0.8, where integer division would give 0.
  Game().audio().SetVolume(AudioChannel::Music, static_cast<float>(MusicVolume()) / kMaxVolume);
  Game().audio().SetVolume(AudioChannel::Effects, static_cast<float>(EffectsVolume()) / kMaxVolume);
}

}  // namespace cancha::settings
