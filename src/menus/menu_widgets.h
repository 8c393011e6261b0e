#pragma once
// The parts of the main menu's panels that its logic changes, as the
// builder created them. The builder fills these; the logic reads them and
// never looks a part up by its name.

#include <array>

#include "platform/ui/widgets.h"

namespace cancha {

/// The row of rewards at stake in a match window: the extra prize (a player
/// or bottles), power and coins, each with the tick of a prize already won.
struct PrizeRow {
  ui::Widget* extraGroup = nullptr;
  ui::Sprite* face = nullptr;
  ui::Sprite* body = nullptr;
  ui::Sprite* extra = nullptr;
  ui::Label* extraLabel = nullptr;
  ui::Sprite* extraTick = nullptr;
  ui::Widget* powerGroup = nullptr;
  ui::Sprite* power = nullptr;
  ui::Label* powerLabel = nullptr;
  ui::Sprite* powerTick = nullptr;
  ui::Widget* coinsGroup = nullptr;
  ui::Sprite* coins = nullptr;
  ui::Label* coinsLabel = nullptr;
  ui::Sprite* coinsTick = nullptr;

  /// The three ticks shown or hidden together.
  void ShowTicks(bool on) const {
    for (ui::Widget* w : {static_cast<ui::Widget*>(extraTick), static_cast<ui::Widget*>(powerTick),
                          static_cast<ui::Widget*>(coinsTick)}) {
      if (w) w->SetActive(on);
    }
  }
};

/// The window before a match: who the rival is and what it gives.
struct MatchWindow {
  ui::Panel* window = nullptr;  ///< the card that pops in
  ui::Label* title = nullptr;
  ui::Sprite* badge = nullptr;
  ui::Label* teamName = nullptr;
  PrizeRow prizes;
};

/// The menu's own message window.
struct MessageWindow {
  ui::Panel* window = nullptr;
  ui::Label* text = nullptr;
  ui::Button* close = nullptr;
  ui::Widget* quit = nullptr;
};

/// The weekly event's star player card, both sides.
struct WeeklyCard {
  ui::Widget* card = nullptr;
  ui::Widget* attributes = nullptr;
  ui::Widget* powers = nullptr;
  ui::Label* name = nullptr;
  ui::Label* global = nullptr;
  ui::Label* position = nullptr;
  ui::Sprite* positionIcon = nullptr;
  ui::Sprite* face = nullptr;
  ui::Sprite* body = nullptr;
  ui::Sprite* stars = nullptr;
  ui::Label* speed = nullptr;
  ui::Label* defence = nullptr;
  ui::Label* pass = nullptr;
  ui::Label* dribble = nullptr;
  ui::Label* shot = nullptr;
  std::array<ui::Label*, 3> powerNames{};
};

/// One finished online match of the online panel.
struct FinishedMatchRow {
  ui::Widget* row = nullptr;
  ui::Label* rival = nullptr;
  ui::Label* goals = nullptr;
};

}  // namespace cancha
