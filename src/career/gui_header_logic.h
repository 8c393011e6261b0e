#pragma once
// GUIHeaderLogic: the header of the menu scenes (main menu and team
// management). A bar with the user's four totals, the daily gift, the shop
// and the profile; and the panels it opens over the screen: the message
// window every screen reports through (with its extras and the purchase
// window), the shop, the twenty-day calendar, the profile with the team
// name and the kits, and the connection panel.
//
// It lives on the object "GUIHeaderLogic" and builds its widgets into the
// scene's own canvas, above the screen's panels, so one back key and one
// press routing serve both. Everything it changes in the career goes
// through the game manager's operations; what is received is queued on the
// screen's reward cards.
//
// Not for: the screen's own panels (the menu's tournaments, team
// management's lineup).

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/game_context.h"
#include "career/gui_header_widgets.h"
#include "career/random_reward.h"
#include "career/screen_hooks.h"
#include "career/shop_items.h"
#include "platform/core/object.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha {

class DailyManager;
class Manager;
class RewardQueue;
struct OperationResult;

class GUIHeaderLogic : public Component, public HeaderWindows {
 public:
  enum class panelActual : int { esTienda = 0, esDaily = 1, esProfile = 2, esEquipaciones = 3, nothing = 4 };
  enum class TiendaTarget : int { ofertaDiaria = 0, botellas = 1, monedas = 2, energia = 3, equipaciones = 4 };
  enum class VieneDe : int {
    MainMenu = 0,
    GestionEquipo = 1,
    MercadoFichajes = 2,
    Botellas = 3,
    HeaderBotellasAzules = 4,
    HeaderBotellasRojas = 5,
    HeaderMonedas = 6,
    HeaderPoder = 7,
    Equipacion = 8,
  };

  static constexpr int KIT_COUNT = 13;
  /// Tag of the header's kit buttons (kits panel and shop). Team management
  /// keeps its own kits panel under the tags "equipacion" and
  /// "equipaciontienda" in the same canvas, so the header's carry their own;
  /// each button knows its kit number.
  static constexpr std::string_view KIT_TAG = "header_equipacion";
  /// Coins of each kit in the kits panel (kit 1 is owned from the start).
  static constexpr int kKitPrice = 1000;
  /// What the two bonus buttons that once played a video give.
  static constexpr int POWER_BONUS = 250;
  static constexpr int COIN_BONUS = 300;

  /// Builds the bar and its (hidden) panels under `parent`, the canvas root
  /// of the scene, and keeps `ui` for its back key.
  void BuildInto(ui::Widget& parent, ui::UiSystem& ui);

  panelActual tipoPanel = panelActual::nothing;
  /// Percentages of the bonus draw's common and rare prizes.
  int probComun = 60;
  int probRaro = 30;
  /// The current screen's reward cards (set by the scene); nullptr: none.
  RewardQueue* rewards = nullptr;
  /// The management screen's blue-bottle button label ("RESTORE" once the
  /// user has bottles); nullptr on the main menu.
  ui::Label* lbBottlesButton = nullptr;
  /// Runs when the message window closes (the menu opens its next notice).
  std::function<void()> onMessageClosed;

  // ---- HeaderWindows
  void MostrarVentanaMensaje(std::string_view keyTexto) override;
  void ShowPanelCambiarNombre() override;
  void UpdateGUI() override;
  void ShowBlueBottles(int total) override;
  void ShowRedBottles(int total) override;

  // ---- counters: add (or with `positivo` false subtract) and store
  void UpdatePoder(int PoderRecibido, bool positivo);
  void UpdateMoneda(int MonedasRecibidas, bool positivo);
  void UpdateBotellaAzul(int n);
  void UpdateBotellaRoja(int n);

  // ---- windows
  void HideMessageWindowPanel();
  void CloseMessageWindow() override { HideMessageWindowPanel(); }
  bool MessageWindowOpen() const override { return windowOpen(); }
  /// The window's close button: also clears the manager's draw-or-defeat flag.
  void CloseWithButton();
  void MostarVentanaMensajeCompra(const ShopPurchase& purchase);
  /// The purchase window's buy button.
  void BuyWindowItem();
  void ActivarDesactivarPanelConnection(bool Activo, std::string_view _key, std::string_view param = {});

