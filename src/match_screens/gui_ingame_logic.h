#pragma once
// GUIIngameLogic: the in-match screen. One component on the match scene's
// interface object; it is the MatchUi the match controller and the event
// machine call for every panel, and it owns the widget tree of the match.
//
// What it shows: the player card with energy, the action panel (three player
// buttons or two keeper buttons), the pass panel with its radar of the pitch
// on which the user picks a team-mate, the special-power buttons, the
// commentary line, the actions, quick-action and kick-off buttons, the
// manual/automatic switch, the scoreboard header, the pause panel, and at
// full time the settlement, the reward cards one after another and the end
// panel.
//
// What it does not do: move the match on. Buttons only raise the user
// controller's flags (PlayerController) or set the pass target; the event
// machine polls them.
//
// Money: the settlement credits the user's purse through the game manager's
// bookkeeping (Manager), which writes memory and database together. The cards
// shown afterwards are exactly the entries credited, and a match is settled
// once, however often its buttons are pressed. Without a game manager (text
// mode on generated teams, some tests) the same amounts are worked out and
// shown, and nothing is credited.
//
// Keys: arrows/WASD steer (the widget kit's axes), Escape toggles pause,
// Enter presses the button marked "Enter" (kick-off, stop and act, confirm,
// continue), Backspace the back button, Tab the control switch; each button
// shows its key. The digits press the buttons that show them; they arrive as
// typed text, so the window keeps text input on during the match.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"
#include "career/operations.h"
#include "career/reward_queue.h"
#include "data/records.h"
#include "match/match_ui.h"
#include "match_screens/gui_game_button.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/input_event.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/theme.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GameLogic;
class JugadorCampo;
class ContestRules;
class Manager;
class GUIIngameLogic;

/// The scoreboard header: clock, score, the opponent's crest and the user's
/// blue bottles, in one of two widget sets (offline, online) chosen by the
/// game manager's `esOnline` every time.
class GUIIngameHeaderLogic : public Component {
 public:
  static constexpr float REFRESH_TIME_HEADER_GUI = 0.1f;
  static constexpr std::string_view TIME_FORMAT = "{0}:00";
  static constexpr const char* REFRESH_NAME = "UpdateGUIHeader";

  /// The clock text for a match minute: two digits at least, then ":00"
  /// (7 -> "07:00", 45 -> "45:00", 90 -> "90:00").
  static std::string FormatClock(int minute);

  ui::Widget* panelHeader = nullptr;
  ui::Label *lbGolesJugador = nullptr, *lbGolesCPU = nullptr, *lbTiempo = nullptr,
            *lbBlueBottle = nullptr;
  ui::Sprite* spEscudoOponente = nullptr;
  ui::Widget* panelHeaderOnline = nullptr;
  ui::Label *lbGolesJugadorOnline = nullptr, *lbGolesCPUOnline = nullptr,
            *lbTiempoOnline = nullptr, *lbBlueBottleOnline = nullptr;
  ui::Sprite* spEscudoOponenteOnline = nullptr;
  std::string atlasEscudos = "escudos";
  /// The match this header shows (none: GameLogic of the running scene).
  GameLogic* logic = nullptr;
  /// The mode flag when no game manager exists (text mode, tests).
  bool isOnlineWithoutManager = false;

  void UpdateGUIHeader();
  void ActualizarMarcador();
  void RestarBotellasAzules();

  void Start() override;

 private:
  bool esOnline() const;
  GameLogic* gl() const;
  ui::Label* lbCurrentTime() const { return esOnline() ? lbTiempoOnline : lbTiempo; }
  ui::Label* lbCurrentBottles() const { return esOnline() ? lbBlueBottleOnline : lbBlueBottle; }
};

