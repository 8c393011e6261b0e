// The transfer market of the management screen: the buy list in tiers that
// open with tournament progress (or with power), the sell list of the
// squad, the detail card with its buy or sell button.

#include <algorithm>
#include <string>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/team_art.h"
#include "management/campo_drag_drop_item.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"

namespace cancha {
namespace {

using F = GestionButton::MenuButtonFunction;

// A null label is skipped, so a list or card can be filled even when the scene has not set that
// widget. The two helpers below do the same for sprites.
void SetLabel(ui::Label* l, std::string t) {
  if (l) l->SetText(std::move(t));
}
void SetPicture(ui::Sprite* s, std::string name) {
  if (s) s->SetSprite("Gestion", std::move(name));
}
void Footballer(ui::Sprite* s, std::string sprite) {
  if (s) s->SetSprite(std::string(kFootballerAtlas), std::move(sprite));
}

/// Fills one entry of either list.
void FillEntry(const MarketEntry& e, const Jugador& j, int price) {
  GestionButton& b = *e.button;
  b.SetActive(true);
  b.name = j.nombre;
  // A non-zero id marks the entry as in use. FiltrarStar relies on it together with
  // TotalEstrellas, so both must be set on every fill.
  b.IdJugador = j.idjugador;
  b.TotalEstrellas = j.valorEstrellas;
  SetLabel(e.price, std::to_string(price));
  SetPicture(e.coin, "gui_header_coin");
  SetPicture(e.stars, StarsSpriteName(j.valorEstrellas));
  SetLabel(e.position, j.posicion);
  Footballer(e.body, OurBody(j));
  Footballer(e.face, OurHead(j));
  SetLabel(e.name, j.nombre);
}

// Reuses a fixed set of entry widgets instead of creating them. With 8 entries and 5 players,
// entries 0 to 4 are filled and 5 to 7 are hidden; with 10 players, the last two are not shown.
// `venta` selects the sale price rather than the purchase price.
void FillList(const MarketList& l, const std::vector<Jugador*>& players, Manager& m, bool venta) {
  for (size_t k = 0; k < l.entries.size(); ++k) {
    const MarketEntry& e = l.entries[k];
    if (k < players.size()) {
      FillEntry(e, *players[k], m.CalcularPrecioJugador(players[k]->idjugador, venta));
    } else {
      e.button->SetActive(false);
      e.button->IdJugador = 0;  // an unused entry: the star filter must not show it again
    }
  }
  if (l.grid) l.grid->Reposition();
}

}  // namespace

// Opens the panel without loading a list: ShowBuy or ShowSell has to follow to fill it, as
// SellPlayer does.
void GUIGestionLogic::ShowPanelMercado() {
  tipoPanel = panelActual::esMercadoFichaje;
  if (PanelMercado) PanelMercado->SetActive(true);
  ResetFilters();
}

// Resets only the toggle buttons. Entries hidden by a filter come back when FillEntry activates
// them in the next list load.
void GUIGestionLogic::ResetFilters() {
  for (GestionButton* b : market.starFilters) {
    b->estrellaActiva = false;
    b->color = ui::theme::kStarFilter;  // on: that star class is listed
  }
}

// Touches only the entries of the given star class, so several classes can be hidden at once:
// hiding 3 and then 4 leaves both out until they are shown again or the list is reloaded. The tier
// grids close their gaps first, then the buy grid is laid out and the scroll is reset.
void GUIGestionLogic::FiltrarStar(int estrellas, bool estrellaActiva) {
  if (!GridFichajesCompra) return;
  for (const MarketTier& tier : market.tiers) {
    for (const MarketEntry& e : tier.players.entries) {
      GestionButton* b = e.button;
      if (b->IdJugador != 0 && b->TotalEstrellas == estrellas) b->SetActive(estrellaActiva);
    }
    if (tier.players.grid) tier.players.grid->Reposition();
  }
  if (auto* g = dynamic_cast<ui::Grid*>(GridFichajesCompra)) g->Reposition();
  if (ScrollCompra) ScrollCompra->ResetPosition();
}

void GUIGestionLogic::HidePanelMercado() {
  if (PanelMercado) PanelMercado->SetActive(false);
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  tipoPanel = panelActual::esGestionInicial;
}

void GUIGestionLogic::ShowBuy(bool botonMercadoFichaje) {
  ResetFilters();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  if (spCompra) spCompra->SetActive(true);
  if (spVenta) spVenta->SetActive(false);
  if (botonMercadoFichaje) {
    // MostrarVenta runs at once here, so the counter is raised by hand. A slide still pending from
    // an earlier tab switch then finds a different number and does not rebuild the list for the
    // old tab.
    ++tabChanges_;
    MostrarVenta(true);
  } else {
    SwitchTab(true);
  }
}

void GUIGestionLogic::ShowSell() {
  ResetFilters();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  if (spCompra) spCompra->SetActive(false);
  if (spVenta) spVenta->SetActive(true);
  SwitchTab(false);
}

// The position is read once and kept, because a later read could catch the list halfway through a
// slide and make that its resting place. The first call must therefore come before the first
// TweenMove, which both callers ensure.
Vec2 GUIGestionLogic::ShopScrollRest() {
  if (!shopScrollRest_ && ScrollCompra) shopScrollRest_ = ScrollCompra->localPosition;
  return shopScrollRest_.value_or(Vec2{});
}

// First half of the tab change: the list slides out, and its completion calls MostrarVenta, which
// rebuilds it and starts the slide back. With the current constants this takes about 0.2 s out,
// 0.2 s waiting and 0.3 s in.
void GUIGestionLogic::SwitchTab(bool Comprar) {
  const int change = ++tabChanges_;
  // With no scroll view there is no slide whose completion could rebuild the list, so it is
  // rebuilt directly.
  if (!ScrollCompra) {
    MostrarVenta(Comprar);
    return;
  }
  const Vec2 reposo = ShopScrollRest();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  // A later switch replaces this slide; its own completion rebuilds the list.
  o.onComplete = [this, Comprar, change] {
    // If this slide took number 5 and another switch has since made the counter 6, the rebuild is
    // left to the newer switch.
    if (change == tabChanges_) MostrarVenta(Comprar);
  };
  ScrollCompra->TweenMove({reposo.x, reposo.y + SCROLL_OFFSET}, SCROLL_EXIT_TIME, std::move(o));
}

void GUIGestionLogic::MostrarVenta(bool Comprar) {
  CambiarKeys(Comprar);
  CargarMercadoFichajes(Comprar);
  OrganizarJugadores();
  StartRoutine(EsperaCargaFichajes());
}

// Children are dropped from the front of the list, where the oldest are. With 53 living children
// the first three are destroyed. Since removal is deferred, the loop can call Destroy while
// iterating over the same children.
void GUIGestionLogic::OrganizarJugadores() {
  if (!GridFichajesCompra) return;
  // Removal is deferred to the end of the frame: count the children that stay.
  size_t aliveItems = 0;
  for (const auto& c : GridFichajesCompra->children()) aliveItems += !c->isDestroyed();
  for (const auto& c : GridFichajesCompra->children()) {
    if (aliveItems <= MAX_SHOP_CHILDREN) break;
    if (c->isDestroyed()) continue;
    c->Destroy();
    --aliveItems;
  }
}

Routine GUIGestionLogic::EsperaCargaFichajes() {
  const int change = tabChanges_;
  co_await WaitSeconds{SCROLL_ENTRY_WAIT};
  // The wait gives time for another tab switch, so the counter and the scroll view are checked
  // again before anything moves.
  if (change != tabChanges_ || !ScrollCompra) co_return;
  const Vec2 reposo = ShopScrollRest();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  ScrollCompra->TweenMove(reposo, SCROLL_ENTRY_TIME, std::move(o));
  // The extra hundredth of a second lets the slide finish before the grid is laid out.
  co_await WaitSeconds{SCROLL_ENTRY_TIME + 0.01f};
  if (change != tabChanges_) co_return;
  if (auto* g = dynamic_cast<ui::Grid*>(GridFichajesCompra)) g->Reposition();
}

void GUIGestionLogic::CambiarKeys(bool comp) {
  for (ui::Label* l : market.buyLabels) l->SetKey(comp ? "Buy" : "Sell");
}

// Tiers below `openPanels` list their players, the tier at `openPanels` shows its unlock offer,
// and later ones are hidden. With fichajetorneo at 3, tiers 0 to 2 are open, tier 3 is on offer
// and tier 4 onwards is hidden.
void GUIGestionLogic::CargarMercadoFichajes(bool Comprar) {
  if (!m_ || !GridFichajesCompra || !GridFichajesVenta) return;
  GridFichajesCompra->SetActive(Comprar);
  GridFichajesVenta->SetActive(!Comprar);
  if (Comprar) {
    // The minimum of 1 keeps the first tier open when no progress is stored. It also makes k at
    // least 1 in the offer branch, which reads tournaments[k - 1].
    const int openPanels = std::max(m_->objetoplayer().fichajetorneo, 1);
    TournamentList& tournaments = m_->torneos();
    for (int k = 0; k < static_cast<int>(market.tiers.size()); ++k) {
      const MarketTier& tier = market.tiers[static_cast<size_t>(k)];
      // The second condition hides the offer when there is no tournament record at index k, so the
      // lookup below stays in range.
      if (k > openPanels || (k == openPanels && static_cast<size_t>(k) >= tournaments.size())) {
        tier.root->SetActive(false);
        continue;
      }
      tier.root->SetActive(true);
      if (k == openPanels) {
        tier.players.grid->SetActive(false);
        tier.offer->SetActive(true);
        const Torneo& t = tournaments[static_cast<size_t>(k)];
        SetLabel(tier.offerPrice, std::to_string(t.preciodesbloqueo));
        SetLabel(tier.offerText, ui::LookupText("completa") + " " + tournaments[static_cast<size_t>(k - 1)].nombre + " " +
                                  ui::LookupText("desbloquea_ahora"));
        SetPicture(tier.offerTournament, "gui_tournament_00" + std::to_string(t.idTorneo));
        // The unlock button carries the tournament id and price, the two values UnlockFichaje
        // takes.
        tier.unlock->torneoFichaje = t.idTorneo;
        tier.unlock->poderAumentado = t.preciodesbloqueo;
        continue;
      }
      tier.offer->SetActive(false);
      tier.players.grid->SetActive(true);
      FillList(tier.players, m_->RecuperarJugadorTorneo(TournamentOfTier(k)), *m_, false);
    }
    if (auto* t = dynamic_cast<ui::Grid*>(GridFichajesCompra)) t->Reposition();
  } else {
    std::vector<Jugador*> ownPlayers = m_->RecuperarJugadoresVenta();
    // Best players first. The stable sort keeps players of equal valorglobal in the order the
    // manager returned them, and if the squad exceeds the sell entries, the lowest rated are left
    // out.
    std::stable_sort(ownPlayers.begin(), ownPlayers.end(),
                     [](const Jugador* a, const Jugador* b) { return a->valorglobal > b->valorglobal; });
    FillList(market.sell, ownPlayers, *m_, true);
  }
  if (ScrollCompra) ScrollCompra->ResetPosition();
}

void GUIGestionLogic::ShowPlayerDetails(int playerID) {
  if (!m_ || !panelMercadoCard) return;
  Sonido(AudioManager::CLIP_BOTON);
  panelMercadoCard->SetActive(true);
  const MarketCard& card = market.card;
  // The card opens on its attributes side, whichever side the previous player was left on.
  card.attributes->SetActive(true);
  card.powers->SetActive(false);
  Jugador& player = m_->RecuperarJugadorPorId(playerID);
  // Id 0 means that no player was found. Otherwise this points at the manager's own record, not at
  // a copy.
  marketPlayer = player.idjugador ? &player : nullptr;

  const PowerTable& powers = m_->habilidades();
  // An id of 0 and an id missing from the table both give null, which hides that power's widgets
  // below.
  auto findPower = [&](int id) -> const Habilidad* {
    if (id == 0) return nullptr;
    auto it = powers.find(id);
    return it == powers.end() ? nullptr : &it->second;
  };
  const Habilidad* h[2] = {findPower(player.idHabilidad1), findPower(player.idHabilidad2)};
  // `h` holds two powers, so `card.power` must not have more than two elements.
  for (size_t k = 0; k < card.power.size(); ++k) {
    const MarketCardPower& p = card.power[k];
    p.frame->SetActive(h[k] != nullptr);
    p.icon->SetActive(h[k] != nullptr);
    p.text->SetActive(h[k] != nullptr);
    if (h[k]) {
      SetPicture(p.icon, h[k]->poder);
      SetLabel(p.text, SkillText(*h[k]));
    }
  }
  // Without any power the other side would be empty, so the flip button is hidden.
  card.flip->SetActive(h[0] || h[1]);

  // Starters and substitutes belong to the squad. This one test picks the button's function, its
  // label and the price, so the three always agree.
  const bool owned = player.valorEsTitular == "titular" || player.valorEsTitular == "suplente";
  card.flip->IdJugador = player.idjugador;
  card.buySell->IdJugador = player.idjugador;
  card.buySell->SetFunction(owned ? F::SellPlayer : F::BuyPlayer);
  card.buySellLabel->SetKey(owned ? "Sell" : "Buy");
  SetLabel(card.price, std::to_string(m_->CalcularPrecioJugador(player.idjugador, owned)));
  SetPicture(card.coin, "gui_header_coin");
  SetLabel(card.name, player.nombre);
  SetLabel(card.defence, std::to_string(player.valordefensa));
  SetLabel(card.speed, std::to_string(player.valorvelocidad));
  SetLabel(card.dribble, std::to_string(player.valorregate));
  SetLabel(card.pass, std::to_string(player.valorpase));
  SetLabel(card.shot, std::to_string(player.valordisparo));
  SetLabel(card.global, std::to_string(player.valorglobal));
  Footballer(card.face, OurHead(player));
  Footballer(card.body, OurBody(player));
  SetPicture(card.stars, StarsSpriteName(player.valorEstrellas));
  SetLabel(card.position, player.posicion);
  SetPicture(card.positionIcon, PositionIconName(player.posicion));
}

void GUIGestionLogic::HidePlayerDetails() {
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  tipoPanel = panelActual::esMercadoFichaje;
}

void GUIGestionLogic::VoltearCartaFichaje() {
  ui::Widget* a = market.card.attributes;
  ui::Widget* p = market.card.powers;
  if (!a || !p) return;
  // Both sides are set from this one reading, so exactly one is active afterwards, even if they
  // were out of step before.
  const bool attributesOpen = a->activeSelf();
  a->SetActive(!attributesOpen);
  p->SetActive(attributesOpen);
}

// Cancelling the running tweens first means a second press during a flip restarts from zero width
// instead of competing with the earlier scaling.
void GUIGestionLogic::VoltearCartaFichaje2() {
  ui::Widget* card = market.card.card;
  if (!card) return;
  // Edge-on is a zero width in 2D: the swap happens unseen, and the card
  // opens out again showing its other side.
  card->CancelTweens();
  card->localScale = {0.0f, 1.0f};
  card->localRotation = 0.0f;
  VoltearCartaFichaje();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  card->TweenScale({1.0f, 1.0f}, FLIP_TIME, std::move(o));
}

void GUIGestionLogic::BuyPlayer(int JugadorRecibido, bool reward) {
  if (!m_) return;
  const int r = m_->ActualizarCompraFichaje(JugadorRecibido, reward);
  // This refusal code is positive, so it must be tested before the general check, or it would pass
  // for a successful purchase.
  if (r == 999) {
    ShowMessage("ventanacomprar");
    return;
  }
  if (r <= 0) {
    ShowResult(m_->lastOperation());
    return;
  }
  // A player offered as a reward has now been obtained, so the pending id is cleared and its
  // notice hidden.
  if (Game().prefs().HasKey(pref::kRewardPlayerId) && pref::RewardPlayerId() == JugadorRecibido) {
    pref::SetRewardPlayerId(0);
    if (objNewMarket) objNewMarket->SetActive(false);
  }
  m_->ActualizarJugadorComprado(JugadorRecibido);
  // The positive result of the purchase is the key to the new squad record, whose numerocampo
  // tells which slot to fill.
  if (Jugador* nuevo = m_->RecuperarJugadorActual(r)) {
    if (CampoDragDropItem* s = FieldSlotOf(nuevo->numerocampo)) s->RellenarHuecoJugador(*nuevo);
    rewardsToCanvas.rewardsToCanvas.emplace_back(1, RewardType::jugador, *nuevo, 0);
    rewardsToCanvas.ShowRewardCanvas();
  }
  RefreshTotals();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  HidePanelMercado();
}

void GUIGestionLogic::SellPlayer(int JugadorRecibido) {
  if (!m_) return;
  // The squad may not fall below eleven: with 12 players one can be sold, with 11 the sale is
  // refused.
  if (m_->CalcularJugadoresEquipoUsuario() <= 11) {
    ShowMessage("ventanavender");
    return;
  }
  // The price is taken before the sale, while the player still belongs to the squad, and is then
  // shown on the reward card.
  const int price = m_->CalcularPrecioJugador(JugadorRecibido, true);
  const int n = m_->BorrarYActualizarJugadorAlVender(JugadorRecibido);
  if (n <= 0) ShowResult(m_->lastOperation());
  if (n > 0) {
    rewardsToCanvas.rewardsToCanvas.emplace_back(price, RewardType::moneda);
    rewardsToCanvas.ShowRewardCanvas();
    // The card must not go on offering level-ups and bottles for a player
    // who has left the squad.
    if (j && j->idjugador == JugadorRecibido) j = nullptr;
    RefreshTotals();
    ShowPanelMercado();
    ShowSell();
    // On success `n` is the slot number the sold player held, and that slot is emptied.
    if (CampoDragDropItem* s = FieldSlotOf(n)) s->DejarVacioJugadorCampo();
  }
  if (gridJugadores) gridJugadores->Reposition();
}

void GUIGestionLogic::UnlockFichaje(int torneoFichaje, int poderAumentado) {
  if (!m_ || poderAumentado < 0) return;
  // Having exactly the price is enough: 500 power opens a tier costing 500. With less, the method
  // returns without a message.
  if (m_->objetoplayer().poder < poderAumentado) return;
  // The tier is shown only once the change has been made; on failure ShowResult displays the
  // message and the screen stays as it was.
  if (!ShowResult(m_->OpenMarketTier(torneoFichaje, poderAumentado))) return;
  ShowTier(torneoFichaje);
  RefreshTotals();
}

void GUIGestionLogic::AddPlayers(int t) {
  if (!m_ || t < 1) return;
  // Opening a tier for free (no power asked) is the same saved change.
  if (!ShowResult(m_->OpenMarketTier(t, 0))) return;
  ShowTier(t);
}

void GUIGestionLogic::ShowTier(int t) {
  if (!m_ || t < 1) return;

  // Inverse of TournamentOfTier: tournament 3 gives tier 2, and 8 gives the last tier, 6.
  // Tournament 7 also lands on tier 6, which is why the fill below asks for tournament 8's players
  // in both cases.
  const int k = t == 8 ? TIER_COUNT - 1 : t - 1;
  if (k < 0 || k >= static_cast<int>(market.tiers.size())) return;
  const MarketTier& tier = market.tiers[static_cast<size_t>(k)];
  tier.offer->SetActive(false);
  tier.players.grid->SetActive(true);
  FillList(tier.players, m_->RecuperarJugadorTorneo(t == 7 || t == 8 ? 8 : t), *m_, false);
  // The next tier now shows its offer.
  CargarMercadoFichajes(true);
}

}  // namespace cancha
