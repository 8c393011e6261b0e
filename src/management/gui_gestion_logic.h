#pragma once
// GUIGestionLogic: the team-management screen (scene 2). It owns the
// screen's state and every operation its buttons reach: the player card and
// its flip, the lineup's selected slot, the level-up hold that turns power
// into experience, the attribute points of a new level, blue and red
// bottles, the two-hour squad energy countdown (kept in "tiemporestante" /
// "ultimotiempoguardado" while the game is closed), the match preview and
// the ways out (match, online match, main menu), and the kits panel.
//
// The widgets are built by BuildTeamManagementScreen (team_management_scene.cpp),
// which sets the logic's widget members as it creates each part.
//
// Every lasting change goes through the game manager's bookkeeping. Where
// one user action changes two totals (power and a level, power and a red
// bottle, coins and a kit) both writes share one database transaction and
// memory is put back if it fails, so a cut-off write never charges without
// giving or gives without charging.
//
// The transfer market (tiers, buy and sell lists, detail card, star
// filter, tier unlock) lives in market.cpp.
//
// Not for: the slot drag-and-drop (CampoDragDropItem) or the formation
// layout (AnimarJugadoresInicial).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_context.h"
#include "career/operations.h"
#include "career/reward_queue.h"
#include "data/records.h"
#include "management/market_widgets.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/widgets.h"

namespace cancha {

class AnimarJugadoresInicial;
class CampoDragDropItem;
class DatosCarta;
class GestionButton;
class GUIHeaderLogic;
class HeaderWindows;
class Manager;

class GUIGestionLogic : public Component {
 public:
  enum class panelActual : int {
    esGestionInicial = 0,
    esMercadoFichaje = 1,
    esPanelBotella = 2,
    esVersus = 3,
    nothing = 4,
  };

  /// Attribute units one point buys.
  static constexpr int CANTIDAD_AUMENTO_ATRIBUTO = 5;
  static constexpr int MAX_ATTRIBUTE = 999;
  /// Period of the automatic squad refill, seconds ("02:00:00").
  static constexpr int REFILL_SECONDS = 7200;
  /// Players below this energy count as tired for the start advice.
  static constexpr int TIRED_ENERGY = 60;
  static constexpr float BOTTLE_STEP = 0.01f;
  /// Text of the blue-bottle button with no bottles in stock, and with some.
  static constexpr std::string_view NO_BOTTLES_TEXT = "+";
  static constexpr std::string_view WITH_BOTTLES_TEXT = "RESTORE";
  /// The same text, localised, as the button shows it.
  static constexpr std::string_view KEY_WITH_BOTTLES = "restaurar_botella";

  /// The wall clock in epoch seconds. Tests replace it to move the clock
  /// across a restart; an empty function goes back to the system's.
  using ClockFn = std::function<std::int64_t()>;
  static void SetClockSource(ClockFn clock);
  static std::int64_t Now();
  /// Seconds from the save moment `saved` ("ultimotiempoguardado") to
  /// `now`, never below 0. Reads epoch seconds, and the older "h:m:s"
  /// time of day as its last occurrence at or before `now` (local time);
  /// anything else counts as no time.
  static std::int64_t SecondsSinceSave(std::string_view saved, std::int64_t now);

  // ---------------------------------------------------------------- state
  panelActual tipoPanel = panelActual::esGestionInicial;
  Jugador* j = nullptr;
  int experienciaActual = 0;
  int nivelActual = 0;
  int energiaActual = 0;
  float EnergiaMaxima = 0;
  float experienciafilledvalue = 0;
  float energiafilledvalue = 0;
  float incrementoExperiencia = 1;
  bool botonSubirExperienciaPulsado = false;
  bool NivelSubido = false;
  int totalEstrellas = 0;
  bool comprandoBotella = false;
  bool llenandobotella = false;
  bool levelUpPanelHiding = false;
  float timeLeft = 0;
  int _horasRestantes = 0;
  int _minutosRestantes = 0;
  int _segundosRestantes = 0;
  std::string tiempoParaLabel;
  Vec2 spCardOriginalPos;

