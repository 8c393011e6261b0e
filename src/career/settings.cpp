#include "career/settings.h"

#include <algorithm>

#include "career/device_language.h"
#include "platform/audio/audio.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"

namespace cancha::settings {
namespace {

int VolumeOf(const PlayerPrefs& p, std::string_view key) {
  return std::clamp(p.GetInt(key, DEFAULT_VOLUME), 0, MAX_VOLUME);
}

}  // namespace

std::string Idioma(std::string_view dispositivo, const PlayerPrefs& p) {
  const std::string elegido = p.GetString(IDIOMA, "");
  for (std::string_view i : IDIOMAS) {
    if (elegido == i) return elegido;
  }
  return LanguageForDevice(dispositivo);
}

int VolumenMusica(const PlayerPrefs& p) { return VolumeOf(p, VOLUMEN_MUSICA); }
int VolumenEfectos(const PlayerPrefs& p) { return VolumeOf(p, VOLUMEN_EFECTOS); }
bool PantallaCompleta(const PlayerPrefs& p) { return p.GetBool(PANTALLA_COMPLETA, false); }

void Apply(std::string_view dispositivo) {
  Game().loc().SetLanguage(Idioma(dispositivo));
  Game().audio().SetVolume(AudioChannel::Music, static_cast<float>(VolumenMusica()) / MAX_VOLUME);
  Game().audio().SetVolume(AudioChannel::Effects, static_cast<float>(VolumenEfectos()) / MAX_VOLUME);
}

}  // namespace cancha::settings
