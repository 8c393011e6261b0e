#pragma once
// ManagementRewardCard: the reward card of the management screen. The
// career's reward queue decides what one card shows; this draws it on the
// widget "CanvasReward" (title, quantity, picture or player parts) behind a
// dark panel, with the close button that moves the queue on.

#include "career/reward_queue.h"
#include "platform/ui/widgets.h"

namespace cancha {

class GUIGestionLogic;

class ManagementRewardCard : public RewardCardView {
 public:
  /// Builds the (hidden) card under `root`.
  void Construir(ui::Widget& root, GUIGestionLogic& logic);
  void MostrarTarjeta(const RewardCardContent& t) override;
  void OcultarTarjeta() override;
  void MostrarPanel(bool visible) override;

 private:
  ui::Widget* panel_ = nullptr;
  ui::Widget* carta_ = nullptr;
  ui::Label* titulo_ = nullptr;
  ui::Label* cantidad_ = nullptr;
  ui::Sprite* imagen_ = nullptr;
  ui::Widget* jugador_ = nullptr;
};

}  // namespace cancha
