#pragma once
// GUIMenuLogic: the career hub of the main-menu scene. It owns the scene's
// canvas ("UI Root") and its panels: the start panel (tournaments, weekly
// event, credits, sound, quit), the tournament list, a tournament's map of
// opponents and the match window with the rewards at stake. `tipoPanel`
// says which one is open; the back key walks back through them.
//
// The game manager opens the list or a map when the scene loads (through
// MenuPanels), possibly before Start: the canvas is built in Awake for that.
//
// There is no online layer yet: the weekly event answers with the
// "no connection" message, and the online panels are not built.

#include <string>
#include <string_view>
#include <vector>

#include "career/screen_hooks.h"
#include "data/records.h"
#include "menus/menu_button.h"
#include "platform/core/object.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha {

class Manager;
class AutoScroll;

class GUIMenuLogic : public Component, public MenuPanels {
 public:
  enum class panelActual : int {
    esPanelTorneo = 0,
    esPanelMapa = 1,
    esPanelMenu = 2,
    esPanelVentana = 3,
    esCreditos = 4,
    esTienda = 5,
    esDaily = 6,
    esNotificacionesOnline = 7,
    esPartidosFinalizadosOnline = 8,
    esOnline = 9,
    esPanelEvento = 10,
    esPanelVentanaEvento = 11,
    esPanelEventoMapa = 12,
    nothing = 13,
  };

  // ---- sprite names
  static constexpr std::string_view SPRITE_SONIDO_ON = "gui_main_button_sound_on";
  static constexpr std::string_view SPRITE_SONIDO_OFF = "gui_main_button_sound_off";
  static constexpr std::string_view SPRITE_TORNEO_PREFIJO = "gui_tournament_00";
  static constexpr std::string_view SPRITE_NIVEL_BLOQUEADO = "gui_tournament_level_block";
  static constexpr std::string_view SPRITE_BOTELLA_AZUL = "gui_shop_bottle_blue";
  static constexpr std::string_view SPRITE_PERSONAJE_IZQ = "gui_main_character_left_0";
  static constexpr std::string_view SPRITE_PERSONAJE_DER = "gui_main_character_right_0";
  /// Depth of the tournament elements, above their panel.
  static constexpr int DEPTH_TORNEO = 10;
  /// A locked tournament is drawn in this grey.
  static constexpr Color COLOR_BLOQUEADO{0.2f, 0.2f, 0.2f, 1.0f};

  /// The screen's one instance in the current scene, or nullptr.
  static GUIMenuLogic* Instance();

  panelActual tipoPanel = panelActual::nothing;
  bool torneosInicializados = false;
  /// Number of unlocked tournaments.
  int ultimoTorneoActivo = 0;
  /// Opponent id chosen last on the map.
  int torneoActual = 0;
  bool backFromGestion = false;
  /// The opponent shown in the match window.
  Equipo equipoJugador;

  // ---- panels asked for by the game manager
  void ShowPanelTorneos() override;
  void HidePanelTorneos() override;
  void ShowPanelInicio() override;
  void HidePanelInicio() override;
  void ShowPanelMapa(int idTorneo, bool backFromGestion) override;
  /// No online panel yet: the start panel stays in front.
  void ShowOnline() override;
  void GuardarPartidosFinalizados(const PartidoFinalizado& partido) override;

  // ---- the rest of the screen
  /// Builds the tournament list (once per scene).
  void InicializarObjetos();
  void HidePanelMapa();
  void UpdateTorneoActual(int idTorneo);
  void UpdatePartidoActual(int idEquipo);
  /// Rebuilds the map of `idTorneo`; `ultimoPartidoActivo` is the frontier.
  void UpdatePartidos(int idTorneo, int ultimoPartidoActivo);
  void ShowPanelVentana(int idEquipo, const std::string& numeroPartido);
  void HidePanelVentana();
  void JugarPorPrimeraVez();
  void GoToMatch();
  void ShowPanelEvento();
  void ShowCredits();
  void HideCredits();
  void ShowMenu();
  void TouchSound();
  void QuitApplication();
  /// The back key; true when it was used.
  bool BackKey();
  /// The header's message window when the scene has a header, else the
  /// menu's own.
  void MostrarMensaje(std::string_view key);
  /// The menu's own message window with a text that takes parameters.
  void MostrarMensaje(std::string_view key, std::vector<std::string> parametros);
  /// Closes the message window; a start-up notice still waiting opens next.
  void HideMensaje();
  bool mensajeAbierto() const;

  /// The last open opponent to show as the next one: walking in order, the
  /// id before the first closed opponent; when that is 0 or every opponent
  /// is open, the last open id (0 when none is).
  static int CalcularFrontera(const ListaEquipos& partidos);
  /// Map element name: the id in decimal, two digits for 1 to 9.
  static std::string NombreElementoMapa(int idEquipo);

  ui::UiSystem& ui();

  // ---- parts, found by tests and the header by name as well
  ui::Widget* pnInicio = nullptr;
  ui::Label* lbTotales = nullptr;  // coins and power, until a header shows them
  ui::Widget* pnTorneos = nullptr;
  ui::Widget* pnMapa = nullptr;
  ui::Widget* pnVentana = nullptr;
  ui::Widget* pnCreditos = nullptr;
  /// The rolling names of the credits (they start again at each opening).
  AutoScroll* autoScrollCreditos = nullptr;
  ui::Widget* pnMensaje = nullptr;
  ui::Grid* gridTorneos1 = nullptr;
  ui::Grid* gridTorneos2 = nullptr;
  ui::ScrollView* scrollMapa = nullptr;
  ui::Widget* gridMapa = nullptr;
  ui::Label* lbTituloMapa = nullptr;
  MenuButton* btSonido = nullptr;
  MenuButton* btPlayPanelVentana = nullptr;
  MenuButton* buttonBack = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ConstruirPantalla();
  void ConstruirInicio(ui::Widget& root);
  void ConstruirTorneos(ui::Widget& root);
  void ConstruirMapa(ui::Widget& root);
  void ConstruirVentana(ui::Widget& root);
  void ConstruirCreditos(ui::Widget& root);
  void ConstruirMensaje(ui::Widget& root);
  /// Opens the next start-up notice waiting for the menu; false when none.
  bool MostrarAvisoPendiente();
  void AplicarSonidoInicial();
  void MostrarSonido(bool activo);
  void MostrarRecompensaExtra(const Equipo& e);
  void ColocarGruposRecompensa(bool conExtra);
  /// The scene's header, when it has one.
  HeaderWindows* Header() const;

  ui::UiSystem* ui_ = nullptr;
  int backListener_ = 0;
  static inline GUIMenuLogic* instance_ = nullptr;
};

}  // namespace cancha
