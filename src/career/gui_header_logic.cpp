/*
 * Turns header button presses into panel changes, purchases, daily claims and team name or kit
 * changes, and repaints the header from the results. A press goes through PressButton to a
 * handler; what changes the player's totals is passed to the Manager, whose OperationResult
 * decides between a repaint with reward cards and an error message. Rewards take two steps:
 * QueueReward adds entries, then ShowQueue opens the card screen. tipoPanel records which panel is
 * open and steers BackKey, so code that shows or hides a panel has to keep it in step. The
 * DailyManager's flags decide which gifts can be pressed, and they are refreshed before the
 * widgets that read them.
 */
#include "career/gui_header_logic.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"

#include <algorithm>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/connectivity.h"
#include "career/daily_manager.h"
#include "career/manager.h"
#include "career/operations.h"
#include "career/pref_keys.h"
#include "career/reward_queue.h"
#include "platform/core/engine.h"

namespace cancha {
namespace {

using F = HeaderButtonFunction;

// Text keys rather than display text: they are handed to SetKey on a label, and the first three
// also become lastKey_ when their message opens.
constexpr std::string_view kPurchaseDone = "compra_realizada";
constexpr std::string_view kNoConnection = "check_internet";
constexpr std::string_view kAlreadyClaimed = "daily_ya_reclamado";
constexpr std::string_view kRestoreBottlesButton = "boton_restaurar";

// Accepts null, so callers can pass widgets that a given screen did not build.
void SetShown(ui::Widget* w, bool visible) {
  if (w) w->SetActive(visible);
}

}  // namespace

// Null when the context holds no Manager. Callers test the pointer before using it, and most
// handlers then simply do nothing.
Manager* GUIHeaderLogic::manager() const { return Game().FindPart<Manager>(); }

// Hands back a reference, so unlike manager() there is nothing to test before use.
DailyManager& GUIHeaderLogic::daily() { return engine().context().Part<DailyManager>(); }

void GUIHeaderLogic::Sonido(std::string_view clip) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(clip);
}

// ================================================================ life

void GUIHeaderLogic::Start() {
  // The name shown is the stored one, or the default while none was chosen;
  // the default is not written, so the main menu can still ask for a name.
  Manager* m = manager();
  // The name has to be settled here before SetNuevoNombreEquipo, which copies the manager's
  // nombreequipo into both labels. A name already in memory is kept when none is stored.
  if (m) {
    if (Game().prefs().HasKey(pref::kTeamName)) {
      m->nombreequipo = pref::TeamName();
    } else if (m->nombreequipo.empty()) {
      m->nombreequipo = std::string(pref::kDefaultTeamName);
    }
  }
  SetNuevoNombreEquipo();
  tipoPanel = panelActual::nothing;
  UpdateGUI();
}

// MenuCargado runs first because RefreshDailyOffers paints from the daily flags.
void GUIHeaderLogic::OnEnable() {
  if (Manager* m = manager()) daily().MenuCargado(*m);
  RefreshDailyOffers();
}

// A listener id of 0 stands for none registered, so clearing it makes a second call harmless.
void GUIHeaderLogic::OnDestroy() {
  if (ui_ && backListener_) ui_->RemoveBackListener(backListener_);
  backListener_ = 0;
}

// The profile is repainted on each update while it is open, so a change of rating or statistics
// shows without reopening it.
void GUIHeaderLogic::Update() {
  if (panelProfile && panelProfile->activeSelf()) RefreshProfile();
}

// ============================================================== counters

void GUIHeaderLogic::UpdateGUI() {
  // The counters are read from the manager's totals, not kept here, so this can be called after
  // any operation, failed or not.
  Manager* m = manager();
  if (!m) return;
  const ObjetoPlayerPref& o = m->objetoplayer();
  if (lbPower) lbPower->SetText(std::to_string(o.poder));
  if (lbCoins) lbCoins->SetText(std::to_string(o.monedas));
  ShowBlueBottles(o.botellasazules);
  ShowRedBottles(o.botellasrojas);
}

void GUIHeaderLogic::ShowBlueBottles(int total) {
  if (lbBotellasAzules) lbBotellasAzules->SetText(std::to_string(total));
}

void GUIHeaderLogic::ShowRedBottles(int total) {
  if (redBottlesLabel) redBottlesLabel->SetText(std::to_string(total));
}

// Edits a copy of the totals and submits it whole through ChangeTotals; the manager's own object
// is not touched here. The sign comes from positivo: with 120 power, a call with 50 and false
// submits 70.
void GUIHeaderLogic::UpdatePoder(int PoderRecibido, bool positivo) {
  Manager* m = manager();
  if (!m) return;
  ObjetoPlayerPref op = m->objetoplayer();
  op.poder += positivo ? PoderRecibido : -PoderRecibido;
  ShowResult(m->ChangeTotals(op));
  UpdateGUI();
}

void GUIHeaderLogic::UpdateMoneda(int MonedasRecibidas, bool positivo) {
  Manager* m = manager();
  if (!m) return;
  ObjetoPlayerPref op = m->objetoplayer();
  op.monedas += positivo ? MonedasRecibidas : -MonedasRecibidas;
  ShowResult(m->ChangeTotals(op));
  UpdateGUI();
}