/// The reward card of the match (the widget kit's CanvasReward).
class MatchRewardCard : public RewardCardView {
 public:
  ui::Widget* panelReward = nullptr;  ///< dark panel behind the card
  ui::Widget* card = nullptr;
  ui::Label* lbRewardTitle = nullptr;
  ui::Label* lbRewardQuantity = nullptr;
  ui::Sprite* rewardImage = nullptr;
  ui::Sprite* rewardCard = nullptr;
  ui::Widget* rewardPlayer = nullptr;  ///< children: body, face, star, position text
  std::string atlas = "game";

  void ShowCard(const RewardCardContent& t) override;
  void HideCard() override;
  void ShowCardPanel(bool visible) override;
};

class GUIIngameLogic : public Component, public MatchUi {
 public:
  enum class panelActual : int { pausa = 0, nothing = 1 };

  // ---- icon names and energy cost texts
  static constexpr const char* SPRITE_ICONO_CHUTAR = "Icono014_Chutar";
  static constexpr const char* SPRITE_ICONO_PASAR = "Icono001_Pasar";
  static constexpr const char* SPRITE_ICONO_CONTINUAR = "Icono030_Continuar";
  static constexpr const char* SPRITE_ICONO_REGATEAR = "Icono006_Driblar";
  static constexpr const char* SPRITE_ICONO_AGUANTAR = "Icono005_Marcar";
  static constexpr const char* SPRITE_ICONO_ENTRAR = "Icono010_Entrada";
  static constexpr const char* SPRITE_ICONO_DESPEJAR = "Icono018_Despejar";
  static constexpr const char* SPRITE_ICONO_SACAR = "Icono001_Pasar";
  static constexpr const char* SPRITE_ICONO_ATRAPAR = "Icono019_Atrapar";
  static constexpr const char* COSTE_ENERGIA_NORMAL = "-5";
  static constexpr const char* COSTE_ENERGIA_ALTO = "-10";
  static constexpr const char* COSTE_ENERGIA_NULO = "0";
  /// Name of the interface object (and of the cinematic set under it).
  static constexpr const char* kObjectName = "GUIIngameLogic";
  /// Sound names of the buttons.
  static constexpr const char* CLICK_SOUND = "043 Clic";
  static constexpr const char* CANCEL_SOUND = "052 Cancelar";
  static constexpr const char* EVENT_SOUND = "063 Evento";
  static constexpr const char* BOTTLE_SOUND = "057 Botella";
  static constexpr const char* REWARD_SOUND = "snd_reward_anim";

  GUIIngameLogic();
  ~GUIIngameLogic() override;

  // =================================================================== scene
  /// The match this screen shows; set by BuildMatchScreens (none: found).
  GameLogic* logic = nullptr;
  /// The widget tree of the match screen: a UiCanvas on this object, so the
  /// window loop's canvas dispatch and drawing reach it. The pitch view is
  /// its first, deepest widget.
  ui::UiSystem& ui() { return *ui_; }
  ui::UiCanvas* canvas() const { return canvas_; }
  /// Atlases: faces, match sprites and icons, crests.
  std::string atlasCaras = "caras", atlasGame = "game", atlasEscudos = "escudos";
  /// Reward pictures (scene values).
  std::string spRewardMonedas = "icono_moneda", spRewardEnergia = "icono_poder",
              spRewardBotellaAzul = "icono_botella_azul", spRewardBotellaRoja = "icono_botella_roja";
  /// Colour the empty energy label blinks towards, and the blink rate.
  Color energyAlertColor = ui::theme::kEnergyAlert;
  float alertAnimationTime = 2.0f;
  /// The mode flags used when there is no game manager (text mode, tests).
  bool isOnlineWithoutManager = false;
  bool isEventWithoutManager = false;

