// The transfer market of the management screen: the buy list in tiers that
// open with tournament progress (or with power), the sell list of the
// squad, the detail card with its buy or sell button.

#include <algorithm>
#include <string>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "management/campo_drag_drop_item.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/game_context.h"

namespace cancha {
namespace {

using F = GestionButton::MenuButtonFunction;

// Takes the result of Find or Child unchecked: dynamic_cast turns a null pointer, or a widget that
// is not a label, into null, and nothing is set. Imagen does the same for sprites.
void Texto(ui::Widget* w, std::string t) {
  if (auto* l = dynamic_cast<ui::Label*>(w)) l->SetText(std::move(t));
}
void Imagen(ui::Widget* w, std::string nombre) {
  if (auto* s = dynamic_cast<ui::Sprite*>(w)) s->SetSprite("Gestion", std::move(nombre));
}

/// Fills one entry of either list; children as the scene lays them out:
/// 0 price group (0 price label, 1 currency icon), 1 stars, 2 position,
/// 3 body, 4 face.
void RellenarEntrada(GestionButton& e, const Jugador& j, int precio) {
  e.SetActive(true);
  e.name = j.nombre;
  e.IdJugador = j.idjugador;
  e.TotalEstrellas = j.valorEstrellas;
  if (ui::Widget* precioGrupo = e.Child(0)) {
    Texto(precioGrupo->Child(0), std::to_string(precio));
    Imagen(precioGrupo->Child(1), "gui_header_coin");
  }
  Imagen(e.Child(1), NombreEstrellas(j.valorEstrellas));
  Texto(e.Child(2), j.posicion);
  Imagen(e.Child(3), Manager::RetornarCuerpo(j.valorPiel, j.posicion));
  Imagen(e.Child(4), NombreCara(j));
  if (auto* nombre = dynamic_cast<ui::Label*>(e.Find("lbNombreEntrada"))) nombre->SetText(j.nombre);
}

// Pours the players into the buttons already in the list and creates none. Children that are not
// buttons are skipped without using up a player. With five buttons and three players, the first
// three are filled and the last two hidden. The pointers in lista must not be null.
void RellenarLista(ui::Widget& jugadores, const std::vector<Jugador*>& lista, Manager& m, bool venta) {
  size_t k = 0;
  for (const auto& hijo : jugadores.children()) {
    auto* e = dynamic_cast<GestionButton*>(hijo.get());
    if (!e) continue;
    if (k < lista.size()) {
      RellenarEntrada(*e, *lista[k], m.CalcularPrecioJugador(lista[k]->idjugador, venta));
    } else {
      e->SetActive(false);
      e->IdJugador = 0;  // an unused entry: the star filter must not show it again
    }
    ++k;
  }
  if (auto* g = dynamic_cast<ui::Grid*>(&jugadores)) g->Reposition();
}

}  // namespace

void GUIGestionLogic::ShowPanelMercado() {
  tipoPanel = panelActual::esMercadoFichaje;
  if (PanelMercado) PanelMercado->SetActive(true);
  ReiniciarFiltros();
}

// Resets the filter buttons only. Entries that FiltrarStar had hidden stay hidden until
// RellenarLista fills them again.
void GUIGestionLogic::ReiniciarFiltros() {
  if (!ui_) return;
  for (ui::Widget* w : ui_->root().FindAllWithTag("estrellas")) {
    if (auto* b = dynamic_cast<GestionButton*>(w)) {
      b->estrellaActiva = false;
      b->color = Color::Rgb(240, 190, 50);  // on: that star class is listed
    }
  }
}

void GUIGestionLogic::FiltrarStar(int estrellas, bool estrellaActiva) {
  if (!GridFichajesCompra) return;
  for (int k = 0; k < NUMERO_TIERS; ++k) {
    ui::Widget* tier = GridFichajesCompra->Find("tier" + std::to_string(k));
    ui::Widget* jugadores = tier ? tier->Find("Jugadores") : nullptr;
    if (!jugadores) continue;
    for (const auto& hijo : jugadores->children()) {
      auto* e = dynamic_cast<GestionButton*>(hijo.get());
      // The id test is needed because an unused entry keeps the TotalEstrellas of the player it
      // last held: without it, showing that class would bring the stale entry back.
      if (e && e->IdJugador != 0 && e->TotalEstrellas == estrellas) e->SetActive(estrellaActiva);
    }
    if (auto* g = dynamic_cast<ui::Grid*>(jugadores)) g->Reposition();
  }
  if (auto* g = dynamic_cast<ui::Grid*>(GridFichajesCompra)) g->Reposition();
  if (ScrollCompra) ScrollCompra->ResetPosition();
}

void GUIGestionLogic::HidePanelMercado() {
  if (PanelMercado) PanelMercado->SetActive(false);
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  tipoPanel = panelActual::esGestionInicial;
}

// With botonMercadoFichaje set the buy list is loaded at once; otherwise the list slides out first
// and is reloaded when the slide ends.
void GUIGestionLogic::ShowBuy(bool botonMercadoFichaje) {
  ReiniciarFiltros();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  if (spCompra) spCompra->SetActive(true);
  if (spVenta) spVenta->SetActive(false);
  if (botonMercadoFichaje) {
    // This path skips CambiarPestana, so it raises the counter itself: a slide or routine still
    // pending from an earlier switch then finds its number outdated and stops.
    ++cambiosPestana_;
    MostrarVenta(true);
  } else {
    CambiarPestana(true);
  }
}

void GUIGestionLogic::ShowSell() {
  ReiniciarFiltros();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  if (spCompra) spCompra->SetActive(false);
  if (spVenta) spVenta->SetActive(true);
  CambiarPestana(false);
}

// The rest position is read once and kept. The first call has to come before a slide starts, as in
// CambiarPestana, since a value read in mid-slide would become the place later slides return to.
// Without a scroll the result is zero.
Vec2 GUIGestionLogic::ReposoScrollCompra() {
  if (!reposoScrollCompra_ && ScrollCompra) reposoScrollCompra_ = ScrollCompra->localPosition;
  return reposoScrollCompra_.value_or(Vec2{});
}

// Numbers the switch, slides the list away and swaps its contents at the end of the slide;
// EsperaCargaFichajes then brings it back. If Sell takes number 5 and Buy follows with 6, a
// completion of the first compares 5 with 6 and loads nothing.
void GUIGestionLogic::CambiarPestana(bool Comprar) {
  const int cambio = ++cambiosPestana_;
  if (!ScrollCompra) {
    MostrarVenta(Comprar);
    return;
  }
  const Vec2 reposo = ReposoScrollCompra();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  // A later switch replaces this slide; its own completion rebuilds the list.
  o.onComplete = [this, Comprar, cambio] {
    if (cambio == cambiosPestana_) MostrarVenta(Comprar);
  };
  // The target is counted from the rest position, not the current one, so quick repeated switches
  // cannot push the list further and further away.
  ScrollCompra->TweenMove({reposo.x, reposo.y + DESPLAZAMIENTO_SCROLL}, TIEMPO_SALIDA_SCROLL, std::move(o));
}

void GUIGestionLogic::MostrarVenta(bool Comprar) {
  CambiarKeys(Comprar);
  CargarMercadoFichajes(Comprar);
  OrganizarJugadores();
  StartRoutine(EsperaCargaFichajes());
}

void GUIGestionLogic::OrganizarJugadores() {
  if (!GridFichajesCompra) return;
  // Removal is deferred to the end of the frame: count the children that stay.
  size_t vivos = 0;
  for (const auto& c : GridFichajesCompra->children()) vivos += !c->isDestroyed();
  for (const auto& c : GridFichajesCompra->children()) {
    // Children go from the front: with two more live ones than MAXIMO_HIJOS_COMPRA, the first two
    // live ones are destroyed. Those already destroyed are passed over, since vivos does not count
    // them.
    if (vivos <= MAXIMO_HIJOS_COMPRA) break;
    if (c->isDestroyed()) continue;
    c->Destroy();
    --vivos;
  }
}

// Slides the refilled list back in after a pause. The switch number is taken before the first wait
// and compared after each one, because the tab can change while the routine sleeps; a newer switch
// starts a routine of its own.
Routine GUIGestionLogic::EsperaCargaFichajes() {
  const int cambio = cambiosPestana_;
  co_await WaitSeconds{ESPERA_ENTRADA_SCROLL};
  if (cambio != cambiosPestana_ || !ScrollCompra) co_return;
  const Vec2 reposo = ReposoScrollCompra();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  ScrollCompra->TweenMove(reposo, TIEMPO_ENTRADA_SCROLL, std::move(o));
  // The extra 0.01 s lets the slide finish before the grid is laid out.
  co_await WaitSeconds{TIEMPO_ENTRADA_SCROLL + 0.01f};
  if (cambio != cambiosPestana_) co_return;
  if (auto* g = dynamic_cast<ui::Grid*>(GridFichajesCompra)) g->Reposition();
}

void GUIGestionLogic::CambiarKeys(bool comp) {
  if (!ui_) return;
  for (ui::Widget* w : ui_->root().FindAllWithTag("lbBuy")) {
    if (auto* l = dynamic_cast<ui::Label*>(w)) l->SetKey(comp ? "Buy" : "Sell");
  }
}

void GUIGestionLogic::CargarMercadoFichajes(bool Comprar) {
  if (!m_ || !GridFichajesCompra || !GridFichajesVenta) return;
  GridFichajesCompra->SetActive(Comprar);
  GridFichajesVenta->SetActive(!Comprar);
  if (Comprar) {
    // At least one tier is open even when fichajetorneo is 0. That also keeps torneos[k - 1] below
    // in range, as the offer sits at k = abiertos. With fichajetorneo 3, tiers 0 to 2 list
    // players, tier 3 shows its offer and later ones are hidden.
    const int abiertos = std::max(m_->objetoplayer().fichajetorneo, 1);
    ListaTorneos& torneos = m_->torneos();
    for (int k = 0; k < NUMERO_TIERS; ++k) {
      ui::Widget* tier = GridFichajesCompra->Find("tier" + std::to_string(k));
      if (!tier) continue;
      ui::Widget* jugadores = tier->Find("Jugadores");
      ui::Widget* oferta = tier->Find("UnlockNow");
      // An offer takes its price and id from its tournament, so a tier past the end of torneos is
      // hidden instead.
      if (k > abiertos || (k == abiertos && static_cast<size_t>(k) >= torneos.size())) {
        tier->SetActive(false);
        continue;
      }
      tier->SetActive(true);
      if (k == abiertos) {
        if (jugadores) jugadores->SetActive(false);
        if (oferta) {
          oferta->SetActive(true);
          const Torneo& t = torneos[static_cast<size_t>(k)];
          Texto(oferta->Find("lbPriceCoins"), std::to_string(t.preciodesbloqueo));
          Texto(oferta->Find("lbPowerTorneo"), ui::LookupText("completa") + " " +
                                                   torneos[static_cast<size_t>(k - 1)].nombre + " " +
                                                   ui::LookupText("desbloquea_ahora"));
          Imagen(oferta->Find("spTorneo"), "gui_tournament_00" + std::to_string(t.idTorneo));
          if (auto* b = oferta->FindAs<GestionButton>("btUnlock")) {
            b->torneoFichaje = t.idTorneo;
            b->poderAumentado = t.preciodesbloqueo;
          }
        }
        continue;
      }
      if (oferta) oferta->SetActive(false);
      if (jugadores) {
        jugadores->SetActive(true);
        RellenarLista(*jugadores, m_->RecuperarJugadorTorneo(TorneoDeTier(k)), *m_, false);
      }
    }
    if (auto* t = dynamic_cast<ui::Grid*>(GridFichajesCompra)) t->Reposition();
  } else {
    std::vector<Jugador*> propios = m_->RecuperarJugadoresVenta();
    // Highest valorglobal first; equal ratings keep the order the manager returned, so 75, 80, 80
    // becomes the two 80s in their old order, then 75.
    std::stable_sort(propios.begin(), propios.end(),
                     [](const Jugador* a, const Jugador* b) { return a->valorglobal > b->valorglobal; });
    if (ui::Widget* jugadores = GridFichajesVenta->Find("Jugadores")) RellenarLista(*jugadores, propios, *m_, true);
  }
  if (ScrollCompra) ScrollCompra->ResetPosition();
}

// Fills the one card that serves both lists: the player's place in the squad, not the open tab,
// decides between buying and selling.
void GUIGestionLogic::ShowPlayerDetails(int playerID) {
  if (!m_ || !panelMercadoCard) return;
  Sonido(AudioManager::CLIP_BOTON);
  panelMercadoCard->SetActive(true);
  ui::Widget& carta = *panelMercadoCard;
  // A card left on its powers side by an earlier flip starts again on its attributes.
  if (ui::Widget* a = carta.Find("cnAtributosFichaje")) a->SetActive(true);
  if (ui::Widget* p = carta.Find("infoHabilidadesFichaje")) p->SetActive(false);
  Jugador& jug = m_->RecuperarJugadorPorId(playerID);
  jMercado = jug.idjugador ? &jug : nullptr;

  const TablaHabilidades& tabla = m_->habilidades();
  // Gives null both for id 0 and for an id the table lacks, so the code below needs one test for
  // an empty power. The result points into the table.
  auto buscar = [&](int id) -> const Habilidad* {
    if (id == 0) return nullptr;
    auto it = tabla.find(id);
    return it == tabla.end() ? nullptr : &it->second;
  };
  const Habilidad* h[2] = {buscar(jug.idHabilidad1), buscar(jug.idHabilidad2)};
  for (int k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k + 1);
    ui::Widget* icono = carta.Find("spHabilidad" + n + "Fichaje");
    ui::Widget* texto = carta.Find("lbHabilidad" + n + "Fichaje");
    if (icono) {
      icono->SetActive(h[k] != nullptr);
      if (icono->parent()) icono->parent()->SetActive(h[k] != nullptr);
      if (h[k]) Imagen(icono, h[k]->poder);
    }
    if (texto) {
      texto->SetActive(h[k] != nullptr);
      if (h[k]) Texto(texto, TextoHabilidad(*h[k]));
    }
  }
  // Without any power the other side would have nothing to show, so the flip button goes too.
  if (ui::Widget* flip = carta.Find("btReverseFichaje")) flip->SetActive(h[0] || h[1]);

