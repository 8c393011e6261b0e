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
inline constexpr std::string_view kLanguage = "idioma";
/// int 0..10 (10 full): the music and the effects channels.
inline constexpr std::string_view kMusicVolume = "volumenMusica";
inline constexpr std::string_view kEffectsVolume = "volumenEfectos";
/// bool: the window fills the screen.
inline constexpr std::string_view kFullScreen = "pantallaCompleta";

inline constexpr int kMaxVolume = 10;
inline constexpr int kDefaultVolume = 8;

/// The languages the player may choose.
inline constexpr std::string_view kLanguages[] = {"English", "Spanish"};

/// The language to show: the chosen one, else the one for `deviceLanguage`.
std::string Language(std::string_view deviceLanguage, const PlayerPrefs& p = Game().prefs());
int MusicVolume(const PlayerPrefs& p = Game().prefs());
int EffectsVolume(const PlayerPrefs& p = Game().prefs());
bool FullScreen(const PlayerPrefs& p = Game().prefs());

/// Puts the stored language and volumes into effect (localisation, sound).
void Apply(std::string_view deviceLanguage);

}  // namespace cancha::settings