  // =================================================================== state
  ModoPanelAcciones modoPanelAcciones = ModoPanelAcciones::ElegirAccion;
  panelActual tipoPanel = panelActual::nothing;
  bool currentPlayerNoEnergy = false;
  Color currentEnergyColor = Color::White();
  JugadorCampo* jugadorPasar = nullptr;
  /// The prize field of the opponent's record, as the settlement read it.
  std::string prizePlayerText;
  bool regaloJugador = false;
  bool esNulo = false;
  /// Entries of the card run, and how many were shown.
  std::vector<RewardToCanvas>& rewardsToCanvas() { return rewardQueue_.rewardsToCanvas; }
  int rewardsGiven() const { return rewardQueue_.rewardsGiven; }
  /// Every card shown so far, in order (tests, text mode).
  std::vector<RewardCardContent> cardsShown;
  /// Answers at once whether the device is online (tests); unset: the skip
  /// button asks the remote manager's connectivity check, offline without one.
  std::function<bool()> isOnlineNow;
  /// The match has been settled (credits happen once).
  bool matchSettled() const { return liquidado_; }
  /// A way out of the match has been taken; later exits do nothing.
  bool isLeaving() const { return leaving_; }

  // =================================================================== widgets
  ui::Widget *canvasHUD = nullptr, *pnHUD = nullptr, *pnAcciones = nullptr, *pnPasar = nullptr,
             *pnBtAccion = nullptr, *pnBtAccionRapidas = nullptr, *pnComentarista = nullptr,
             *pnPausa = nullptr;
  ui::Label* lbComentario = nullptr;
  // player card
  ui::Widget* cartaJugador = nullptr;
  ui::Sprite* spPlayerCardImage = nullptr;
  GUIGameButton* btRestoreEnergy = nullptr;
  ui::Label *lbNombreJugador = nullptr, *lbEnergiaJugador = nullptr, *lbValorJugador = nullptr,
            *lbPosJugador = nullptr;
  ui::Sprite *spPosJugador = nullptr, *spFotoJugador = nullptr, *spBarraEnergia = nullptr;
  // action panel
  ui::Widget *accionesJugador = nullptr, *accionesPortero = nullptr;
  GUIGameButton *btRegatearContinuar = nullptr, *btPasarAguantar = nullptr,
                *btChutarEntrar = nullptr, *btDespejar = nullptr, *btAtrapar = nullptr;
  ui::Label *lbRegatearContinuar = nullptr, *lbPasarAguantar = nullptr, *lbChutarEntrar = nullptr,
            *lbDespejar = nullptr, *lbAtrapar = nullptr;
  ui::Sprite *spRegatearContinuar = nullptr, *spPasarAguantar = nullptr, *spChutarEntrar = nullptr,
             *spDespejar = nullptr;
  ui::Label *energyRegatear = nullptr, *energyPasar = nullptr, *energyChutar = nullptr,
            *energyDespejar = nullptr, *energyAtrapar = nullptr;
  // pass panel
  ui::Widget* campoPasar = nullptr;
  ui::Widget* btSpecialButtons = nullptr;
  GUIGameButton *btEspecial1 = nullptr, *btEspecial2 = nullptr, *btPaseNormal = nullptr;
  ui::Sprite *spEspecial1 = nullptr, *spEspecial2 = nullptr;
  ui::Label *lbPaseNormal = nullptr, *lbEtiquetaPasar = nullptr;
  /// Radar markers, in the order of the controller's team lists.
  std::vector<GUIGameButton*> userMarkers, cpuMarkers;
  // other controls
  GUIGameButton *btSacar = nullptr, *btAtras = nullptr, *btSwitchControl = nullptr,
                *btActions = nullptr, *quickPassButton = nullptr, *quickShotButton = nullptr,
                *btPausa = nullptr;
  ui::Label *kickOffLabel = nullptr, *lbSwitchControl = nullptr, *lbKeys = nullptr;
  ui::Joystick* variableJoystick = nullptr;
  ui::Label *lbPlayerDisplayName = nullptr, *lbOpponentDisplayName = nullptr;
  // pause panel
  ui::Label *lbPausaPlayerName = nullptr, *lbPausaOpponentName = nullptr,
            *lbPausaPlayerScore = nullptr, *lbPausaOpponentScore = nullptr;
  ui::Sprite *spPausaPlayerEscudo = nullptr, *spPausaOpponentEscudo = nullptr;
  GUIGameButton* btSkipPause = nullptr;
  // end of the match
  ui::Widget *pnFinPartido = nullptr, *objRewards = nullptr, *objRewardsLost = nullptr,
             *pnVictoria = nullptr, *pnDerrota = nullptr, *pnDerrotaNormal = nullptr,
             *pnDerrotaSaltado = nullptr, *pnFichaje = nullptr, *canvasReward = nullptr;
  GUIGameButton *btDerrotaContinue = nullptr, *btDerrotaRepetir = nullptr,
                *btObtenerRecompensas = nullptr;
  ui::Label *lbMyScore = nullptr, *lbRivalScore = nullptr, *lbTitleFinPartido = nullptr,
            *lbPanelFinalPlayerDisplayName = nullptr, *lbPanelFinalOpponentDisplayName = nullptr;
  ui::Sprite *spEscudoPlayerFinal = nullptr, *spEscudoRivalFinal = nullptr;
  ui::Sprite *spRecompensaVictoriaPoder = nullptr, *spRecompensaVictoriaMonedas = nullptr,
             *spRecompensaVictoriaExtra = nullptr, *spRecompensaDerrota = nullptr;
  ui::Label *lbRecompensaVictoriaPoder = nullptr, *lbRecompensaVictoriaMonedas = nullptr,
            *lbRecompensaVictoriaExtra = nullptr, *lbRecompensaDerrota = nullptr;
  ui::Widget* recompensaPlayer = nullptr;
  GUIGameButton* btCloseReward = nullptr;
  MatchRewardCard matchRewardCard;
  GUIIngameHeaderLogic* header = nullptr;
  /// Gives the header component its widgets (both sets) from this tree.
  void ConnectHeader(GUIIngameHeaderLogic& h);