  // Starters and substitutes count as owned; any other value offers a purchase. The same flag sets
  // the button's function, its label and the price, which keeps the three in agreement.
  const bool propio = jug.valorEsTitular == "titular" || jug.valorEsTitular == "suplente";
  for (ui::Widget* w : carta.FindAllWithTag("botonFichaje")) {
    if (auto* b = dynamic_cast<GestionButton*>(w)) b->IdJugador = jug.idjugador;
  }
  if (auto* b = carta.FindAs<GestionButton>("spBuySell")) {
    b->IdJugador = jug.idjugador;
    b->SetFunction(propio ? F::SellPlayer : F::BuyPlayer);
    if (auto* l = dynamic_cast<ui::Label*>(b->Child(0))) l->SetKey(propio ? "Sell" : "Buy");
  }
  Texto(carta.Find("valorPrecioPoder"), std::to_string(m_->CalcularPrecioJugador(jug.idjugador, propio)));
  Imagen(carta.Find("moneyIcon"), "gui_header_coin");
  Texto(carta.Find("valorNombre"), jug.nombre);
  Texto(carta.Find("valorDefensa"), std::to_string(jug.valordefensa));
  Texto(carta.Find("valorVelocidad"), std::to_string(jug.valorvelocidad));
  Texto(carta.Find("valorRegate"), std::to_string(jug.valorregate));
  Texto(carta.Find("valorPase"), std::to_string(jug.valorpase));
  Texto(carta.Find("valorDisparo"), std::to_string(jug.valordisparo));
  Texto(carta.Find("valorGlobal"), std::to_string(jug.valorglobal));
  Imagen(carta.Find("valorFoto"), NombreCara(jug));
  Imagen(carta.Find("valorCuerpo"), Manager::RetornarCuerpo(jug.valorPiel, jug.posicion));
  Imagen(carta.Find("valorEstrellas"), NombreEstrellas(jug.valorEstrellas));
  Texto(carta.Find("valorPosicion"), jug.posicion);
  Imagen(carta.Find("iconoPos"), NombreIconoPosicion(jug.posicion));
}