// Here n carries its own sign, unlike the power and coin versions: -1 spends a bottle. The
// button's text changes to the restore key only after a successful gain.
void GUIHeaderLogic::UpdateBotellaAzul(int n) {
  Manager* m = manager();
  if (!m) return;
  ObjetoPlayerPref op = m->objetoplayer();
  op.botellasazules += n;
  if (ShowResult(m->ChangeTotals(op)) && n > 0 && lbBottlesButton) {
    lbBottlesButton->SetKey(std::string(kRestoreBottlesButton));
  }
  UpdateGUI();
}

void GUIHeaderLogic::UpdateBotellaRoja(int n) {
  Manager* m = manager();
  if (!m) return;
  ObjetoPlayerPref op = m->objetoplayer();
  op.botellasrojas += n;
  ShowResult(m->ChangeTotals(op));
  UpdateGUI();
}

// Common end of an operation: passes r.ok back so callers can chain on it. On failure it repaints
// the counters and shows the message, if there is one; an empty message fails silently on screen.
bool GUIHeaderLogic::ShowResult(const OperationResult& r) {
  if (!r.ok) {
    UpdateGUI();
    if (!r.message.empty()) MostrarVentanaMensaje(r.message);
  }
  return r.ok;
}

// ============================================================ rewards

void GUIHeaderLogic::QueueReward(int amount, RewardType type, int kit) {
  if (!rewards) return;
  std::optional<Jugador> j;
  Manager* m = manager();
  if (type == RewardType::jugador && m) j = m->randomRewardPlayer;
  rewards->rewardsToCanvas.emplace_back(amount, type, j, kit);
}

void GUIHeaderLogic::ShowQueue() {
  // A card already open shows the new entries in the same run.
  if (rewards && !rewards->cardVisible()) rewards->ShowRewardCanvas();
}

// ============================================================ buttons

void GUIHeaderLogic::PressButton(HeaderButtonFunction f, int value) {
  Manager* m = manager();
  switch (f) {
    case F::ShowTienda:
      ShowTienda(static_cast<TiendaTarget>(value));
      break;
    case F::HideTienda:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelTienda();
      break;
    case F::HideMessageWindowPanel:
      Sonido(AudioManager::CLIP_CANCELAR);
      CloseWithButton();
      break;
    case F::ShowDailyRewards:
      Sonido(AudioManager::CLIP_BOTON);
      tipoPanel = panelActual::esDaily;
      if (m) m->esTienda = true;
      ShowDailyRewards();
      break;
    case F::HideDailyRewards:
      Sonido(AudioManager::CLIP_CANCELAR);
      HideDailyRewards();
      break;
    case F::RegalarDaily:
      // With no gift due the press is ignored, without sound or message.
      if (daily().hayRecompensa) {
        Sonido(AudioManager::CLIP_BOTON);
        RegalarDaily();
      }
      break;
    case F::HideRegaloEntregado:
      HideRegaloEntregado();
      break;
    case F::RVEnergy:
      Sonido(AudioManager::CLIP_BOTON);
      ClaimBonus({RewardType::poder, POWER_BONUS}, "Energy");
      break;
    case F::RVMonedas:
      Sonido(AudioManager::CLIP_BOTON);
      ClaimBonus({RewardType::moneda, COIN_BONUS}, "Coins");
      break;
    case F::ComprarBotellaRojaVideo:
      Sonido(AudioManager::CLIP_BOTON);
      ClaimBonus({RewardType::botellaroja, 1}, "Bottle");
      break;
    case F::ComprarRewardDiario:
      Sonido(AudioManager::CLIP_BOTON);
      // Tested before the draw so that a press on a claimed bonus does not use up random numbers.
      // ClaimBonus repeats the test, since the fixed bonuses reach it directly.
      if (daily().hayRecompensaReward && !(m && m->ofertaObtenidaReward)) {
        ClaimBonus(CalcularRandomReward(), "random");
      } else {
        MostrarVentanaMensaje(kAlreadyClaimed);
      }
      break;
    case F::CambiarNombreEquipo:
      Sonido(AudioManager::CLIP_BOTON);
      CambiarNombreEquipo();
      break;
    case F::CerrarCambioNombre:
      Sonido(AudioManager::CLIP_CANCELAR);
      CloseWithoutName();
      break;
    case F::CerrarComprarNombre:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelBuyName();
      break;
    case F::ShowComprarNombre:
      Sonido(AudioManager::CLIP_BOTON);
      ShowPanelBuyName();
      break;
    case F::ShowCambiarNombre:
      Sonido(AudioManager::CLIP_BOTON);
      ShowPanelCambiarNombre();
      break;
    case F::ShowProfile:
      Sonido(AudioManager::CLIP_BOTON);
      ShowPanelProfile();
      break;
    case F::HideProfile:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelProfile();
      break;
    case F::ShowEquipaciones:
      Sonido(AudioManager::CLIP_BOTON);
      ShowPanelEquipaciones();
      CheckEquipaciones();
      break;
    case F::HideEquipaciones:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelEquipaciones();
      break;
    case F::ComprarEquipacion:
      // Just the sound: the price is held by the button, so GUIHeaderButton's click handler makes
      // the purchase itself after this call.
      Sonido(AudioManager::CLIP_BOTON);
      break;
    case F::BuyShopItem:
      Sonido(AudioManager::CLIP_BOTON);
      BuyWindowItem();
      break;
    case F::ShopSection:
      Sonido(AudioManager::CLIP_BOTON);
      ShowSection(static_cast<TiendaTarget>(value));
      break;
    default:
      // Functions that map to a shop item open the confirmation window. Nothing is bought until
      // BuyShopItem is pressed there.
      if (std::optional<ShopPurchase> a = PurchaseForFunction(f)) {
        Sonido(AudioManager::CLIP_BOTON);
        MostarVentanaMensajeCompra(*a);
      }
      // The sign-in, ranking and invitation buttons of other platforms do
      // nothing here: the game has no third-party accounts.
      break;
  }
}

