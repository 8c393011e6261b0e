#include "career/shop_items.h"

#include <array>

namespace cancha {
namespace {

using F = HeaderButtonFunction;
using T = PurchaseType;

ShopItem Poder(F f, int poder, int precio, const char* sprite) {
  return {f, {T::CompraPoder, poder, precio, sprite, 0, 0, false}};
}
ShopItem Botellas(F f, int azules, int rojas, int precio, const char* sprite) {
  return {f, {T::CompraBotellas, 0, precio, sprite, azules, rojas, false}};
}

const std::array<ShopItem, 11>& Tabla() {
  static const std::array<ShopItem, 11> tabla{
      Poder(F::ComprarEnergia125, 125, 60, "gui_shop_125_energy"),
      Poder(F::ComprarEnergia500, 500, 400, "gui_shop_500_energy"),
      Poder(F::ComprarEnergia2500, 2500, 1500, "gui_shop_2000_energy"),
      Poder(F::ComprarEnergia5000, 5000, 2900, "gui_shop_5000_energy"),
      Poder(F::ComprarEnergia10000, 10000, 5500, "gui_shop_5000_energy"),
      Poder(F::ComprarEnergia25000, 25000, 12000, "gui_shop_70000_energy"),
      Botellas(F::ComprarBotellaRoja1, 0, 1, 300, "gui_shop_bottle_red"),
      Botellas(F::ComprarBotellaAzul1, 1, 0, 50, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul5, 5, 0, 200, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul10, 10, 0, 350, "gui_shop_bottle_blue"),
      Botellas(F::ComprarBotellaAzul25, 25, 0, 750, "gui_shop_bottle_blue"),
  };
  return tabla;
}

}  // namespace

std::span<const ShopItem> ShopItems() { return Tabla(); }

std::optional<ShopPurchase> PurchaseForFunction(HeaderButtonFunction f) {
  for (const ShopItem& a : Tabla()) {
    if (a.funcion == f) return a.articulo;
  }
  return std::nullopt;
}

}  // namespace cancha
