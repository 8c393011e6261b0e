/*
 * Builds the reward card's widget tree once and refills the same widgets for each reward.
 * BuildInto keeps pointers to the parts that change and leaves the panel inactive. ShowCard then
 * fills and activates the card but not the panel, so a first showing also needs
 * ShowCardPanel(true).
 */
#include "career/canvas_reward.h"

#include "platform/render/composed_art.h"

namespace cancha {
namespace {

// Overwrites the depth of the whole subtree; widgets added after the call keep their own.
void SetDepthOf(ui::Widget& w, int depth) {
  w.depth = depth;
  for (const auto& c : w.children()) SetDepthOf(*c, depth);
}

}  // namespace

void CanvasReward::BuildInto(ui::Widget& root, std::function<void()> onClose, int depth, const Names& names) {
  auto& panel = root.Add<ui::Widget>(names.panel);
  panel.size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  panel_ = &panel;
  auto& blocker = panel.Add<ui::ModalBlocker>("bloqueoReward");
  blocker.color = Color{0, 0, 0, 0.6f};
  auto& card = panel.Add<ui::Panel>(names.card);
  card_ = &card;
  card.size = {380, 460};
  card.color = Color::Rgb(50, 80, 130);
  card.outlined = true;
  card.outlineColor = Color::Rgb(250, 210, 90);
  card.inputEnabled = true;
  title_ = &ui::AddLabel(card, names.title, {0, 190}, {360, 36}, 26);
  cantidad_ = &ui::AddLabel(card, names.quantity, {0, -130}, {200, 40}, 32);
  image_ = &ui::AddSprite(card, "rewardImage", {0, 30}, {180, 180});
  auto& playerGroup = card.Add<ui::Widget>("rewardPlayer");
  jugador_ = &playerGroup;
  // ShowCard finds these children by index: 0 body, 1 face, 2 star, 3 position label. Keep this
  // order and these widget types.
  ui::AddSprite(playerGroup, "cuerpoReward", {0, 10}, {150, 200});
  ui::AddSprite(playerGroup, "caraReward", {0, 70}, {90, 90});
  ui::AddSprite(playerGroup, "estrellaReward", {0, -110}, {110, 30});
  ui::AddLabel(playerGroup, "posicionReward", {110, 120}, {80, 30}, 22);
  auto& closeButton = card.Add<ui::Button>(names.close);
  closeButton.localPosition = {0, -195};
  closeButton.size = {200, 52};
  closeButton.color = Color::Rgb(70, 150, 80);
  // The lambda holds its own copy of `onClose`, because the parameter ends with BuildInto. An
  // empty function makes the press do nothing.
  closeButton.onClick = [onClose](ui::Button&) {
    if (onClose) onClose();
  };
  ui::AddLabel(closeButton, "lbHideReward", {0, 0}, {200, 52}, 22).SetKey("cerrar");
  // Must follow the last Add, since the walk reaches only children that already exist.
  SetDepthOf(panel, depth);
  panel.SetActive(false);
}

void CanvasReward::ShowCard(const RewardCardContent& t) {
  // BuildInto sets all the part pointers together, so this one test covers them all.
  if (!card_) return;
  card_->SetActive(true);
  title_->SetText(ui::LookupText(t.titleLocKey) + t.extraTitle);
  cantidad_->SetActive(t.showQuantity);
  cantidad_->SetText(t.quantityLabel);
  // The picture and the player group share the card's middle, so exactly one is active per reward.
  const bool isPlayer = t.image == RewardCardContent::ImageKind::rewardPlayer;
  image_->SetActive(!isPlayer);
  jugador_->SetActive(isPlayer);
  if (isPlayer) {
    auto* body = dynamic_cast<ui::Sprite*>(jugador_->Child(0));
    body->SetSprite(std::string(kFootballerAtlas), t.body);
    dynamic_cast<ui::Sprite*>(jugador_->Child(1))->SetSprite(std::string(kFootballerAtlas), t.face);
    dynamic_cast<ui::Sprite*>(jugador_->Child(2))->SetSprite("Gestion", t.star);
    dynamic_cast<ui::Label*>(jugador_->Child(3))->SetText(t.position);
  } else {
    image_->SetSprite("Gestion", t.sprite);
  }
}

void CanvasReward::HideCard() {
  if (card_) card_->SetActive(false);
}

void CanvasReward::ShowCardPanel(bool visible) {
  if (panel_) panel_->SetActive(visible);
}

}  // namespace cancha