  // ------------------------------------------------------------- widgets
  DatosCarta* datos = nullptr;
  ui::Sprite* flExperiencia = nullptr;
  ui::Sprite* flEnergia = nullptr;
  ui::Sprite* flEnergiaCampo = nullptr;
  ui::Label* lbValorGlobal = nullptr;
  ui::Label* lbCounterExperiencia = nullptr;
  ui::Label* lbNivelActual = nullptr;
  ui::Label* lbPuntosNivel = nullptr;
  ui::Label* lbCuentaAtrasEnergia = nullptr;
  ui::Label* lbBotellasAzules = nullptr;
  ui::Label* lbPoder = nullptr;
  ui::Label* coinsLabel = nullptr;
  ui::Widget* cnAtributos = nullptr;
  ui::Widget* infoHabilidades = nullptr;
  ui::Widget* btReverse = nullptr;
  ui::Sprite* spHabilidad1 = nullptr;
  ui::Sprite* spHabilidad2 = nullptr;
  ui::Label* lbHabilidad1 = nullptr;
  ui::Label* lbHabilidad2 = nullptr;
  ui::Widget* spCardGestion = nullptr;
  ui::Widget* spCard = nullptr;
  ui::Widget* PanelMercado = nullptr;
  ui::Widget* PanelMessageWindow = nullptr;
  ui::Widget* PanelEquipaciones = nullptr;
  ui::Widget* panelMercadoCard = nullptr;
  ui::Widget* panelVersus = nullptr;
  ui::Widget* PanelGestionEquipo = nullptr;
  ui::Widget* PanelSubirNivel = nullptr;
  ui::Widget* PanelBottle = nullptr;
  ui::Widget* PanelVideoReward = nullptr;
  GestionButton* btPlay = nullptr;
  ui::Widget* loadingCollider = nullptr;
  ui::Sprite* escudoRivalVS = nullptr;
  ui::Sprite* versusCrest = nullptr;
  ui::Label* namePlayerVS = nullptr;
  ui::Label* nameRivalVS = nullptr;
  GestionButton* formationButton = nullptr;
  ui::Label* lbLevelAtributo = nullptr;
  /// The bench, laid out again when a player leaves it.
  ui::Grid* gridJugadores = nullptr;
  /// The kits panel's kits; kit n is kits[n - 1].
  std::vector<KitTile> kits;
  HeaderWindows* guiHeaderLogic = nullptr;
  /// Every slot, by creation (slot names change; the objects do not).
  std::vector<CampoDragDropItem*> slots;
  AnimarJugadoresInicial* animator = nullptr;

  /// Called once by the scene builder after it has set the widget members:
  /// loads the power records and sets up the slots.
  void BuildInto(ui::UiCanvas& canvas, GUIHeaderLogic* header, AnimarJugadoresInicial* anim);
  ui::UiSystem* ui() const { return ui_; }

  // ------------------------------------------------------------- the card
  void FillCard(int JugadorRecibido, ui::Sprite* filledJugadorActual, ui::Label* lbValorGlobalAux);
  void VoltearCartaGestion();
  void VoltearCartaGestion2();
  /// The slot press: selection frames, click, card, and the depth lift.
  void PressSlot(CampoDragDropItem& slot);
  void ReleaseSlot(CampoDragDropItem& slot);

  // -------------------------------------------------------- formations
  void ComprobarFormacion();
  /// The formation button: the next formation in the cycle.
  void NextFormation(GestionButton& button);
  /// The eleven-starter rule; false (and "ventana11") when it refuses.
  bool HasElevenStarters();

  // ------------------------------------------------------- progression
  void PressLevelUp(GestionButton& button);
  void ReleaseLevelUp(GestionButton& button);
  void UpLevel();
  void StopUpLevel();
  void SubirExperiencia();
  Routine IncrementoVelocidadSubidaExperiencia();
  void ShowPanelSubirNivel();
  void HidePanelSubirNivel();
  void QuitarPanel();
  Routine DelayPanel();
  void SubirAtributo(std::string_view textoatributo);
  void FillBlueBottle();
  void FillRedBottle();
  void BuyRedBottle(int precioPoderRecibido);
  /// Fills every bar; `save` also saves the refill (the countdown's, not a bottle's).
  void LlenarEnergiaTodosLosJugadores(bool save = true);
  Routine LlenarBotellaCampo(ui::WidgetRef spEnergiaJugador);
  void LlenarBotellaCarta();
  void ActualizarBotonBotellasAzules();
  void CalcularTiempoRestanteParaLlenarEnergia();
  /// Two-digit hours (0..23), minutes and seconds joined by ":".
  static std::string FormatearTiempoRestante(float tiempoEnSegundos);
  /// Stores the countdown and the time of day it was saved at.
  void SaveTimeLeft();

  // ---------------------------------------------- panels and ways out
  void InicializarObjetos();
  void ShowPanelVersus();
  void HidePanelVersus();
  void GoToMatch();
  void GoToMatchOnline();
  void GoToMenu();
  void SkipMatch() {}
  void EnableLoadingCollider();
  void HideMessageWindowPanel();
  void ShowPanelBottle();
  void HidePanelBottle();
  void ShowVideoReward();
  void HideVideoReward();
  void ShowMenu() { HidePanelMercado(); }

