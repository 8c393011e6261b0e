/*
 * Holds the table of items sold for coins and finds a row by its button. PowerItem and Botellas
 * build the rows, Items keeps the single table, and both public functions read from it.
 */
#include "career/shop_items.h"

#include <array>

namespace cancha {
namespace {

using F = HeaderButtonFunction;
using T = PurchaseType;

// The two zeros are the bottle counts, blue before red; the final false marks a paid item, not a
// gift.
ShopItem PowerItem(F f, int power, int price, const char* sprite) {
  return {f, {T::CompraPoder, power, price, sprite, 0, 0, false}};
}
ShopItem Botellas(F f, int azules, int rojas, int price, const char* sprite) {
  return {f, {T::CompraBotellas, 0, price, sprite, azules, rojas, false}};
}

// Built on the first call and kept until the program ends, so the span from ShopItems stays valid.
// The size must match the rows: a missing one would leave an item with function 0, and ShowTienda
// would then seem to sell something.
const std::array<ShopItem, 11>& Items() {
  static const std::array<ShopItem, 11> items{
      PowerItem(F::ComprarEnergia125, 125, 60, "gui_shop_125_energy"),
      PowerItem(F::ComprarEnergia500, 500, 400, "gui_shop_500_energy"),
      PowerItem(F::ComprarEnergia2500, 2500, 1500, "gui_shop_2000_energy"),
      PowerItem(F::ComprarEnergia5000, 5000, 2900, "gui_shop_5000_energy"),
      PowerItem(F::ComprarEnergia10000, 10000, 5500, "gui_shop_5000_energy"),
      PowerItem(F::ComprarEnergia25000, 25000, 12000, "gui_shop_70000_energy"),
      Botellas(F::ComprarBotellaRoja1, 0, 1, 300, "gui_shop_bottle_red"),
      Botellas(F::ComprarBotellaAzul1, 1, 0, 50, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul5, 5, 0, 200, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul10, 10, 0, 350, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul25, 25, 0, 750, "gui_shop_bottle_blue"),
  };
  return items;
}

}  // namespace

std::span<const ShopItem> ShopItems() { return Items(); }

std::optional<ShopPurchase> PurchaseForFunction(HeaderButtonFunction f) {
  for (const ShopItem& a : Items()) {
    if (a.function == f) return a.purchase;
  }
  return std::nullopt;
}

}  // namespace cancha
