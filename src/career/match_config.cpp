#include "career/match_config.h"

#include <string>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "match/game_logic.h"
#include "platform/core/game_context.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

namespace {

class AudioManagerSound final : public MatchSound {
 public:
  void PlayMusic(const std::string& name) override {
    if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlayMusic(name);
  }
  void PlaySound(const std::string& name, bool loop) override {
    if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(name, loop);
  }
};

// Looks the store up on every read: the store outlives any match.
class StoreReads final : public MatchStore {
 public:
  Equipo RecuperarEquipo(int idEquipo) override { return Game().Part<GameStore>().store().RecuperarEquipo(idEquipo); }
  std::vector<Jugador> RecuperarTitularesPorEquipo(int idEquipo) override {
    return Game().Part<GameStore>().store().RecuperarTitularesPorEquipo(idEquipo);
  }
  Jugador RecuperarJugadorPorCara(std::string_view face) override {
    return Game().Part<GameStore>().store().RecuperarJugadorPorCara(face);
  }
};

}  // namespace

MatchStore& GameStoreReads() {
  static StoreReads lecturas;
  return lecturas;
}

MatchSound& MusicPlayerSound() {
  // Stateless: one for the whole run.
  static AudioManagerSound sonido;
  return sonido;
}

void ConfigureFromManager(ConfigPartido& c) {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  m->StartMatch();
  c.store = &GameStoreReads();
  c.esOnline = m->esOnline;
  c.esEvento = m->esEvento;
  c.partidoFalso = m->partidoFalso;
  c.partidoSaltado = m->partidoSaltado;
  c.juegaPorPrimeraVez = m->juegaPorPrimeraVez;
  c.idEquipoCPU = m->idEquipoCPU;
  c.equipoActual = m->equipoActual;
  c.jugadoresEvento = m->jugadoresEvento;
  c.userTeamName = m->nombreequipo;
  c.weekday = m->currentDayOfWeek;
  if (const RemoteEvent* ev = m->engine().context().FindPart<RemoteEvent>()) {
    const PremiosEvento todaysPrizes = ev->dailyPrizes();
    c.eventPrizeCoins = todaysPrizes.monedas;
    c.eventPrizePower = todaysPrizes.poder;
    c.eventPrizeBottles = todaysPrizes.botellas;
    c.playerPrizeDay = ev->ajustes().diaJugador;
    c.playerPrizeFace = ev->ajustes().premioJugador;
  }
  c.eventDayKeyPrefix = std::string(pref::kEventMatchWonPrefix);
  c.random = &m->randomGen;
  // Each hook looks the manager up again: it outlives the match scene, but
  // a hook must not outlive it.
  c.getPrefString = [](std::string_view key) { return Game().prefs().GetString(key); };
  c.setPrefString = [](std::string_view key, const std::string& v) { Game().prefs().SetString(key, v); };
  // The only flag the match sets is the event day's, which the settlement
  // writes together with the day's prizes.
  c.setPrefBool = [](std::string_view, bool) {};
  c.recuperarJugadorPorId = [](int id) {
    Manager* mm = Game().FindPart<Manager>();
    return mm ? mm->RecuperarJugadorPorId(id) : Jugador();
  };
  // The match writes nothing while it runs: its statistics and the energies
  // after it are part of the settlement at the final whistle, one operation
  // of the game manager, so a failed write can never stop play half-way.
  c.actualizarEnergiaDespuesPartido = [](int, int) {};
  c.devolverValorGlobalEquipo = [](int idEquipo) {
    Manager* mm = Game().FindPart<Manager>();
    return mm ? mm->DevolverValorGlobalEquipo(idEquipo) : 0;
  };
  c.actualizarEstadisticas = [](std::string_view) {};
  c.sound = &MusicPlayerSound();
  c.setPartidoSaltado = [](bool v) {
    if (Manager* mm = Game().FindPart<Manager>()) mm->partidoSaltado = v;
  };
  c.setJuegaPorPrimeraVez = [](bool v) {
    if (Manager* mm = Game().FindPart<Manager>()) mm->juegaPorPrimeraVez = v;
  };
}

MatchSceneObjects BuildMatchSceneFromManager(Engine& engine) {
  return BuildMatchScene(engine, [](GameLogic& gl) { ConfigureFromManager(gl.config); });
}

}  // namespace cancha