  /// Blue bottles when there is no game manager (text mode, tests).
  int bottlesWithoutManager = 0;
  /// Every sound the screen asked for, oldest first (tests, text mode).
  std::vector<std::string> playedSounds;

  // ================================================== MatchUi (the match calls)
  void ShowPanelRadar() override;
  void ShowPanelAcciones(ModoPanelAcciones modo) override;
  void ShowPanelPasar(TiposAccion tipoAccion) override;
  void ConfiguraPanelPasar() override;
  void ShowPowerOffer() override;
  void SetSpecialButtonsVisible(bool visible) override;
  void ShowBackButton(bool visible) override;
  void StartRadarPulse() override;
  void StopRadarPulse() override;
  void ShowPanelComentarista() override;
  void ShowBotonAcciones(bool visible) override;
  void ShowBotonAccionesRapidas(bool visible) override;
  void ShowBotonSacar(bool show) override;
  void SetKickOffButtonLabel(const std::string& key) override;
  void ShowSwitchControlButton(bool visible) override;
  void SetSwitchControlInteractable(bool interactable) override;
  void LimpiarOponentesRadar() override;
  void MarcarOponentesRadar() override {}
  void RefreshDatosTarjetaJugador(JugadorCampo* player) override;
  void PonerSpriteJugadorPlayerRadar(JugadorCampo* player) override;
  void HideIdleJoystick() override;
  float GetAxis(std::string_view eje) const override;
  void ActualizarMarcador(int golesJugador, int golesCPU) override;
  void UpdateClock(int minute) override;
  void ShowRewardsButton() override;
  void ShowEndPanel() override { ShowFinalPartido(); }
  void FinalizarPartido() override;
  void FinalizarPartidoOnline() override;
  void FinalizarPartidoEvento() override;
  void GetRewards() override;
  Vec2 WorldToCanvasPosition(Vec2 world) const override;