GUIHeaderButton::GUIHeaderButton(std::string name, HeaderButtonFunction f, GUIHeaderLogic* header, int v)
    : ui::Button(std::move(name)), function(f), value(v) {
  functionValue = static_cast<int>(f);
  // The handler captures the button and the header as raw pointers, so the header must still exist
  // whenever the button can be pressed. function, value and kitPrice are read at press time, so
  // changing them later takes effect.
  onClick = [this, header](ui::Button&) {
    if (!header) return;
    if (function == HeaderButtonFunction::ComprarEquipacion) {
      header->PressButton(function, value);
      header->ComprarEquipacion(kitPrice, value);
      // Repaints the kit list whether the press bought a kit, wore it or changed nothing.
      header->CheckEquipaciones();
      return;
    }
    header->PressButton(function, value);
  };
}

// ============================================================ windows

void GUIHeaderLogic::MostrarVentanaMensaje(std::string_view keyTexto) {
  // Recorded even when there is no window. HideMessageWindowPanel later reads the key to recognise
  // the prize windows.
  lastKey_ = keyTexto;
  // An ordinary message cancels a purchase waiting in the shared window, so a later buy press
  // cannot act on the previous item.
  pendingPurchase_ = false;
  if (!messageWindow) return;
  const HeaderMessageParts& v = parts.message;
  if (lbMessage) {
    lbMessage->SetKey(std::string(keyTexto));
    lbMessage->SetActive(true);
  }
  // The same window serves messages and purchases, so parts left visible by the last use are
  // hidden first; those this key needs are shown again below.
  for (ui::Widget* w : {static_cast<ui::Widget*>(v.lbPurchaseTitle), v.btComprar, static_cast<ui::Widget*>(v.spItem),
                        static_cast<ui::Widget*>(v.lbItemQuantity), v.btMessageShop, v.objPower,
                        v.btHeaderExit}) {
    SetShown(w, false);
  }
  // Compares whole keys, so a key that matches none of the lists gets the plain text window with
  // its close button.
  const auto isOneOf = [&](std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), keyTexto) != keys.end();
  };
  SetShown(v.objBotella, isOneOf({"windowexperience", "windowbluebottle"}));
  SetShown(v.objBotellaRoja, isOneOf({"windowredbottle"}));
  SetShown(v.objLevelUp, isOneOf({"windowloser"}));
  SetShown(v.btAceptarInvitacion, isOneOf({"notificacion_nuevo_partido"}));
  const bool powerWindow = isOneOf({"windowpower"});
  SetShown(v.objPower, powerWindow);
  SetShown(v.btAtras, powerWindow);
  SetShown(v.btComprar, powerWindow);
  // The buy and back pair takes the close button's place.
  SetShown(v.btCloseMessage, !powerWindow);
  const bool prizeWindow = isOneOf({"VentanaPremioTorneo", "ventana_premio_evento"});
  SetShown(v.premioTorneo, prizeWindow);
  SetShown(v.btMessageShop, isOneOf({"no_botellas"}));
  SetShown(v.btHeaderExit, isOneOf({"salir_juego"}));
  Manager* m = manager();
  if (prizeWindow && m) {
    int amount = 0;
    if (keyTexto == "VentanaPremioTorneo") {
      // Looks up the prize of the tournament whose id is in torneoRegalo; with no match the amount
      // stays 0.
      for (const Torneo& t : m->torneos()) {
        if (t.idTorneo == m->torneoRegalo) amount = t.premio;
      }
    } else {
      RemoteEvent* event = engine().context().FindPart<RemoteEvent>();
      amount = event ? event->premioFinal() : 0;
    }
    if (v.prizeLabel) v.prizeLabel->SetText(std::to_string(amount));
    // Queued while the window opens but not shown yet: the cards would otherwise compete with the
    // window. HideMessageWindowPanel shows them.
    QueueReward(amount, RewardType::moneda);
  }
  messageWindow->SetActive(true);
}

