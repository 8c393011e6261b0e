#include "career/canvas_reward.h"

#include "platform/render/composed_art.h"

namespace cancha {
namespace {

void SetDepthOf(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetDepthOf(*c, depth);
}

}  // namespace

void CanvasReward::BuildInto(ui::Widget& root, std::function<void()> alCerrar, int depth, const Names& names) {
  auto& panel = root.Add<ui::Widget>(names.panel);
  panel.size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  panel_ = &panel;
  auto& bloqueo = panel.Add<ui::ModalBlocker>("bloqueoReward");
  bloqueo.color = Color{0, 0, 0, 0.6f};
  auto& carta = panel.Add<ui::Panel>(names.card);
  carta_ = &carta;
  carta.size = {380, 460};
  carta.color = Color::Rgb(50, 80, 130);
  carta.outlined = true;
  carta.outlineColor = Color::Rgb(250, 210, 90);
  carta.inputEnabled = true;
  title_ = &ui::AddLabel(carta, names.title, {0, 190}, {360, 36}, 26);
  cantidad_ = &ui::AddLabel(carta, names.quantity, {0, -130}, {200, 40}, 32);
  image_ = &ui::AddSprite(carta, "rewardImage", {0, 30}, {180, 180});
  auto& jug = carta.Add<ui::Widget>("rewardPlayer");
  jugador_ = &jug;
  ui::AddSprite(jug, "cuerpoReward", {0, 10}, {150, 200});
  ui::AddSprite(jug, "caraReward", {0, 70}, {90, 90});
  ui::AddSprite(jug, "estrellaReward", {0, -110}, {110, 30});
  ui::AddLabel(jug, "posicionReward", {110, 120}, {80, 30}, 22);
  auto& cerrar = carta.Add<ui::Button>(names.close);
  cerrar.localPosition = {0, -195};
  cerrar.size = {200, 52};
  cerrar.color = Color::Rgb(70, 150, 80);
  cerrar.onClick = [alCerrar](ui::Button&) {
    if (alCerrar) alCerrar();
  };
  ui::AddLabel(cerrar, "lbHideReward", {0, 0}, {200, 52}, 22).SetKey("cerrar");
  SetDepthOf(panel, depth);
  panel.SetActive(false);
}

void CanvasReward::ShowCard(const RewardCardContent& t) {
  if (!carta_) return;
  carta_->SetActive(true);
  title_->SetText(ui::LookupText(t.titleLocKey) + t.extraTitle);
  cantidad_->SetActive(t.showQuantity);
  cantidad_->SetText(t.quantityLabel);
  const bool esJugador = t.imagen == RewardCardContent::ImageKind::rewardPlayer;
  image_->SetActive(!esJugador);
  jugador_->SetActive(esJugador);
  if (esJugador) {
    auto* cuerpo = dynamic_cast<ui::Sprite*>(jugador_->Child(0));
    cuerpo->SetSprite(std::string(kFootballerAtlas), t.cuerpo);
    dynamic_cast<ui::Sprite*>(jugador_->Child(1))->SetSprite(std::string(kFootballerAtlas), t.cara);
    dynamic_cast<ui::Sprite*>(jugador_->Child(2))->SetSprite("Gestion", t.estrella);
    dynamic_cast<ui::Label*>(jugador_->Child(3))->SetText(t.posicion);
  } else {
    image_->SetSprite("Gestion", t.sprite);
  }
}

void CanvasReward::HideCard() {
  if (carta_) carta_->SetActive(false);
}

void CanvasReward::ShowCardPanel(bool visible) {
  if (panel_) panel_->SetActive(visible);
}

}  // namespace cancha
