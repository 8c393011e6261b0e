#include "app/game_scenes.h"

#include <charconv>

#include "app/cli.h"
#include "career/bbdd.h"
#include "career/manager.h"
#include "career/match_config.h"
#include "management/team_management_scene.h"
#include "match_screens/match_screens.h"
#include "menus/scenes.h"
#include "platform/audio/audio.h"
#include "platform/i18n/localization.h"
#include "platform/prefs/player_prefs.h"

namespace cancha::app {

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(Manager::SCENE_ESCENA_INICIAL, "EscenaInicial", BuildInitialScene);
  engine.RegisterScene(Manager::SCENE_MAIN_MENU, "MainMenu", BuildMainMenuScene);
  engine.RegisterScene(Manager::SCENE_GESTION_EQUIPO, "GestionEquipo", BuildTeamManagementScene);
  engine.RegisterScene(Manager::SCENE_PARTIDO, "Partido", [](Engine& e) {
    BuildMatchSceneFromManager(e);
    BuildMatchScreens(e);
  });
}

struct RunServices::Impl {
  PlayerPrefs prefs;
  Localization loc;
  AudioService audio;
  PlayerPrefs* oldPrefs;
  Localization* oldLoc;
  AudioService* oldAudio;
  explicit Impl(bool withSound)
      : audio(withSound ? OpenAudioBackend() : std::make_unique<SilentAudio>()),
        oldPrefs(SetPrefs(&prefs)),
        oldLoc(SetLoc(&loc)),
        oldAudio(SetAudio(&audio)) {}
  ~Impl() {
    SetAudio(oldAudio);
    SetLoc(oldLoc);
    SetPrefs(oldPrefs);
  }
};

RunServices::RunServices(bool withSound) : impl_(std::make_unique<Impl>(withSound)) {}
RunServices::~RunServices() = default;

bool StartMatchAgainst(const std::string& team, std::string& error) {
  Manager* m = Manager::Instance();
  if (!m) {
    error = "the game has not started";
    return false;
  }
  int id = 0;
  const auto [p, ec] = std::from_chars(team.data(), team.data() + team.size(), id);
  const bool byId = ec == std::errc() && p == team.data() + team.size();
  for (const Torneo& t : m->torneos()) {
    for (const Equipo& e : Bbdd().RecuperarPartidosParaElTorneo(t.idTorneo)) {
      if (e.idEquipo == ID_EQUIPO_JUGADOR) continue;
      if (byId ? e.idEquipo != id : e.nombre != team) continue;
      m->HandOverTournamentMatch(e);
      m->CargarEscena(Manager::SCENE_PARTIDO);
      return true;
    }
  }
  error = "no computer team called '" + Shorten(team) + "' (give a team name or id; cancha --db-info lists the tables)";
  return false;
}

}  // namespace cancha::app