void GUIHeaderLogic::HideMessageWindowPanel() {
  // Read before hiding, since windowOpen() looks at the active state. Read afterwards it would be
  // false, and neither the prize cards nor onMessageClosed would run. It also keeps a call on a
  // closed window from firing the callback.
  const bool open = windowOpen();
  SetShown(messageWindow, false);
  // The prize windows hand their coins to the screen's cards as they close.
  if (open && (lastKey_ == "VentanaPremioTorneo" || lastKey_ == "ventana_premio_evento")) ShowQueue();
  if (open && onMessageClosed) onMessageClosed();
}

void GUIHeaderLogic::CloseWithButton() {
  // Cleared before the window closes, so onMessageClosed already sees it false.
  if (Manager* m = manager()) m->esEmpateDerrota = false;
  HideMessageWindowPanel();
}

bool GUIHeaderLogic::windowOpen() const { return messageWindow && messageWindow->activeSelf(); }

void GUIHeaderLogic::MostarVentanaMensajeCompra(const ShopPurchase& a) {
  // Opening an empty message first resets the shared window. It also clears pendingPurchase_, so
  // the item and the flag must be set after this call, not before.
  MostrarVentanaMensaje({});
  windowItem_ = a;
  pendingPurchase_ = true;
  lastKey_.clear();
  const HeaderMessageParts& v = parts.message;
  SetShown(lbMessage, false);
  SetShown(v.lbPurchaseTitle, true);
  SetShown(v.btComprar, true);
  SetShown(v.btAtras, true);
  SetShown(v.btCloseMessage, false);
  if (ui::Sprite* sp = v.spItem) {
    sp->SetSprite("Menu", a.sprite);
    sp->SetActive(true);
  }
  // The quantity is what the player receives. For bottles the blue count wins if it is above 0;
  // otherwise the red one is shown.
  int amount = 0;
  switch (a.tipo) {
    case PurchaseType::CompraPoder: amount = a.poderAumentado; break;
    case PurchaseType::CompraMonedas: amount = a.monedasAumentadas; break;
    case PurchaseType::CompraBotellas: amount = a.botellasAzules > 0 ? a.botellasAzules : a.botellasRojas; break;
  }
  if (ui::Label* lb = v.lbItemQuantity) {
    lb->SetText("x" + std::to_string(amount));
    lb->SetActive(true);
  }
  // The remaining amount field doubles as the price: coins if monedasAumentadas is above 0,
  // otherwise power. An item of 5 blue bottles with poderAumentado 100 and no coins reads "x5" at
  // a price of 100 with the energy icon.
  const bool inCoins = a.monedasAumentadas > 0;
  if (ui::Label* lb = v.lbPrecio) {
    lb->SetText(std::to_string(inCoins ? a.monedasAumentadas : a.poderAumentado));
  }
  if (ui::Sprite* sp = v.spPriceCoin) {
    sp->SetSprite("Menu", inCoins ? "gui_header_coin" : "gui_header_energy");
  }
}

// Needs an open window with an unconsumed purchase; otherwise the press does nothing. The item is
// copied out, the window closed, and the purchase then made, with its outcome shown as a new
// message or as cards.
void GUIHeaderLogic::BuyWindowItem() {
  Manager* m = manager();
  if (!m || !windowOpen() || !pendingPurchase_) return;
  const ShopPurchase a = windowItem_;
  // One purchase per opened window: a second press finds nothing to buy,
  // even once the window shows the purchase's own message.
  pendingPurchase_ = false;
  // Closed before buying because the outcome opens in this same window; hiding it afterwards would
  // remove that message. onMessageClosed therefore runs before the purchase.
  HideMessageWindowPanel();
  const OperationResult r = m->BuyShopItem(a);
  UpdateGUI();
  if (!r.ok) {
    if (!r.message.empty()) MostrarVentanaMensaje(r.message);
    return;
  }
  // In a gift both amounts are received, so both get cards. In a sale one of them is the price:
  // with coins set, only the power is a reward, and with power alone it was the payment and gets
  // no card. Thus 5 blue bottles for 100 power queue a single bottle card.
  if (a.regalo) {
    if (a.poderAumentado > 0) QueueReward(a.poderAumentado, RewardType::poder);
    if (a.monedasAumentadas > 0) QueueReward(a.monedasAumentadas, RewardType::moneda);
  } else if (a.monedasAumentadas > 0) {
    if (a.poderAumentado > 0) QueueReward(a.poderAumentado, RewardType::poder);
  }
  if (a.botellasAzules > 0) QueueReward(a.botellasAzules, RewardType::botellaazul);
  if (a.botellasRojas > 0) QueueReward(a.botellasRojas, RewardType::botellaroja);
  if (a.botellasAzules > 0 && lbBottlesButton) lbBottlesButton->SetKey(std::string(kRestoreBottlesButton));
  // A sale confirms with a message, while a gift relies on its cards.
  if (!a.regalo) MostrarVentanaMensaje(kPurchaseDone);
  ShowQueue();
}

