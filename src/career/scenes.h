#pragma once
// Scene builders of the career layer, registered by the app with
// Engine::RegisterScene:
//   BuildInitialScene   scene 0: the game manager, the store, the music
//                       player, the remote manager's object, the loading
//                       panel and the fade overlay, all surviving loads.
//   BuildMainMenuScene  scene 1 until the real menus exist: a plain screen
//                       (MenuInicial) that lists the tournaments and the
//                       next open opponent, with a button that starts a
//                       match against it.

#include <string>

#include "career/screen_hooks.h"
#include "platform/core/engine.h"

namespace cancha {

namespace ui {
class Button;
class Label;
class Widget;
}  // namespace ui

/// Object name kept for the remote manager of the online layer.
inline constexpr const char* NOMBRE_REMOTE_MANAGER = "RemoteManager";

void BuildInitialScene(Engine& engine);
void BuildMainMenuScene(Engine& engine);

/// The minimal main menu: labels and one button. It answers the game manager's panel
/// calls by remembering which panel is open, and offers the one action the
/// career needs to move: play the next open opponent.
class MenuInicial : public Component, public MenuPanels {
 public:
  enum class Panel { Inicio, Torneos, Mapa, Online };

  /// The tournaments (with their state) and the next opponent, one per line.
  std::string Listado();
  /// Id of the next open opponent: the highest reachable CPU team whose
  /// reward is not spent, or the highest reachable one; 0 when none.
  int SiguienteRival();
  /// Chooses the next open opponent as the map's play button does and loads
  /// team management (or the match at once with `directoAlPartido`).
  /// False when there is no opponent to play.
  bool JugarSiguientePartido(bool directoAlPartido = false);

  Panel panelActual = Panel::Inicio;
  int mapaTorneo = 0;

  void ShowPanelTorneos() override { panelActual = Panel::Torneos; }
  void HidePanelTorneos() override {
    if (panelActual == Panel::Torneos) panelActual = Panel::Inicio;
  }
  void ShowPanelInicio() override { panelActual = Panel::Inicio; }
  void HidePanelInicio() override {
    if (panelActual == Panel::Inicio) panelActual = Panel::Torneos;
  }
  void ShowPanelMapa(int idTorneo, bool) override {
    panelActual = Panel::Mapa;
    mapaTorneo = idTorneo;
  }
  void ShowOnline() override { panelActual = Panel::Online; }
  void GuardarPartidosFinalizados(const PartidoFinalizado& partido) override;

  void Start() override;

 private:
  void ConstruirPantalla();
  void RefrescarPantalla();
  ui::Label* lbTotales = nullptr;
  ui::Label* lbRival = nullptr;
  ui::Widget* lista = nullptr;
  ui::Button* btJugar = nullptr;
};

}  // namespace cancha
