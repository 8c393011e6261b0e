#pragma once
// What the header's shop sells for coins, and what a purchase window is
// handed: the item kind, what it gives, what it costs and its picture.
//
// Not for: kits (their price is a property of the kit buttons) or market
// players.

#include <optional>
#include <span>
#include <string>

namespace cancha {

/// The header buttons' functions (`GUIHeaderButton.HeaderButtonFunction`).
/// Values are fixed: scene data refers to them by number.
enum class HeaderButtonFunction : int {
  ShowTienda = 0,
  HideTienda = 1,
  HideMessageWindowPanel = 3,
  ShowDailyRewards = 4,
  HideDailyRewards = 5,
  RegalarDaily = 6,
  HideRegaloEntregado = 7,
  LoginGooglePlay = 8,
  RankingGooglePlay = 9,
  QuitarPanelRanking = 10,
  InviteFacebook = 11,
  RVEnergy = 12,
  RVMonedas = 13,
  CambiarNombreEquipo = 14,
  CerrarCambioNombre = 15,
  ComprarNombreEquipo = 16,
  CerrarComprarNombre = 17,
  ShowComprarNombre = 18,
  ShowCambiarNombre = 19,
  ShowProfile = 20,
  HideProfile = 21,
  ShowEquipaciones = 22,
  HideEquipaciones = 23,
  ComprarEquipacion = 24,
  LogOutGooglePlay = 25,
  ComprarEnergia125 = 26,
  ComprarEnergia500 = 27,
  ComprarEnergia2500 = 29,
  ComprarEnergia5000 = 30,
  ComprarEnergia10000 = 31,
  ComprarEnergia25000 = 32,
  ComprarBotellaRoja1 = 39,
  ComprarBotellaRojaVideo = 40,
  ComprarBotellaAzul1 = 41,
  ComprarBotellaAzul5 = 42,
  ComprarBotellaAzul10 = 43,
  ComprarBotellaAzul25 = 44,
  ComprarRewardDiario = 45,
  /// The purchase window's buy button (no value of its own in scene data).
  BuyShopItem = 100,
  /// Opens a section of the open shop.
  ShopSection = 101,
};

/// The purchase window's item kind (`GeneralButton.MenuButtonFunction`).
enum class PurchaseType : int { CompraPoder = 0, CompraMonedas = 1, CompraBotellas = 2 };

/// One item of a purchase window (`MostarVentanaMensajeCompra`'s arguments).
struct ShopPurchase {
  PurchaseType tipo = PurchaseType::CompraPoder;
  /// Power received; for an item paid in power (coin price 0), its price.
  int poderAumentado = 0;
  /// Coin price; for a gift, the coins received.
  int monedasAumentadas = 0;
  std::string sprite;
  int botellasAzules = 0;
  int botellasRojas = 0;
  /// A gift: everything above is received, nothing is paid.
  bool regalo = false;
  bool operator==(const ShopPurchase&) const = default;
};

/// A row of the shop's price table.
struct ShopItem {
  HeaderButtonFunction function;
  ShopPurchase purchase;
};

/// The items bought with coins, in the order the shop shows them.
std::span<const ShopItem> ShopItems();
/// The item a shop button sells; nothing for a button that sells none.
std::optional<ShopPurchase> PurchaseForFunction(HeaderButtonFunction f);

}  // namespace cancha
