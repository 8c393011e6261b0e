#include "match_screens/match_screens.h"

#include "career/audio_manager.h"
#include "career/bbdd.h"
#include "career/manager.h"
#include "match/animation_manager.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/npc_partido.h"
#include "match_screens/gui_ingame_logic.h"
#include "match_screens/match_view.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {

PantallasPartido BuildMatchScreens(Engine& engine) {
  PantallasPartido p;
  GameLogic* logic = engine.FindObjectOfType<GameLogic>(true);
  GameObject& obj = engine.CreateObject(GUIIngameLogic::NOMBRE_OBJETO);
  p.gui = &obj.AddComponent<GUIIngameLogic>();
  p.gui->logic = logic;
  p.header = &obj.AddComponent<GUIIngameHeaderLogic>();
  p.gui->ConectarHeader(*p.header);
  p.vista = p.gui->vista;
  p.vista->logic = logic;
  if (!logic) return p;

  logic->SetMatchUi(p.gui);
  if (!logic->iaController) {
    IAController* ia = engine.FindObjectOfType<IAController>(true);
    if (!ia) ia = &obj.AddComponent<IAController>();
    ia->SetGameLogic(logic);
    logic->iaController = ia;
  }
  if (!logic->crearMaquinaEventos) InstallNPCPartido(*logic);
  // A skipped match goes straight to its end panel: no clips to play.
  if (!logic->config.partidoSaltado && !logic->aniManager) {
    GameObject& set = engine.CreateObject("SetCinematico", &obj);
    set.localScale = {1.0f, 1.0f};
    logic->aniManager = &AnimationManager::CrearSetCinematico(set);
  }
  return p;
}

void DibujarPantallaPartido(Engine& engine, Renderer& r) {
  if (GUIIngameLogic* g = engine.FindObjectOfType<GUIIngameLogic>()) g->Draw(r);
}

bool EntradaPantallaPartido(Engine& engine, const InputEvent& e) {
  GUIIngameLogic* g = engine.FindObjectOfType<GUIIngameLogic>();
  if (!g) return false;
  g->HandleInput(e);
  return true;
}

void ConfigurarPartidoDesdeManager(GameLogic& logic, Manager& m) {
  ConfigPartido& c = logic.config;
  c.bbdd = &Bbdd();
  c.esOnline = m.esOnline;
  c.esEvento = m.esEvento;
  c.partidoFalso = m.partidoFalso;
  c.partidoSaltado = m.partidoSaltado;
  c.juegaPorPrimeraVez = m.juegaPorPrimeraVez;
  c.idEquipoCPU = m.idEquipoCPU;
  c.equipoActual = m.equipoActual;
  c.jugadoresEvento = m.jugadoresEvento;
  c.nombreEquipoUsuario = m.nombreequipo;
  c.diaSemana = m.currentDayOfWeek;
  c.random = &m.randomGen;
  // The manager outlives the scene, but each call asks for it again so a
  // shutdown mid-frame finds nothing rather than a dangling pointer.
  c.getPrefString = [](std::string_view k) { return Prefs().GetString(k); };
  c.setPrefString = [](std::string_view k, const std::string& v) { Prefs().SetString(k, v); };
  c.setPrefBool = [](std::string_view k, bool v) { Prefs().SetBool(k, v); };
  c.recuperarJugadorPorId = [](int id) {
    Manager* mm = Manager::Instance();
    return mm ? mm->RecuperarJugadorPorId(id) : Jugador();
  };
  c.actualizarEnergiaDespuesPartido = [](int id, int energia) {
    if (Manager* mm = Manager::Instance()) mm->ActualizarEnergiaDespuesPartido(id, energia);
  };
  c.devolverValorGlobalEquipo = [](int id) {
    Manager* mm = Manager::Instance();
    return mm ? mm->DevolverValorGlobalEquipo(id) : 0;
  };
  c.actualizarEstadisticas = [](std::string_view e) {
    if (Manager* mm = Manager::Instance()) mm->ActualizarEstadisticas(e);
  };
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

}  // namespace cancha