void GUIGestionLogic::HidePlayerDetails() {
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  tipoPanel = panelActual::esMercadoFichaje;
}

// Both sides are set from the one flag read off the attributes, so they end up opposite even if
// they had got out of step. If either is missing, nothing changes.
void GUIGestionLogic::VoltearCartaFichaje() {
  if (!panelMercadoCard) return;
  ui::Widget* a = panelMercadoCard->Find("cnAtributosFichaje");
  ui::Widget* p = panelMercadoCard->Find("infoHabilidadesFichaje");
  if (!a || !p) return;
  const bool atributos = a->activeSelf();
  a->SetActive(!atributos);
  p->SetActive(atributos);
}

void GUIGestionLogic::VoltearCartaFichaje2() {
  if (!panelMercadoCard) return;
  ui::Widget* carta = panelMercadoCard->Find("spMercadoCard");
  if (!carta) carta = panelMercadoCard;
  // Edge-on is a zero width in 2D: the swap happens unseen, and the card
  // opens out again showing its other side.
  carta->CancelTweens();
  // A tween still running would overwrite this scale, hence the cancel above. A tap in mid-flip
  // therefore starts again from zero width.
  carta->localScale = {0.0f, 1.0f};
  carta->localRotation = 0.0f;
  VoltearCartaFichaje();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  carta->TweenScale({1.0f, 1.0f}, TIEMPO_VOLTEO, std::move(o));
}