// An empty key leaves the label's text as it was, so a caller can toggle the panel alone. The
// parameter is passed on just for "buscando_partida"; other keys ignore it.
void GUIHeaderLogic::ActivarDesactivarPanelConnection(bool Activo, std::string_view _key, std::string_view param) {
  if (!panelConnection) return;
  if (!_key.empty()) {
    if (ui::Label* lb = parts.lbConnection) {
      std::vector<std::string> params;
      if (_key == "buscando_partida" && !param.empty()) params.emplace_back(param);
      lb->SetKey(std::string(_key), std::move(params));
    }
  }
  panelConnection->SetActive(Activo);
}

// ================================================================ shop

void GUIHeaderLogic::ShowTienda(TiendaTarget target) {
  // Checked before anything changes, so a press without a connection leaves the current panel and
  // tipoPanel alone. ShowPanelTienda does not repeat this check.
  if (!HasInternet(engine())) {
    MostrarVentanaMensaje(kNoConnection);
    return;
  }
  tipoPanel = panelActual::esTienda;
  Sonido(AudioManager::CLIP_BOTON);
  ShowPanelTienda(target, VieneDe::MainMenu);
}

// Hides the other panels along with setting tipoPanel, so that the back key's idea of the open
// panel matches the screen.
void GUIHeaderLogic::ShowPanelTienda(TiendaTarget target, VieneDe /*vieneDe*/) {
  if (Manager* m = manager()) {
    m->esTienda = true;
    m->esProfile = false;
  }
  tipoPanel = panelActual::esTienda;
  SetShown(panelProfile, false);
  SetShown(panelEquipaciones, false);
  SetShown(panelDaily, false);
  SetShown(shopPanel, true);
  ShowSection(target);
  CheckEquipaciones();
}

void GUIHeaderLogic::HidePanelTienda() {
  if (Manager* m = manager()) m->esTienda = false;
  SetShown(shopPanel, false);
  tipoPanel = panelActual::nothing;
}

// Exactly the sections whose target matches are shown; their tabs take the action colour and the
// rest the idle one.
void GUIHeaderLogic::ShowSection(TiendaTarget target) {
  // The coins section holds the coin bonus; the daily offers the gift.
  section_ = target;
  for (const HeaderShopSection& s : parts.sections) {
    const bool open = static_cast<TiendaTarget>(s.target) == target;
    SetShown(s.section, open);
    if (s.tab) s.tab->color = open ? ui::theme::kAction : ui::theme::kTabIdle;
  }
  RefreshDailyOffers();
}

// =============================================================== daily

void GUIHeaderLogic::RefreshDailyOffers() {
  if (!ui_) return;
  DailyManager& d = daily();
  // The gift of today and the bonus: a check mark and no press once taken.
  if (ui::Button* b = parts.dailyGift.button) {
    b->interactable = d.hayRecompensa;
    b->inputEnabled = d.hayRecompensa;
    SetShown(parts.dailyGift.check, !d.hayRecompensa);
    if (d.dailyReward && parts.dailyGift.line) {
      parts.dailyGift.line->SetKey("daily_regalo_dia", {std::to_string(d.dailyReward->rewardMonedas),
                                                        std::to_string(d.dailyReward->rewardPoder)});
    }
  }
  for (const HeaderClaim& c : parts.bonuses) {
    c.button->interactable = d.hayRecompensaReward;
    c.button->inputEnabled = d.hayRecompensaReward;
    SetShown(c.check, !d.hayRecompensaReward);
  }
  SetShown(parts.dailyNotice, d.hayRecompensa);
  AnimarTiendaNuevasOfertas();
}

void GUIHeaderLogic::AnimarTiendaNuevasOfertas() {
  // The daily button beats while a gift waits; the shop's while any offer does.
  if (!ui_) return;
  const DailyManager& d = daily();
  const std::pair<ui::Widget*, bool> buttons[] = {{parts.btDaily, d.hayRecompensa},
                                                  {parts.btTienda, d.nuevasOfertas}};
  for (const auto& [b, late] : buttons) {
    if (!b) continue;
    // This runs repeatedly, so the old beat is stopped first. A stopped beat can leave the button
    // between sizes, hence the scale goes back to 1 before a new one starts.
    b->CancelTweens();
    b->localScale = {1, 1};
    if (late) b->Pulse({1.06f, 1.06f}, 1.2f);
  }
}

void GUIHeaderLogic::ShowDailyRewards() {
  // Brings the daily state up to date before painting, in case the day changed since the menu was
  // enabled.
  if (Manager* m = manager()) daily().MenuCargado(*m);
  SetShown(shopPanel, false);
  SetShown(panelProfile, false);
  SetShown(panelDaily, true);
  UpdateDailyRewards();
}

