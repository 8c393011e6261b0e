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
// The weekly event's panels (event panel, event map, event window) and the
// online panel live in gui_menu_event.cpp; they read the remote manager
// through RemoteEvent.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/reward_queue.h"
#include "career/canvas_reward.h"
#include "career/screen_hooks.h"
#include "data/records.h"
#include "menus/menu_button.h"
#include "menus/menu_widgets.h"
#include "platform/core/object.h"
#include "platform/ui/ui_canvas.h"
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
  static constexpr std::string_view SOUND_ON_SPRITE = "gui_main_button_sound_on";
  static constexpr std::string_view SOUND_OFF_SPRITE = "gui_main_button_sound_off";
  static constexpr std::string_view TOURNAMENT_SPRITE_PREFIX = "gui_tournament_00";
  static constexpr std::string_view LOCKED_LEVEL_SPRITE = "gui_tournament_level_block";
  static constexpr std::string_view BLUE_BOTTLE_SPRITE = "gui_shop_bottle_blue";
  static constexpr std::string_view LEFT_CHARACTER_SPRITE = "gui_main_character_left_0";
  static constexpr std::string_view RIGHT_CHARACTER_SPRITE = "gui_main_character_right_0";
  /// Depth of the tournament elements, above their panel.
  static constexpr int TOURNAMENT_DEPTH = 10;
  /// A locked tournament is drawn in this grey.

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
  /// The two footballers beside the menu: two of our starters in our kit.
  void DressMenuFootballers();
  void HidePanelInicio() override;
  void ShowPanelMapa(int idTorneo, bool backFromGestion) override;
  /// The online panel: the finished matches, newest first.
  void ShowOnline() override;
  void GuardarPartidosFinalizados(const PartidoFinalizado& match) override;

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

  // ---- the weekly event and the online panel (gui_menu_event.cpp)
  /// Checks the connection, fetches the settings behind the loading
  /// overlay, then opens the event panel; "check_internet" when either fails.
  void ShowPanelEvento();
  void ShowPanelEventoLoaded();
  /// The event map after a fresh fetch (back from the event window's map).
  void ShowPanelMapaEvento();
  /// The event map with the settings already fetched.
  void ShowPanelMapaEventoLoaded();
  void UpdatePartidosEvento();
  void ShowPanelVentanaEvento(const std::string& equipo, const std::string& escudo);
  void HidePanelVentanaEvento();
  void FillJugadorSemanal();
  /// Starts the event match of today: the rival's eleven, then team management.
  void EventMatch();
  std::vector<Jugador> ObtenerJugadoresEquipoEvento();
  void HideEventPanel();
  void HideEventMapPanel();
  /// The online panel with the finished matches.
  void HideOnline();
  /// Entries of "partidosfinalizados" with at least two parts: goals for,
  /// goals against and rival name (absent parts read "").
  static std::vector<PartidoFinalizado> CargarPartidosFinalizados();
  void MostrarPartidosFinalizadosUI();
  /// The weekly card's attribute and powers sides swap.
  /// Turns the weekly player's card to its other side.
  void VoltearCartaFichaje();
  /// The remote manager, when the run has one.
  RemoteEvent* RunningEvent() const;
  void ShowCredits();
  void HideCredits();
  void ShowMenu();
  void TouchSound();
  void QuitApplication();
  /// The back key; true when it was used.
  bool BackKey();
  /// The header's message window when the scene has a header, else the
  /// menu's own.
  void ShowMessageText(std::string_view key);
  /// The menu's own message window with a text that takes parameters.
  void ShowMessageText(std::string_view key, std::vector<std::string> args);
  /// Closes the message window; a start-up notice still waiting opens next.
  void HideMessage();
  bool messageOpen() const;

  /// The menu's reward cards: the header's purchases, gifts and prize
  /// windows queue here.
  RewardQueue rewardsToCanvas;
  void ShowRewardCanvas();
  void HideRewardCanvas();

  /// The last open opponent to show as the next one: walking in order, the
  /// id before the first closed opponent; when that is 0 or every opponent
  /// is open, the last open id (0 when none is).
  static int ComputeFrontier(const TeamList& teams);
  /// Map element name: the id in decimal, two digits for 1 to 9.
  static std::string MapElementName(int idEquipo);

  ui::UiSystem& ui();
  /// The scene's canvas ("UI Root"), which the header and the menu's other
  /// panels are built into.
  ui::UiCanvas& canvas() { return *canvas_; }
  /// The reward card's panel.
  ui::Widget* rewardPanel() const { return rewardCard_.panel(); }
  /// The map element of opponent `idEquipo` on the open map; nullptr when
  /// the map does not show it.
  MenuButton* MapButtonOf(int idEquipo) const;
  /// The scene's header, set by the scene's builder; none without one.
  HeaderWindows* header = nullptr;

  // ---- parts, set by the builder (tests know them by name as well)
  ui::Widget* pnStart = nullptr;
  ui::Label* lbTotals = nullptr;  // coins and power, until a header shows them
  ui::Widget* tournamentsPanel = nullptr;
  ui::Widget* pnMap = nullptr;
  ui::Widget* pnWindow = nullptr;
  ui::Widget* pnCredits = nullptr;
  /// The rolling names of the credits (they start again at each opening).
  AutoScroll* creditsAutoScroll = nullptr;
  ui::Widget* pnMessage = nullptr;
  ui::Grid* tournamentGrid1 = nullptr;
  ui::Grid* tournamentGrid2 = nullptr;
  ui::ScrollView* mapScroll = nullptr;
  ui::Widget* mapGrid = nullptr;
  ui::Label* lbMapTitle = nullptr;
  MenuButton* soundButton = nullptr;
  MenuButton* btPlayPanelVentana = nullptr;
  MenuButton* buttonBack = nullptr;
  ui::Widget* eventPanel = nullptr;
  ui::Widget* pnEventMap = nullptr;
  ui::Widget* pnEventWindow = nullptr;
  ui::Widget* pnOnline = nullptr;
  ui::ScrollView* eventMapScroll = nullptr;
  ui::Widget* eventMapGrid = nullptr;
  MenuButton* btPlayEventWindow = nullptr;
  MenuButton* btCredits = nullptr;
  ui::Sprite* spCharacterLeft = nullptr;
  ui::Sprite* spCharacterRight = nullptr;
  MatchWindow matchWindow;
  MatchWindow eventWindow;
  MessageWindow message;
  WeeklyCard weeklyCard;
  ui::Label* lbEventTitle = nullptr;
  ui::Label* lbEventDay = nullptr;
  ui::Label* lbEventMapTitle = nullptr;
  std::vector<FinishedMatchRow> finishedMatches;
  ui::Widget* lbNoMatches = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildScreen();
  void BuildStart(ui::Widget& root);
  void BuildTournaments(ui::Widget& root);
  void BuildMap(ui::Widget& root);
  void BuildWindow(ui::Widget& root);
  void BuildCredits(ui::Widget& root);
  void BuildMessage(ui::Widget& root);
  void BuildEvent(ui::Widget& root);
  void BuildEventMap(ui::Widget& root);
  void BuildEventWindow(ui::Widget& root);
  void BuildOnline(ui::Widget& root);
  void ShowLoading(bool visible);
  /// Runs `fn` on this screen only while it is alive (network answers may
  /// come after the scene is gone).
  std::function<void(bool)> WhileAlive(std::function<void(GUIMenuLogic&, bool)> fn);
  /// Behind the loading overlay: the connectivity check, then fresh event
  /// settings, then `onArrival`; any failure says "check_internet".
  void WithFreshSettings(RemoteEvent& ev, void (GUIMenuLogic::*onArrival)());
  /// Opens the next start-up notice waiting for the menu; false when none.
  bool ShowPendingNotice();
  void ApplyInitialSound();
  void ShowSound(bool activo);
  void ShowExtraReward(const Equipo& e);
  /// The scene's header, when it has one.
  HeaderWindows* Header() const { return header; }
  /// The rewards of a match window: a row of three, or two when
  /// `withExtra` is false.
  static void PlacePrizes(const PrizeRow& premios, bool withExtra);
  /// Builds a match window's row of rewards under `parent`.
  PrizeRow BuildPrizes(ui::Widget& parent);

  ui::UiSystem* ui_ = nullptr;
  ui::UiCanvas* canvas_ = nullptr;
  /// The open map's elements, by opponent.
  std::vector<std::pair<int, MenuButton*>> mapElements_;
  CanvasReward rewardCard_;
  int backListener_ = 0;
  std::shared_ptr<GUIMenuLogic*> lifetime_ = std::make_shared<GUIMenuLogic*>(this);
};

}  // namespace cancha
