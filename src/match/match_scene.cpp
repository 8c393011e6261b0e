#include "match/match_scene.h"

#include "career/audio_manager.h"
#include "career/bbdd.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

void Balon::Update() {
  const GameLogic* gl = engine().FindObjectOfType<GameLogic>(true);
  if (const JugadorCampo* c = gl ? gl->jugadorPosesion() : nullptr) gameObject().SetPosition(c->posicion());
}

void ConfigurarDesdeManager(ConfigPartido& c) {
  Manager* m = Manager::Instance();
  if (!m) return;
  m->EmpezarPartido();
  c.bbdd = &Bbdd();
  c.esOnline = m->esOnline;
  c.esEvento = m->esEvento;
  c.partidoFalso = m->partidoFalso;
  c.partidoSaltado = m->partidoSaltado;
  c.juegaPorPrimeraVez = m->juegaPorPrimeraVez;
  c.idEquipoCPU = m->idEquipoCPU;
  c.equipoActual = m->equipoActual;
  c.jugadoresEvento = m->jugadoresEvento;
  c.nombreEquipoUsuario = m->nombreequipo;
  c.diaSemana = m->currentDayOfWeek;
  if (const EventoRemoto* ev = m->engine().FindObjectOfType<EventoRemoto>(true)) {
    const PremiosEvento dia = ev->premiosDelDia();
    c.premioMonedasEvento = dia.monedas;
    c.premioPoderEvento = dia.poder;
    c.premioBotellaEvento = dia.botellas;
    c.diaPremioJugador = ev->ajustes().diaJugador;
    c.caraPremioJugador = ev->ajustes().premioJugador;
  }
  c.prefsNameEvento = std::string(pref::PARTIDO_EVENTO_GANADO_PREFIJO);
  c.random = &m->randomGen;
  // Each hook looks the manager up again: it outlives the match scene, but
  // a hook must not outlive it.
  c.getPrefString = [](std::string_view key) { return Prefs().GetString(key); };
  c.setPrefString = [](std::string_view key, const std::string& v) { Prefs().SetString(key, v); };
  // The only flag the match sets is the event day's, which the settlement
  // writes together with the day's prizes.
  c.setPrefBool = [](std::string_view, bool) {};
  c.recuperarJugadorPorId = [](int id) {
    Manager* mm = Manager::Instance();
    return mm ? mm->RecuperarJugadorPorId(id) : Jugador();
  };
  // The match writes nothing while it runs: its statistics and the energies
  // after it are part of the settlement at the final whistle, one operation
  // of the game manager, so a failed write can never stop play half-way.
  c.actualizarEnergiaDespuesPartido = [](int, int) {};
  c.devolverValorGlobalEquipo = [](int idEquipo) {
    Manager* mm = Manager::Instance();
    return mm ? mm->DevolverValorGlobalEquipo(idEquipo) : 0;
  };
  c.actualizarEstadisticas = [](std::string_view) {};
  c.playMusic = [](const std::string& nombre) {
    if (AudioManager* a = AudioManager::Instance()) a->PlayMusic(nombre);
  };
  c.setPartidoSaltado = [](bool v) {
    if (Manager* mm = Manager::Instance()) mm->partidoSaltado = v;
  };
  c.setJuegaPorPrimeraVez = [](bool v) {
    if (Manager* mm = Manager::Instance()) mm->juegaPorPrimeraVez = v;
  };
}

EscenaPartido BuildMatchScene(Engine& engine, const std::function<void(GameLogic&)>& configurar) {
  EscenaPartido e;
  e.campo = &Campo::CrearCampo(engine);
  // The controller's object comes before the event machine's, so its Start
  // (which builds the 22) runs before any machine looks for players.
  GameObject& goLogic = engine.CreateObject("GameLogic");
  e.logic = &goLogic.AddComponent<GameLogic>();
  e.logic->campo = e.campo;
  e.logic->parentJugadores = e.campo->pivote;
  GameObject& iconos = engine.CreateObject(GameLogic::JUGADORES_PARENT_NAME, &goLogic);
  e.logic->parentIconosPnPasar = &iconos;
  e.npcPartido = &engine.CreateObject(NOMBRE_OBJETO_NPC_PARTIDO);
  e.logic->objetoMaquinaEventos = e.npcPartido;
  e.balon = &engine.CreateObject(NOMBRE_BALON);
  e.balon->AddComponent<Balon>();
  ConfigurarDesdeManager(e.logic->config);
  if (configurar) configurar(*e.logic);
  return e;
}

void BuildMatchScene(Engine& engine) { BuildMatchScene(engine, {}); }

EscenaPartido ConstruirPartido(Engine& engine, const Equipo& equipoJugador,
                               const std::vector<Jugador>& titularesJugador, const Equipo& equipoCPU,
                               const std::vector<Jugador>& titularesCPU, uint64_t seed,
                               const std::function<void(ConfigPartido&)>& ajustar) {
  // One seed for every source a match draws from, so a seed replays a match.
  GlobalRandom().Seed(seed);
  static thread_local RandomSource compartido;
  compartido.Seed(seed ^ 0x9e3779b97f4a7c15ULL);
  EscenaPartido e = BuildMatchScene(engine, [&](GameLogic& gl) {
    ConfigPartido& c = gl.config;
    c.equipoJugador = equipoJugador;
    c.equipoCPU = equipoCPU;
    c.titularesJugador = titularesJugador;
    c.titularesCPU = titularesCPU;
    c.idEquipoCPU = equipoCPU.idEquipo;
    c.random = &compartido;
    if (ajustar) ajustar(c);
  });
  e.campo->random = &compartido;
  engine.Step(1.0f / 60.0f);
  return e;
}

}  // namespace cancha