void GUIHeaderLogic::UpdateDailyRewards() {
  if (!panelDaily) return;
  DailyManager& d = daily();
  if (ui::Label* lb = parts.lbDay) {
    lb->SetText(ui::LookupText("day") + " " + std::to_string(d.currentDay));
  }
  if (ui::Label* lb = parts.lbWeekday) {
    // Days since the epoch began on a Thursday.
    const int64_t days = d.Now() / DailyManager::SECONDS_PER_DAY;
    // Day 0 was a Thursday, index 3 when Monday is 0, hence the + 3. Day 4 gives (4 + 7 + 3) % 7 =
    // 0, a Monday. The + 7 keeps the sum positive if the remainder is negative.
    const int weekday = static_cast<int>(((days % 7) + 7 + 3) % 7);  // 0 is Monday
    lb->SetKey("weekday_" + std::to_string(weekday));
  }
  for (const HeaderDayCell& c : parts.days) {
    const int day = c.day;
    // Earlier days count as taken, and today does once its gift is gone. With currentDay 3 and a
    // gift waiting, cells 1 and 2 are ticked and 3 has the action colour; after the claim 3 is
    // ticked too and turns to the positive colour.
    const bool taken = day < d.currentDay || (day == d.currentDay && !d.hayRecompensa);
    const bool hoy = day == d.currentDay;
    c.cell->color = hoy ? (d.hayRecompensa ? ui::theme::kAction : ui::theme::kPositive)
                        : (taken ? ui::theme::kDayTaken : ui::theme::kCard);
    SetShown(c.check, taken);
    if (ui::Label* lb = c.prize) {
      // The prize comes from the store, which opens on this query if it has not yet. A failed
      // query blanks that cell's text and the loop goes on, so one bad read does not stop the
      // panel.
      try {
        if (std::optional<DailyReward> r = Game().Part<GameStore>().store().RecuperarDailyReward(day)) {
          lb->SetKey("daily_celda", {std::to_string(r->rewardMonedas), std::to_string(r->rewardPoder)});
        }
      } catch (const std::exception&) {
        lb->SetText({});
      }
    }
  }
  if (ui::Button* b = parts.btRegalarDaily) {
    b->interactable = d.hayRecompensa;
    b->inputEnabled = d.hayRecompensa;
  }
  if (ui::Sprite* sp = parts.spRegalo) {
    sp->CancelTweens();
    sp->localScale = {1, 1};
    if (!d.hayRecompensa) {
      sp->SetSprite("Menu", "regaloQuieto_01");
    } else {
      sp->SetSprite("Menu", "regaloAnimado_01");
      sp->Pulse({1.1f, 1.1f}, 0.8f);
    }
  }
  SetShown(parts.RewardCheck, !d.hayRecompensa);
  if (ui::Label* lb = parts.lbDailyStatus) {
    lb->SetKey(d.hayRecompensa ? "daily_disponible" : "daily_vuelve_manana");
  }
}

void GUIHeaderLogic::HideDailyRewards() {
  SetShown(panelDaily, false);
  if (Manager* m = manager()) m->esTienda = false;
  tipoPanel = panelActual::nothing;
}

void GUIHeaderLogic::RegalarDaily() {
  Manager* m = manager();
  DailyManager& d = daily();
  if (!m || !d.hayRecompensa || !d.dailyReward) return;
  // Copied because the daily manager's entry may be replaced during the claim, while the amounts
  // are still needed for the cards.
  const DailyReward day = *d.dailyReward;
  // Cleared before the claim: a second press in the same frame finds nothing due.
  d.hayRecompensa = false;
  const OperationResult r = m->ClaimDaily(day, d.Now());
  if (!r.ok) {
    // The flag was cleared ahead of the claim, so after a failure the daily manager works out its
    // state again before the panel and buttons are repainted.
    d.MenuCargado(*m);
    ShowResult(r);
    UpdateDailyRewards();
    RefreshDailyOffers();
    return;
  }
  // With the gift taken, the shop still has something new only if the bonus is unclaimed. Set
  // before RefreshDailyOffers, which starts or stops the shop button's beat from it.
  d.nuevasOfertas = d.hayRecompensaReward;
  UpdateGUI();
  if (day.rewardPoder > 0) QueueReward(day.rewardPoder, RewardType::poder);
  if (day.rewardMonedas > 0) QueueReward(day.rewardMonedas, RewardType::moneda);
  UpdateDailyRewards();
  RefreshDailyOffers();
  ShowQueue();
}

// The gift's confirmation is the reward card: nothing of the header's own to hide.
void GUIHeaderLogic::HideRegaloEntregado() {}

// Gathers what the draw may give and leaves the choice to the free function of the same name.
// Without a manager the player list stays empty and the context's random source is used.
RandomPrize GUIHeaderLogic::CalcularRandomReward() {
  Manager* m = manager();
  DrawState e;
  e.probComun = probComun;
  e.probRaro = probRaro;
  // Kits already owned are reported as not free to the draw.
  e.kitFree = [](int n) { return !pref::KitOwned(n); };
  if (m) {
    int unlockedTiers = 0;
    for (const Torneo& t : m->torneos()) unlockedTiers += t.bloqueado == 0 ? 1 : 0;
    // The number of unlocked tournaments sets the range of players asked for, with at least 1:
    // three unlocked pass 3, none pass 1. Of those returned, only players without a team enter the
    // draw.
    for (const Jugador* j : m->RecuperarJugadorTorneo(std::max(unlockedTiers, 1))) {
      if (j->idEquipo == Manager::kNoTeamId) e.marketPlayers.push_back(j->idjugador);
    }
    e.squadSize = m->CalcularJugadoresEquipoUsuario();
  }
  RandomSource& rng = m ? m->randomGen : Game().random();
  // The namespace is needed: inside this method the bare name finds the member, which takes no
  // arguments.
  return cancha::CalcularRandomReward(rng, e);
}

