#pragma once
// AudioManager: the music and sound player of the whole run. Two channels:
// `audioMusic` (one looping track, replaced by the next) and `audioFx`
// (one-shot effects that may overlap). Clips are named by the constants
// below; the platform sound service (Game().audio()) plays them, and the
// manager always remembers what it was asked to play (tests, text mode).
//
// Wake-up like the game manager: the first instance is kept and survives
// scene loads; a later one destroys its own object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"
#include "platform/core/object.h"

namespace cancha {

class AudioManager : public Component {
 public:
  // ---- effects
  static constexpr std::string_view CLIP_REWARD = "snd_reward_anim";
  static constexpr std::string_view CLIP_USAR_BOTELLA = "057 Botella";
  static constexpr std::string_view CLIP_CANCELAR = "052 Cancelar";
  static constexpr std::string_view CLIP_BOTON = "043 Clic";
  static constexpr std::string_view CLIP_CONTINUAR = "063 Evento";
  static constexpr std::string_view CLIP_APARECE_CARTA = "058 Carta (Aparecer)";
  static constexpr std::string_view CLIP_CARTA_PASAR = "Sacar jugadores";
  static constexpr std::string_view CLIP_LEVELING_UP = "Leveling up";
  static constexpr std::string_view CLIP_PITIDO = "037 Pitido";
  static constexpr std::string_view CLIP_PASE = "Pase Normal";
  static constexpr std::string_view CLIP_PASE_ESPECIAL = "Pase Especial";
  static constexpr std::string_view CLIP_PASE_FUEGO = "Pase Fuego";
  static constexpr std::string_view CLIP_PASE_TRUENO = "Pase Trueno";
  static constexpr std::string_view CLIP_DISPARO = "Chut Normal";
  static constexpr std::string_view CLIP_FUEGO = "Chut Fuego";
  static constexpr std::string_view CLIP_FENIX_HIELO = "Chut Fenix Hielo";
  static constexpr std::string_view CLIP_FENIX_FUEGO = "Chut Fenix Fuego";
  static constexpr std::string_view CLIP_DRAGON = "Chut Dragon";
  static constexpr std::string_view CLIP_DRAGON_TRUENO = "Chut Dragon Trueno";
  static constexpr std::string_view CLIP_PIE_CHUTANDO = "Pie Chutando Normal";
  static constexpr std::string_view CLIP_ENTRADA = "Entrada Normal";
  static constexpr std::string_view CLIP_ENTRADA_OSO = "Entrada Oso";
  static constexpr std::string_view CLIP_ENTRADA_PANTERA = "Entrada Pantera";
  static constexpr std::string_view CLIP_ENTRADA_LOBO = "Entrada Lobo";
  static constexpr std::string_view CLIP_ENTRADA_ESPECIAL = "Entrada Especial";
  static constexpr std::string_view CLIP_ENTRADA_TRUENO = "Entrada Trueno";
  static constexpr std::string_view CLIP_ENTRADA_FUEGO = "Entrada Fuego";
  static constexpr std::string_view CLIP_DRIBLAR = "Driblar Normal";
  static constexpr std::string_view CLIP_DRIBLAR_ESPECIAL = "Driblar Especial";
  static constexpr std::string_view CLIP_DRIBLAR_TRUENO = "Driblar Trueno";
  static constexpr std::string_view CLIP_DRIBLAR_FUEGO = "Driblar Fuego";
  static constexpr std::string_view CLIP_PARADA = "Parada Normal";
  static constexpr std::string_view CLIP_TRUENO = "Chut Trueno";
  static constexpr std::string_view CLIP_LOBO = "Chut Lobo";
  static constexpr std::string_view CLIP_PANTERA = "Chut Pantera";
  static constexpr std::string_view CLIP_GOL_ESTADIO = "041 Pitido_GOL";
  static constexpr std::string_view CLIP_BALON_VIAJANDO = "Recorrido Balon Normal";
  static constexpr std::string_view CLIP_BALON_RED = "Balon Red";
  static constexpr std::string_view CLIP_BALON_ROMPE_RED = "Balon Rompe Red";
  static constexpr std::string_view CLIP_PORTERO_POSTE = "Portero Poste";
  static constexpr std::string_view CLIP_PORTERO_DESPEJA = "Portero Despeja";
  // ---- music
  static constexpr std::string_view AUDIO_TRAINER = "Trainer";
  static constexpr std::string_view AUDIO_MAIN_MENU = "Main Menu";
  static constexpr std::string_view AUDIO_ATAQUE = "Attack!";
  static constexpr std::string_view AUDIO_DEFENSA_FACIL = "Defense";
  static constexpr std::string_view AUDIO_DEFENSA_MEDIA = "Troubles";
  static constexpr std::string_view AUDIO_ATAQUE_MEDIA = "C'mon Guys!";
  static constexpr std::string_view AUDIO_ATAQUE_DIFICIL = "Rookie Star";
  static constexpr std::string_view AUDIO_DEFENSA_DIFICIL = "Eternal Rivals";
  static constexpr std::string_view AUDIO_ESTADIO = "Estadio";
  static constexpr std::string_view AUDIO_GOL = "Goal!! (Con Fondo)";
  static constexpr std::string_view AUDIO_GOLENCONTRA = "Oh No";

  /// One channel's state as the game sees it.
  struct MusicChannel {
    std::string clip;   ///< last clip put on the channel
    bool loop = false;
    float volume = 1.0f;
  };

  ~AudioManager() override;

  /// Loads `musicFile`, puts it on the music channel looping, and plays it,
  /// replacing the current music.
  void PlayMusic(std::string_view musicFile);
  /// Plays `soundFile` once on the effects channel (overlapping effects still
  /// sounding), with the channel's loop flag set to `loop`.
  void PlaySound(std::string_view soundFile, bool loop = false);
  /// Volumes of the two channels (the menu's sound switch sets 1 or 0).
  void SetVolumes(float music, float fx);

  MusicChannel audioMusic;
  MusicChannel audioFx;
  /// Every effect asked for, oldest first (bounded; for tests and text mode).
  std::vector<std::string> requestedSounds;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool duplicate_ = false;
};

}  // namespace cancha