  // ------------------------------------------------------------ market
  /// Tiers of the buy list (tier k lists tournament k + 1; the last, 8).
  static constexpr int TIER_COUNT = 7;
  static constexpr int ENTRIES_PER_TIER = 8;
  static constexpr int SALE_ENTRIES = 16;
  /// The tournament whose players tier `k` lists.
  static int TournamentOfTier(int k) { return k == TIER_COUNT - 1 ? 8 : k + 1; }
  /// The buy list's tab switch: the list slides this far down and out,
  /// is rebuilt, and slides back.
  static constexpr float SCROLL_OFFSET = -1000.0f;
  static constexpr float SCROLL_EXIT_TIME = 0.2f;
  static constexpr float SCROLL_ENTRY_WAIT = 0.2f;
  static constexpr float SCROLL_ENTRY_TIME = 0.3f;
  /// More children than this in the buy grid and the oldest go.
  static constexpr size_t MAX_SHOP_CHILDREN = 50;
  void ShowPanelMercado();
  void HidePanelMercado();
  /// The buy tab. `botonMercadoFichaje`: the market is just opening, so the
  /// list is built at once; otherwise (the tab button) it slides out first.
  void ShowBuy(bool botonMercadoFichaje = false);
  /// The sell tab; the list slides out, is rebuilt and slides back.
  void ShowSell();
  void MostrarVenta(bool Comprar);
  /// Keeps the buy grid to MAX_SHOP_CHILDREN children, dropping the oldest.
  void OrganizarJugadores();
  /// The rebuilt list slides back in, then the buy grid is laid out again.
  Routine EsperaCargaFichajes();
  void CambiarKeys(bool comp);
  void CargarMercadoFichajes(bool Comprar);
  /// Shows (`estrellaActiva`) or hides the buy entries of `estrellas` stars.
  void FiltrarStar(int estrellas, bool estrellaActiva);
  /// Every star toggle back to on, every star class listed.
  void ResetFilters();
  void ShowPlayerDetails(int playerID);
  void HidePlayerDetails();
  void VoltearCartaFichaje();
  /// The same flip, animated: the card turns edge-on, the sides swap, and
  /// it turns back to face the user in 0.3 s.
  void VoltearCartaFichaje2();
  static constexpr float FLIP_TIME = 0.3f;
  void BuyPlayer(int JugadorRecibido, bool reward = false);
  void SellPlayer(int JugadorRecibido);
  /// The tier offer: pays `poderAumentado` power and opens tournament `torneoFichaje`'s tier.
  void UnlockFichaje(int torneoFichaje, int poderAumentado);
  void AddPlayers(int torneoFichajeRecibido);
  ui::Widget* GridFichajesCompra = nullptr;
  ui::Widget* GridFichajesVenta = nullptr;
  ui::ScrollView* ScrollCompra = nullptr;
  ui::Widget* spCompra = nullptr;
  ui::Widget* spVenta = nullptr;
  ui::Widget* objNewMarket = nullptr;
  MarketWidgets market;
  /// The reward card's panel.
  ui::Widget* rewardPanel = nullptr;
  /// The player on the detail card.
  Jugador* marketPlayer = nullptr;
  /// Rewards waiting for the reward card (a bought player, a sale's coins).
  RewardQueue rewardsToCanvas;

  void showEquipaciones();
  void hidePanelEquipaciones();
  void CheckEquipaciones();
  void comprarEquipacion(int precioequipacion, int numEquipacion);
  /// The back key; true when it was used.
  bool BackKey();

  // ------------------------------------------------------ sounds, header
  void Sonido(std::string_view clip);
  /// Shows a message on the header's window (nothing without a header).
  void ShowMessage(std::string_view key);
  bool HeaderWindowOpen() const;
  /// Shows a failed save's message; true when the operation was made.
  bool ShowResult(const OperationResult& r);
  /// The advice of the start sequence for `tiredPlayers` tired squad players.
  static std::string_view BottleHint(int tiredPlayers);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Routine StartSequence();
  void RefreshTotals();
  CampoDragDropItem* FieldSlotOf(int numeroCampo) const;
  /// Shows an opened market tier's players.
  void ShowTier(int torneoFichaje);
  bool AwaitingDrawOrDefeat() const;
  /// Slides the market list out and rebuilds it for the buy or sell tab.
  void SwitchTab(bool Comprar);
  /// Where the market list rests (taken before its first slide).
  Vec2 ShopScrollRest();

  Manager* m_ = nullptr;
  /// Counts tab switches, so a slide-in started for an older one stops.
  int tabChanges_ = 0;
  std::optional<Vec2> shopScrollRest_;
  GUIHeaderLogic* header_ = nullptr;
  ui::UiSystem* ui_ = nullptr;
  int backListener_ = 0;
  bool holdActive_ = false;
 private:
  // The scene's one GUIGestionLogic, reached through the game context.
  ContextMember<GUIGestionLogic> member_{this};
};

}  // namespace cancha
