/*
 * Builds the reward card once, hidden, as widgets under the screen's root and keeps pointers to
 * the parts that change; each reward afterwards only refills those parts. The card and the panel
 * around it are switched separately: filling a card activates it, but it is seen only once the
 * panel is shown as well. Showing or hiding before the build does nothing.
 */
#include "management/tarjeta_recompensa.h"

#include "management/gestion_button.h"
#include "management/gui_gestion_logic.h"

namespace cancha {
namespace {

ui::Label& Texto(ui::Widget& padre, std::string nombre, Vec2 pos, int fuente, Vec2 size) {
  return ui::AddLabel(padre, std::move(nombre), pos, size, fuente);
}

ui::Sprite& Imagen(ui::Widget& padre, std::string nombre, Vec2 pos, Vec2 size) {
  return ui::AddSprite(padre, std::move(nombre), pos, size);
}

}  // namespace

void ManagementRewardCard::Construir(ui::Widget& root, GUIGestionLogic& logic) {
  auto& panel = root.Add<ui::Widget>("CanvasReward");
  panel_ = &panel;
  auto& bloqueo = panel.Add<ui::ModalBlocker>("bloqueoReward");
  bloqueo.depth = 0;
  auto& carta = panel.Add<ui::Panel>("rewardCard");
  carta_ = &carta;
  carta.size = {380, 460};
  carta.color = Color::Rgb(50, 80, 130);
  titulo_ = &Texto(carta, "lbTituloReward", {0, 190}, 26, {360, 36});
  cantidad_ = &Texto(carta, "lbCantidadReward", {0, -130}, 32, {200, 40});
  imagen_ = &Imagen(carta, "rewardImage", {0, 30}, {180, 180});
  auto& jug = carta.Add<ui::Widget>("rewardPlayer");
  jugador_ = &jug;
  // The order of these four children matters: MostrarTarjeta reaches them by index, 0 to 3, and
  // casts the first three to Sprite and the last to Label without a check.
  Imagen(jug, "cuerpoReward", {0, 10}, {150, 200});
  Imagen(jug, "caraReward", {0, 70}, {90, 90});
  Imagen(jug, "estrellaReward", {0, -110}, {110, 30});
  Texto(jug, "posicionReward", {110, 120}, 22, {80, 30});
  auto& cerrar = carta.Add<GestionButton>("btCerrarReward", GestionButton::MenuButtonFunction::HideRewardCanvas, &logic);
  cerrar.localPosition = {0, -195};
  cerrar.size = {200, 52};
  Texto(cerrar, "lb", {0, 0}, 22, {200, 52}).SetKey("cerrar");
  panel.SetActive(false);
}

void ManagementRewardCard::MostrarTarjeta(const RewardCardContent& t) {
  if (!carta_) return;
  carta_->SetActive(true);
  titulo_->SetText(ui::LookupText(t.tituloKey) + t.tituloExtra);
  cantidad_->SetActive(t.mostrarCantidad);
  cantidad_->SetText(t.textoCantidad);
  const bool esJugador = t.imagen == RewardCardContent::Imagen::rewardPlayer;
  // The picture and the player parts share the middle of the card, so exactly one of the two is
  // active for a given reward.
  imagen_->SetActive(!esJugador);
  jugador_->SetActive(esJugador);
  if (esJugador) {
    dynamic_cast<ui::Sprite*>(jugador_->Child(0))->SetSprite("Gestion", t.cuerpo);
    dynamic_cast<ui::Sprite*>(jugador_->Child(1))->SetSprite("Gestion", t.cara);
    dynamic_cast<ui::Sprite*>(jugador_->Child(2))->SetSprite("Gestion", t.estrella);
    dynamic_cast<ui::Label*>(jugador_->Child(3))->SetText(t.posicion);
  } else {
    imagen_->SetSprite("Gestion", t.sprite);
  }
}

void ManagementRewardCard::OcultarTarjeta() {
  if (carta_) carta_->SetActive(false);
}

void ManagementRewardCard::MostrarPanel(bool visible) {
  if (panel_) panel_->SetActive(visible);
}

}  // namespace cancha