// Shared by the fixed bonuses and the random one, so claiming any of them uses up the same bonus.
// tipoReward is written before the checks, so it names the last bonus asked for, even if refused.
void GUIHeaderLogic::ClaimBonus(const RandomPrize& prize, std::string_view tipoReward) {
  Manager* m = manager();
  DailyManager& d = daily();
  if (!m) return;
  m->tipoReward = std::string(tipoReward);
  if (!d.hayRecompensaReward || m->ofertaObtenidaReward) {
    MostrarVentanaMensaje(kAlreadyClaimed);
    return;
  }
  // Cleared before the claim, as with the daily gift, so a repeated press is refused while this
  // one is handled. On failure MenuCargado sets the state up again.
  d.hayRecompensaReward = false;
  const OperationResult r = m->ClaimBonus(prize, d.Now());
  if (!r.ok) {
    d.MenuCargado(*m);
    ShowResult(r);
    RefreshDailyOffers();
    return;
  }
  DisableDailyRewardButton();
  UpdateGUI();
  QueueReward(prize.cantidad, prize.tipo, prize.equipacion);
  if (prize.tipo == RewardType::botellaazul && lbBottlesButton) {
    lbBottlesButton->SetKey(std::string(kRestoreBottlesButton));
  }
  ShowQueue();
}

// Marks the bonus as taken and recomputes the shop's offer mark from what remains, the daily gift,
// before repainting.
void GUIHeaderLogic::DisableDailyRewardButton() {
  daily().hayRecompensaReward = false;
  daily().nuevasOfertas = daily().hayRecompensa;
  RefreshDailyOffers();
}

// ============================================================= profile

void GUIHeaderLogic::ShowPanelProfile() {
  tipoPanel = panelActual::esProfile;
  if (Manager* m = manager()) {
    m->esTienda = false;
    m->esProfile = true;
  }
  SetShown(shopPanel, false);
  SetShown(panelDaily, false);
  SetShown(panelProfile, true);
  RefreshProfile();
}

// Closes the kits panel as well, since tipoPanel returns to nothing and the back key would no
// longer reach it.
void GUIHeaderLogic::HidePanelProfile() {
  if (Manager* m = manager()) m->esProfile = false;
  SetShown(panelProfile, false);
  SetShown(panelEquipaciones, false);
  tipoPanel = panelActual::nothing;
}

void GUIHeaderLogic::RefreshProfile() {
  Manager* m = manager();
  if (!m || !panelProfile) return;
  const int rating = m->DevolverValorGlobalEquipo(Manager::ID_EQUIPO_JUGADOR);
  const Estadisticas& e = m->estadisticas();
  if (parts.lbTeamLevel) parts.lbTeamLevel->SetText(std::to_string(rating));
  // Rows are matched by widget name, so these strings must equal the names the profile rows were
  // built with; a row with no match keeps its text.
  const std::pair<std::string_view, int> totals[] = {
      {"lbGanados", e.partidosGanados},    {"lbPerdidos", e.partidosPerdidos},
      {"lbEmpatados", e.partidosEmpatados}, {"lbGoles", e.golesMarcados},
      {"lbTorneosGanados", e.eventosGanados}, {"lbComprados", e.jugadoresComprados}};
  for (const HeaderProfileRow& row : parts.profileRows) {
    for (const auto& [name, value] : totals) {
      if (name == row.name) row.value->SetText(std::to_string(value));
    }
  }
  // A star for every 20 points of the team's rating, up to five.
  const int stars = std::clamp(rating / 20, 0, 5);
  for (size_t i = 0; i < parts.stars.size(); ++i) {
    if (ui::Sprite* sp = parts.stars[i]) {
      sp->color = static_cast<int>(i) < stars ? ui::theme::kPower : ui::theme::kButtonQuiet;
    }
  }
}

// ============================================================ team name

void GUIHeaderLogic::ShowPanelCambiarNombre() {
  Manager* m = manager();
  if (teamNameInput) {
    // The field starts empty while no name is stored, so the default is not offered as if the
    // player had typed it.
    teamNameInput->SetText(Game().prefs().HasKey(pref::kTeamName) && m ? m->nombreequipo : std::string());
  }
  if (ui::Label* lb = parts.lbNameError) lb->SetActive(false);
  SetShown(renamePanel, true);
  if (ui_ && teamNameInput) ui_->SetFocus(teamNameInput);
}

void GUIHeaderLogic::HidePanelCambiarNombre() {
  SetShown(renamePanel, false);
  // Focus is released only if this field has it, so typing does not continue into a hidden input
  // and another field's focus is left alone.
  if (ui_ && ui_->focusedInput() == teamNameInput) ui_->SetFocus(nullptr);
}