  // ================================================ operations of the screen
  /// Keyboard: moves the pass target to the next (`step` 1) or previous
  /// (-1) team-mate the radar offers; false when the radar offers none.
  bool ChangePassTarget(int step);
  void SeleccionarJugadorPase(GUIGameButton* jugadorPnPasar, JugadorCampo* seleccionado);
  void Atras();
  void SwitchControl();
  void RestoreEnergy();
  void ActivarBotonesManuales();
  void DesactivarBotonesManuales();
  void ShowPanelPausa();
  void HidePanelPausa();
  /// The back key: pause on, pause off (the pause buttons leave tipoPanel alone).
  void BackKeyHint();
  void ShowRewardCanvas();
  void HideRewardCanvas();
  void ShowFinalPartido();
  void SetRewardsMatchPanel(int quantity, RewardType rewardType,
                            const std::vector<std::string>& spritesUsed,
                            const std::optional<Jugador>& j);
  void GoToMenu();
  void GoToMainMenu();
  void ExitGame();
  void RestartMatch();
  void CampoMinimizado();
  /// Opens the message window (`ventanaMensaje`).
  void ShowPopup();
  /// The first time a kind of decision comes up in a career, a short hint
  /// (localisation key `key`) over the screen until it is closed or play
  /// goes on.
  void ShowHint(std::string_view key);
  ui::Widget* pnHint = nullptr;
  ui::Label* lbHint = nullptr;
  /// The control button's lamp, lit in automatic control.
  ui::Widget* spAutoMode = nullptr;
  /// Opens the message window with the text of localisation key `key`.
  void ShowMessageText(std::string_view key);
  /// Key of the message shown last (empty when none was).
  const std::string& lastMessage() const { return lastMessage_; }
  /// How the match was settled (empty until it was).
  const SettlementResult& LastSettlement() const { return settlementResult_; }
  ui::Widget* ventanaMensaje = nullptr;
  ui::Label* lbMessage = nullptr;
  /// The black backdrop of the pause.
  ui::Widget* fondoNegro = nullptr;
  std::string RecuperarNombreAleatorio();
  static float GetEnergia01(int energiaActual, int energiaMaxima);

  /// The dispatch table of the match buttons.
  void Dispatch(GUIGameButton& button);
  /// Presses the visible, interactable button whose shortcut is `shortcut`.
  /// True when one was pressed.
  bool PressMatchKey(std::string_view shortcut);
  /// Every button a user could press now (active in the tree, interactable),
  /// in tree order; the text mode lists these.
  std::vector<GUIGameButton*> PressableButtons() const;
  /// One window event (pointer, keys, typed digits), for callers that do not
  /// go through UiCanvas::DispatchToAll (text mode, tests).
  void HandleInput(const InputEvent& e);
  /// Draws the whole match frame part: pitch view, then widgets.
  void Draw(Renderer& r) const;
  /// The pitch view widget.
  class MatchView* matchView = nullptr;

  /// The game manager, when the run has one.
  Manager* manager() const;
  GameLogic* gl() const;
  bool esOnline() const;
  bool esEvento() const;
  bool partidoSaltado() const;

  // ================================================== engine callbacks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class GUIGameButton;
  void BuildWidgets();
  void BuildPlayerCard(ui::Widget& hud);
  void BuildActions(ui::Widget& hud);
  void BuildPass(ui::Widget& hud);
  void BuildHint(ui::Widget& hud);
  /// The control button's label and lamp for the mode now on.
  void ShowControlMode(bool automatic);
  void BuildPause(ui::Widget& root);
  void BuildEnd(ui::Widget& hud, ui::Widget& root);
  void BuildMarkers();
  GUIGameButton& MakeButton(ui::Widget& parent, std::string name, GameButtonFunction f,
                            Vec2 pos, Vec2 size, std::string key, std::string shortcut = {});

