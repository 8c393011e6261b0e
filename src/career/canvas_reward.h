#pragma once
// CanvasReward: the reward card of the main menu and of team management,
// drawn from what the reward queue says one card shows: the title, the
// quantity, the picture or the player's parts, over a dark panel that takes
// every press. Its close button moves the queue on.

#include <functional>
#include <string>

#include "career/reward_queue.h"
#include "platform/ui/widgets.h"

namespace cancha {

/// The names each screen knows the card's parts by (the main menu's by default).
struct RewardCardNames {
  std::string panel = "RewardPanel";
  std::string card = "CanvasRewardPrefab";
  std::string title = "lbRewardTitle";
  std::string quantity = "lbRewardQuantity";
  std::string close = "btHideReward";
};

class CanvasReward : public RewardCardView {
 public:
  using Names = RewardCardNames;
  /// Builds the (hidden) card under `root`; `onClose` runs on its close button.
  void BuildInto(ui::Widget& root, std::function<void()> onClose, int depth, const Names& names = {});
  void ShowCard(const RewardCardContent& t) override;
  void HideCard() override;
  void ShowCardPanel(bool visible) override;
  /// The dark panel the card sits on (nullptr before it is built).
  ui::Widget* panel() const { return panel_; }

 private:
  ui::Widget* panel_ = nullptr;
  ui::Widget* card_ = nullptr;
  ui::Label* title_ = nullptr;
  ui::Label* cantidad_ = nullptr;
  ui::Sprite* image_ = nullptr;
  ui::Widget* jugador_ = nullptr;
};

}  // namespace cancha