void GUIGestionLogic::BuyPlayer(int JugadorRecibido, bool reward) {
  if (!m_) return;
  const int r = m_->ActualizarCompraFichaje(JugadorRecibido, reward);
  // 999 is positive, so it has to be caught here or it would pass for a completed purchase.
  if (r == 999) {
    Mensaje("ventanacomprar");
    return;
  }
  // Zero or less is a failure, reported through lastOperation. Any other result is what
  // RecuperarJugadorActual finds the new player by.
  if (r <= 0) {
    Resultado(m_->lastOperation());
    return;
  }
  // The stored reward id is cleared only when this very player was bought; another purchase leaves
  // it and objNewMarket alone.
  if (Game().prefs().HasKey(pref::ID_JUGADOR_RECOMPENSA) && pref::IdJugadorRecompensa() == JugadorRecibido) {
    pref::SetIdJugadorRecompensa(0);
    if (objNewMarket) objNewMarket->SetActive(false);
  }
  m_->ActualizarJugadorComprado(JugadorRecibido);
  if (Jugador* nuevo = m_->RecuperarJugadorActual(r)) {
    if (CampoDragDropItem* s = HuecoDe(nuevo->numerocampo)) s->RellenarHuecoJugador(*nuevo);
    rewardsToCanvas.rewardsToCanvas.emplace_back(1, RewardType::jugador, *nuevo, 0);
    rewardsToCanvas.ShowRewardCanvas();
  }
  RefrescarTotales();
  if (panelMercadoCard) panelMercadoCard->SetActive(false);
  HidePanelMercado();
}