  void ConfigurarPanelAcciones(ModoPanelAcciones modo);
  void ConfiguraBoton1SacarDespejar(ModoPanelAcciones modo);
  void ConfiguraBoton2Atrapar(ModoPanelAcciones modo);
  void ConfigurarBoton1RegatearContinue(ModoPanelAcciones modo);
  void ConfigurarBoton2PasarAguantar(ModoPanelAcciones modo);
  void ConfiguraBoton3ChutarEntrar(ModoPanelAcciones modo);
  void ConfigurarBoton5ChutarPorteroSolo(ModoPanelAcciones modo);
  Routine WaitForActions();
  void ShowPasarInfo();
  void ShowSpecialButtons();
  void MarcarOponentesPanelPasar(const std::vector<JugadorCampo*>& opponents);
  void LimpiarOponentesPanelPasar();
  void PonerSpriteJugadorPlayer(GUIGameButton* marker);
  void PonerSpriteJugadorSeleccionado(GUIGameButton* marker);
  void PonerSpriteJugadorRivalRadar(JugadorCampo* rival);
  GUIGameButton* MarkerOf(const JugadorCampo* jc) const;
  GameObject* MarkerObjectOf(const JugadorCampo* jc) const;
  void SetupButton(GUIGameButton* b, ui::Label* lb, ui::Sprite* sp, ui::Label* coste,
                const char* key, const char* icon, const char* costText,
                GameButtonFunction f);
  void PlaceSprite(ui::Sprite* s, const std::string& atlas, const std::string& name);
  void PlaySound(std::string_view name);
  int BotellasAzules() const;
  std::string UserTeamName() const;

  // ---- settlement
  enum class MatchOutcome { Win, Draw, Loss };
  MatchOutcome MatchResult() const;
  enum class SettlementKind { Tournament, Event, Online };
  void Liquidar(SettlementKind settlementKind);
  void SetDrawOrDefeat(bool v);
  bool EsEmpateDerrota() const;
  void LeaveWithGift(bool clearSkipped);
  void CreditPrize(int coins, int power, int bottles);
  void AddConsolationPrize(int amount, RewardType type);
  bool PrizeIsPlayer(const std::string& p) const;
  int FreeFieldNumber() const;
  /// Settles the worked-out match through the game manager (one operation).
  void Settle(GameLogic& g);

  std::vector<JugadorCampo*> OpponentsOnPath(JugadorCampo& passer, JugadorCampo* target);

  ui::UiCanvas* canvas_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  std::unique_ptr<ContestRules> reglasPropias_;
  std::vector<ui::Widget*> headerWidgets_;
  RewardQueue rewardQueue_;
  int backListener_ = 0;
  GUIGameButton* markerTarget_ = nullptr;
  bool liquidado_ = false;
  bool leaving_ = false;
  bool rewardsShown_ = false;
  bool giftDelivered_ = false;
  MatchSettlement liquidacion_;
  SettlementResult settlementResult_;
  std::string lastMessage_;
  bool localDrawOrDefeat_ = false;
  std::string onlineOpponentName_;
 private:
  // The scene's one GUIIngameLogic, reached through the game context.
  ContextMember<GUIIngameLogic> member_{this};
};

}  // namespace cancha

namespace cancha {

/// Dims the match screen and locks its touch input (the pause and the
/// tutorial use it). Works on the running match screen's widget tree: the
/// black backdrop is its widget "FondoNegro", a collider is a widget that
/// takes pointer input.
class ManagerPausa {
 public:
  /// The backdrop is drawn exactly when `Pausa` is true.
  static void PonerFondoNegro(bool Pausa);
  /// Every collider of the screen gets its enabled state set to `IsBloqueo`.
  static void BloquearBotonesTodos(bool IsBloqueo);
  /// All colliders to the opposite of `IsBloqueo`, then the listed ones to
  /// `IsBloqueo`: with true, only the listed widgets stay touchable.
  static void BloquearBotonesExceptoVarios(const std::vector<ui::Widget*>& _ColliderBoton, bool IsBloqueo);
  /// The backdrop found when the screen was built (none without a screen).
  static ui::Widget* FondoNegro();
};

}  // namespace cancha