void GUIHeaderLogic::CloseWithoutName() {
  HidePanelCambiarNombre();
  // Closing the first prompt keeps the default name: it is written then, so
  // the prompt is not shown again on every visit to the menu.
  Manager* m = manager();
  // Once a name is stored, closing the panel writes nothing and the typed text is discarded.
  if (m && !Game().prefs().HasKey(pref::kTeamName)) {
    ShowResult(m->SaveTeamName(pref::kDefaultTeamName));
    SetNuevoNombreEquipo();
  }
}

void GUIHeaderLogic::ShowPanelBuyName() {
  // Renaming costs nothing, so the buy-name step is the rename panel itself,
  // opened on the current name.
  ShowPanelCambiarNombre();
}

void GUIHeaderLogic::HidePanelBuyName() { HidePanelCambiarNombre(); }

// On refusal the panel stays open with the reason beside the field, and the typed text is kept for
// correction. Here r.message is used as a text key, not shown in the message window.
void GUIHeaderLogic::CambiarNombreEquipo() {
  Manager* m = manager();
  if (!m || !teamNameInput) return;
  const OperationResult r = m->SaveTeamName(teamNameInput->text());
  if (!r.ok) {
    if (ui::Label* lb = parts.lbNameError) {
      lb->SetKey(r.message);
      lb->SetActive(true);
    }
    return;
  }
  HidePanelCambiarNombre();
  SetNuevoNombreEquipo();
}

// Both labels take the manager's name rather than the input's text, so they show what was
// accepted.
void GUIHeaderLogic::SetNuevoNombreEquipo() {
  Manager* m = manager();
  const std::string name = m ? m->nombreequipo : std::string(pref::kDefaultTeamName);
  if (lbnombre) lbnombre->SetText(name);
  if (lbnombreProfile) lbnombreProfile->SetText(name);
}

// ================================================================ kits

void GUIHeaderLogic::ShowPanelEquipaciones() {
  tipoPanel = panelActual::esEquipaciones;
  SetShown(panelEquipaciones, true);
}

void GUIHeaderLogic::HidePanelEquipaciones() {
  SetShown(panelEquipaciones, false);
  // Kits can be open over the profile; if that is still visible, the back key must act on it next.
  tipoPanel = panelProfile && panelProfile->activeSelf() ? panelActual::esProfile : panelActual::nothing;
}

void GUIHeaderLogic::CheckEquipaciones() {
  if (!ui_) return;
  // Stores the default worn kit on first use, so the comparison below has a kit to mark as worn.
  if (!Game().prefs().HasKey(pref::kWornKit)) pref::SetWornKit(pref::kDefaultWornKit);
  const int worn = pref::WornKit();
  for (const HeaderKit& kit : parts.kits) {
    const int n = kit.button->value;
    // Kit 1 counts as owned even before its mark is stored; ComprarEquipacion stores that mark on
    // its first use.
    const bool comprada = n == 1 || pref::KitOwned(n);
    SetShown(kit.owned, comprada);
    SetShown(kit.price, !comprada);
    SetShown(kit.coin, !comprada);
    if (kit.state) kit.state->SetKey(comprada ? (n == worn ? "Equipada" : "Comprado") : "kit_comprar");
  }
}

// A press on an owned kit wears it, and on any other buys it. Kit 1 is marked as owned first, so
// pressing it takes the wearing path and costs nothing.
void GUIHeaderLogic::ComprarEquipacion(int price, int n) {
  Manager* m = manager();
  if (!m) return;
  if (!pref::KitOwned(1)) pref::MarkKitOwned(1);
  if (pref::KitOwned(n)) {
    if (ShowResult(m->WearKit(n))) MostrarVentanaMensaje("Equipacion_cambiada");
    return;
  }
  // Having exactly the price is enough: 500 coins buy a kit of 500. With less, the press ends here
  // without a message.
  if (m->objetoplayer().monedas < price) return;
  if (ShowResult(m->ComprarEquipacion(n, price))) {
    UpdateGUI();
    MostrarVentanaMensaje(kPurchaseDone);
  }
}

// ============================================================ back key

bool GUIHeaderLogic::BackKey() {
  if (windowOpen()) {
    Sonido(AudioManager::CLIP_CANCELAR);
    CloseWithButton();
    return true;
  }
  if (renamePanel && renamePanel->activeSelf()) {
    Sonido(AudioManager::CLIP_CANCELAR);
    // Takes the same path as the close button, so backing out of the first name prompt also stores
    // the default name.
    CloseWithoutName();
    return true;
  }
  switch (tipoPanel) {
    case panelActual::esTienda:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelTienda();
      return true;
    case panelActual::esDaily:
      Sonido(AudioManager::CLIP_CANCELAR);
      HideDailyRewards();
      return true;
    case panelActual::esProfile:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelProfile();
      return true;
    case panelActual::esEquipaciones:
      Sonido(AudioManager::CLIP_CANCELAR);
      HidePanelEquipaciones();
      // Set after the call because HidePanelEquipaciones chooses its own value; the next back
      // press then closes the profile.
      tipoPanel = panelActual::esProfile;
      return true;
    case panelActual::nothing:
      break;
  }
  return false;
}

}  // namespace cancha