void GUIGestionLogic::SellPlayer(int JugadorRecibido) {
  if (!m_) return;
  // Eleven players must remain: a squad of 12 may sell one, a squad of 11 may not.
  if (m_->CalcularJugadoresEquipoUsuario() <= 11) {
    Mensaje("ventanavender");
    return;
  }
  // Read before the sale, while the player still belongs to the squad; the reward below shows this
  // amount.
  const int precio = m_->CalcularPrecioJugador(JugadorRecibido, true);
  const int n = m_->BorrarYActualizarJugadorAlVender(JugadorRecibido);
  if (n <= 0) Resultado(m_->lastOperation());
  if (n > 0) {
    rewardsToCanvas.rewardsToCanvas.emplace_back(precio, RewardType::moneda);
    rewardsToCanvas.ShowRewardCanvas();
    // The card must not go on offering level-ups and bottles for a player
    // who has left the squad.
    if (j && j->idjugador == JugadorRecibido) j = nullptr;
    RefrescarTotales();
    ShowPanelMercado();
    ShowSell();
    if (CampoDragDropItem* s = HuecoDe(n)) s->DejarVacioJugadorCampo();
  }
  if (ui_) {
    if (auto* g = ui_->root().FindAs<ui::Grid>("gridJugadores")) g->Reposition();
  }
}

void GUIGestionLogic::UnlockFichaje(int torneoFichaje, int poderAumentado) {
  if (!m_ || poderAumentado < 0) return;
  // Having exactly the price is enough: 500 power opens a tier that costs 500, while 499 returns
  // with nothing changed.
  if (m_->objetoplayer().poder < poderAumentado) return;
  if (!Resultado(m_->AbrirTierMercado(torneoFichaje, poderAumentado))) return;
  MostrarTier(torneoFichaje);
  RefrescarTotales();
}

void GUIGestionLogic::AddPlayers(int t) {
  if (!m_ || t < 1) return;
  // Opening a tier for free (no power asked) is the same saved change.
  if (!Resultado(m_->AbrirTierMercado(t, 0))) return;
  MostrarTier(t);
}

void GUIGestionLogic::MostrarTier(int t) {
  if (!m_ || t < 1) return;

  // t = 3 gives tier 2, while t = 8 goes to the last tier. For the players, 7 and 8 both read
  // tournament 8.
  const int k = t == 8 ? NUMERO_TIERS - 1 : t - 1;
  if (!GridFichajesCompra) return;
  ui::Widget* tier = GridFichajesCompra->Find("tier" + std::to_string(k));
  if (!tier) return;
  if (ui::Widget* oferta = tier->Find("UnlockNow")) oferta->SetActive(false);
  if (ui::Widget* jugadores = tier->Find("Jugadores")) {
    jugadores->SetActive(true);
    RellenarLista(*jugadores, m_->RecuperarJugadorTorneo(t == 7 || t == 8 ? 8 : t), *m_, false);
  }
  // The next tier now shows its offer.
  CargarMercadoFichajes(true);
}

}  // namespace cancha