  // ---- panels
  void ShowTienda(TiendaTarget target);
  void ShowPanelTienda(TiendaTarget target, VieneDe vieneDe);
  void HidePanelTienda();
  void ShowDailyRewards();
  void HideDailyRewards();
  void RegalarDaily();
  void HideRegaloEntregado();
  void UpdateDailyRewards();
  /// The bonus claim (the buttons that once played a video, and the daily
  /// random reward): `prize` once per day.
  void ClaimBonus(const RandomPrize& prize, std::string_view tipoReward);
  void DisableDailyRewardButton();
  /// The daily and shop buttons beat while something waits there.
  void AnimarTiendaNuevasOfertas();
  RandomPrize CalcularRandomReward();
  void ShowPanelProfile();
  void HidePanelProfile();
  void HidePanelCambiarNombre();
  /// The rename panel closed without a new name.
  void CloseWithoutName();
  void ShowPanelBuyName();
  void HidePanelBuyName();
  /// Takes the rename input's text as the new team name.
  void CambiarNombreEquipo();
  void SetNuevoNombreEquipo();
  void ShowPanelEquipaciones();
  void HidePanelEquipaciones();
  void CheckEquipaciones();
  void ComprarEquipacion(int precioequipacion, int numEquipacion);
  /// The back key; true when the header used it.
  bool BackKey();
  /// A header button was clicked.
  void PressButton(HeaderButtonFunction f, int value = 0);

  // ---- reading the state
  bool windowOpen() const;
  /// Key of the message shown last (also after it was closed).
  const std::string& lastMessageKey() const { return lastKey_; }
  DailyManager& daily();

  // ---- parts, set by the builder (tests know them by name as well)
  HeaderWidgets parts;
  ui::Widget* barra = nullptr;
  ui::Label* lbPower = nullptr;
  ui::Label* lbCoins = nullptr;
  ui::Label* lbBotellasAzules = nullptr;
  ui::Label* redBottlesLabel = nullptr;
  ui::Label* lbnombre = nullptr;
  ui::Label* lbnombreProfile = nullptr;
  ui::Widget* messageWindow = nullptr;
  ui::Label* lbMessage = nullptr;
  ui::Widget* shopPanel = nullptr;
  ui::Widget* panelDaily = nullptr;
  ui::Widget* panelProfile = nullptr;
  ui::Widget* renamePanel = nullptr;
  ui::TextInput* teamNameInput = nullptr;
  ui::Widget* panelEquipaciones = nullptr;
  ui::Widget* panelConnection = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BuildBar(ui::Widget& parent);
  void BuildWindow(ui::Widget& parent);
  void BuildShopPanel(ui::Widget& parent);
  void BuildDailyPanel(ui::Widget& parent);
  void BuildProfilePanel(ui::Widget& parent);
  void BuildRenamePanel(ui::Widget& parent);
  void BuildKitsPanel(ui::Widget& parent);
  void BuildConnectionPanel(ui::Widget& parent);
  void ShowSection(TiendaTarget target);
  void RefreshProfile();
  void RefreshDailyOffers();
  void QueueReward(int amount, RewardType type, int kit = 0);
  void ShowQueue();
  /// A refused or failed operation: its message, if it has one.
  bool ShowResult(const OperationResult& r);
  void Sonido(std::string_view clip);
  Manager* manager() const;

  ui::UiSystem* ui_ = nullptr;
  int backListener_ = 0;
  ShopPurchase windowItem_;
  /// The purchase window holds an item not bought yet.
  bool pendingPurchase_ = false;
  std::string lastKey_;
  TiendaTarget section_ = TiendaTarget::ofertaDiaria;
 private:
  // The scene's one GUIHeaderLogic, reached through the game context.
  ContextMember<GUIHeaderLogic> member_{this};
};

/// A header button: plays its sound and hands its function to the header.
class GUIHeaderButton : public ui::Button {
 public:
  GUIHeaderButton(std::string name, HeaderButtonFunction f, GUIHeaderLogic* header, int value = 0);
  HeaderButtonFunction function;
  /// The button's own number: the shop section, a kit's number.
  int value = 0;
  /// A kit button's price.
  int kitPrice = 0;
};

}  // namespace cancha
