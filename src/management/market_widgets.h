#pragma once
// The parts of the transfer market and of the kits panel that the team
// management logic changes, as the screen's builder created them. The
// builder fills these; the logic reads them and never looks a part up by
// its name.

#include <array>
#include <vector>

#include "platform/ui/widgets.h"

namespace cancha {

class GestionButton;

/// One entry of the buy or sell list: a player's miniature with its price.
struct MarketEntry {
  GestionButton* button = nullptr;
  ui::Label* price = nullptr;
  ui::Sprite* coin = nullptr;
  ui::Sprite* stars = nullptr;
  ui::Label* position = nullptr;
  ui::Sprite* body = nullptr;
  ui::Sprite* face = nullptr;
  ui::Label* name = nullptr;
};

/// A list of entries laid out by its grid, in the grid's order.
struct MarketList {
  ui::Grid* grid = nullptr;
  std::vector<MarketEntry> entries;
};

/// One tier of the buy list: its players, or the offer that opens it.
struct MarketTier {
  ui::Widget* root = nullptr;
  MarketList players;
  ui::Widget* offer = nullptr;
  ui::Label* offerPrice = nullptr;
  ui::Label* offerText = nullptr;
  ui::Sprite* offerTournament = nullptr;
  GestionButton* unlock = nullptr;
};

/// One power of the detail card's back.
struct MarketCardPower {
  ui::Widget* frame = nullptr;
  ui::Sprite* icon = nullptr;
  ui::Label* text = nullptr;
};

/// The detail card of a market player.
struct MarketCard {
  ui::Widget* card = nullptr;  ///< the face that turns on a flip
  ui::Widget* attributes = nullptr;
  ui::Widget* powers = nullptr;
  std::array<MarketCardPower, 2> power;
  ui::Label* name = nullptr;
  ui::Label* global = nullptr;
  ui::Label* position = nullptr;
  ui::Sprite* positionIcon = nullptr;
  ui::Sprite* body = nullptr;
  ui::Sprite* face = nullptr;
  ui::Sprite* stars = nullptr;
  ui::Label* speed = nullptr;
  ui::Label* defence = nullptr;
  ui::Label* pass = nullptr;
  ui::Label* dribble = nullptr;
  ui::Label* shot = nullptr;
  ui::Sprite* coin = nullptr;
  ui::Label* price = nullptr;
  GestionButton* buySell = nullptr;
  ui::Label* buySellLabel = nullptr;
  GestionButton* flip = nullptr;
};

/// Everything of the market the logic touches.
struct MarketWidgets {
  /// Tier k lists tournament k + 1's players (the last, the eighth's).
  std::vector<MarketTier> tiers;
  /// The squad's players on sale.
  MarketList sell;
  /// The star filters, one star class each.
  std::vector<GestionButton*> starFilters;
  /// The labels that read "Buy" or "Sell" with the open tab.
  std::vector<ui::Label*> buyLabels;
  MarketCard card;
};

/// One kit of the kits panel.
struct KitTile {
  GestionButton* button = nullptr;
  ui::Label* owned = nullptr;
  ui::Label* price = nullptr;
  ui::Sprite* coin = nullptr;
  ui::Label* state = nullptr;
};

}  // namespace cancha
