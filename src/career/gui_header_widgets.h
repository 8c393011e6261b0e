#pragma once
// The parts of the header's panels that its logic changes, as the builder
// (gui_header_screen.cpp) created them. The builder fills these; the logic
// reads them and never looks a part up by its name.

#include <array>
#include <vector>

#include "platform/ui/widgets.h"

namespace cancha {

class GUIHeaderButton;

/// The message window's extras: the purchase window's parts, the pictures
/// some messages carry and the buttons some offer.
struct HeaderMessageParts {
  ui::Label* lbPurchaseTitle = nullptr;
  ui::Widget* btComprar = nullptr;
  ui::Sprite* spItem = nullptr;
  ui::Label* lbItemQuantity = nullptr;
  ui::Label* lbPrecio = nullptr;
  ui::Sprite* spPriceCoin = nullptr;
  ui::Widget* btAtras = nullptr;
  ui::Widget* btMessageShop = nullptr;
  ui::Widget* btHeaderExit = nullptr;
  ui::Widget* btAceptarInvitacion = nullptr;
  ui::Widget* btCloseMessage = nullptr;
  ui::Widget* objBotella = nullptr;
  ui::Widget* objBotellaRoja = nullptr;
  ui::Widget* objLevelUp = nullptr;
  ui::Widget* objPower = nullptr;
  ui::Widget* premioTorneo = nullptr;
  ui::Label* prizeLabel = nullptr;
};

/// A section of the shop and the tab that opens it.
struct HeaderShopSection {
  int target = 0;  ///< the section's GUIHeaderLogic::TiendaTarget
  ui::Widget* section = nullptr;
  ui::Button* tab = nullptr;
};

/// A once-a-day claim of the shop: its button, the line under it and the
/// check mark it shows once taken.
struct HeaderClaim {
  ui::Button* button = nullptr;
  ui::Label* line = nullptr;
  ui::Widget* check = nullptr;
};

/// A day of the twenty-day calendar.
struct HeaderDayCell {
  int day = 0;
  ui::Panel* cell = nullptr;
  ui::Label* prize = nullptr;
  ui::Widget* check = nullptr;
};

/// A kit button of the kits panel or the shop.
struct HeaderKit {
  GUIHeaderButton* button = nullptr;
  ui::Label* state = nullptr;
  ui::Label* owned = nullptr;
  ui::Label* price = nullptr;
  ui::Sprite* coin = nullptr;
};

/// A total of the profile and its label.
struct HeaderProfileRow {
  const char* name = nullptr;
  ui::Label* value = nullptr;
};

struct HeaderWidgets {
  HeaderMessageParts message;
  ui::Label* lbConnection = nullptr;
  std::vector<HeaderShopSection> sections;
  HeaderClaim dailyGift;
  /// The bonus claims: the random reward, the coins and the power bonus.
  std::vector<HeaderClaim> bonuses;
  ui::Widget* dailyNotice = nullptr;
  ui::Widget* btDaily = nullptr;
  ui::Widget* btTienda = nullptr;
  ui::Label* lbDay = nullptr;
  ui::Label* lbWeekday = nullptr;
  std::vector<HeaderDayCell> days;
  ui::Button* btRegalarDaily = nullptr;
  ui::Sprite* spRegalo = nullptr;
  ui::Widget* RewardCheck = nullptr;
  ui::Label* lbDailyStatus = nullptr;
  ui::Label* lbTeamLevel = nullptr;
  std::vector<HeaderProfileRow> profileRows;
  std::array<ui::Sprite*, 5> stars{};
  ui::Label* lbNameError = nullptr;
  /// Every kit button, the kits panel's and the shop's.
  std::vector<HeaderKit> kits;
};

}  // namespace cancha
