#pragma once
// The player's settings, kept in the preferences: the interface language
// (English or Spanish, over the device's), the music and effects volumes,
// full screen and the reminders. Apply() puts the stored ones into effect
// (at start-up and after each change).

#include <string>
#include <string_view>

#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::settings {

/// text: "English" or "Spanish"; absent: the device's language.
inline constexpr std::string_view IDIOMA = "idioma";
/// int 0..10 (10 full): the music and the effects channels.
inline constexpr std::string_view VOLUMEN_MUSICA = "volumenMusica";
inline constexpr std::string_view VOLUMEN_EFECTOS = "volumenEfectos";
/// bool: the window fills the screen.
inline constexpr std::string_view PANTALLA_COMPLETA = "pantallaCompleta";

inline constexpr int MAX_VOLUME = 10;
inline constexpr int DEFAULT_VOLUME = 8;

/// The languages the player may choose.
inline constexpr std::string_view IDIOMAS[] = {"English", "Spanish"};

/// The language to show: the chosen one, else the one for `dispositivo`.
std::string Idioma(std::string_view dispositivo, const PlayerPrefs& p = Game().prefs());
int VolumenMusica(const PlayerPrefs& p = Game().prefs());
int VolumenEfectos(const PlayerPrefs& p = Game().prefs());
bool PantallaCompleta(const PlayerPrefs& p = Game().prefs());

/// Puts the stored language and volumes into effect (localisation, sound).
void Apply(std::string_view dispositivo);

}  // namespace cancha::settings
