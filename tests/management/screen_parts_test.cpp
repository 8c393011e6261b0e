// The builder hands the logic each part it will change. A part wired to the
// wrong widget (or not at all) would make the logic write a price into the
// name or silently do nothing: each typed part must be the widget the
// screen's design names.

#include <string>
#include <utility>
#include <vector>

#include "team_management_fixture.h"
#include "management/gestion_button.h"

namespace cancha::test {
namespace {

using Part = std::pair<const ui::Widget*, std::string>;

// Takes the typed parts as plain widgets and compares their names. A null part ends this call at
// once, since its name could not be read, and the rest of that list goes unchecked. The calling
// test still goes on. A wrong name is reported and the loop continues.
void ExpectParts(const std::vector<Part>& parts) {
  for (const auto& [w, name] : parts) {
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->name, name);
  }
}

TEST_F(TeamManagementTest, EveryMarketPartIsTheWidgetItsNameSays) {
  OpenPanel();
  // The card's parts are listed as pairs of member and expected name. The two powers are sampled,
  // the icon from the first and the text from the second, which also shows that the indexes are
  // not swapped.
  const MarketCard& c = logic->market.card;
  ExpectParts({{c.card, "spMercadoCard"},
               {c.attributes, "cnAtributosFichaje"},
               {c.powers, "infoHabilidadesFichaje"},
               {c.name, "valorNombre"},
               {c.global, "valorGlobal"},
               {c.position, "valorPosicion"},
               {c.positionIcon, "iconoPos"},
               {c.body, "valorCuerpo"},
               {c.face, "valorFoto"},
               {c.stars, "valorEstrellas"},
               {c.speed, "valorVelocidad"},
               {c.defence, "valorDefensa"},
               {c.pass, "valorPase"},
               {c.dribble, "valorRegate"},
               {c.shot, "valorDisparo"},
               {c.coin, "moneyIcon"},
               {c.price, "valorPrecioPoder"},
               {c.buySell, "spBuySell"},
               {c.flip, "btReverseFichaje"},
               {c.power[0].icon, "spHabilidad1Fichaje"},
               {c.power[1].text, "lbHabilidad2Fichaje"},
               {logic->lbLevelAtributo, "lbLevelAtributo"},
               {logic->lbPuntosNivel, "lbPuntosNivel"},
               {logic->lbBotellasAzules, "lbBotellasAzulesBoton"},
               {logic->objNewMarket, "objNewMarket"},
               {logic->gridJugadores, "gridJugadores"}});

  // The size is asserted, not just expected, so the loop below cannot pass by running over an
  // empty list.
  ASSERT_EQ(logic->market.tiers.size(), static_cast<size_t>(GUIGestionLogic::TIER_COUNT));
  for (size_t k = 0; k < logic->market.tiers.size(); ++k) {
    const MarketTier& t = logic->market.tiers[k];
    // Only the root carries the tier's number, counted from 0. The other four names are the same
    // in each tier.
    ExpectParts({{t.root, "tier" + std::to_string(k)},
                 {t.offer, "UnlockNow"},
                 {t.offerPrice, "lbPriceCoins"},
                 {t.offerText, "lbPowerTorneo"},
                 {t.unlock, "btUnlock"}});
    ASSERT_EQ(t.players.entries.size(), static_cast<size_t>(GUIGestionLogic::ENTRIES_PER_TIER));
    // An entry's parts belong to that entry, not to a neighbour.
    for (const MarketEntry& e : t.players.entries) {
      // Checked for null first because the next line reads through it.
      ASSERT_NE(e.price, nullptr);
      // Names repeat from entry to entry, so a name says nothing about ownership. Price and name
      // must lie somewhere under their own button, and the button directly in the grid of its own
      // tier.
      EXPECT_TRUE(e.price->IsDescendantOf(*e.button));
      EXPECT_TRUE(e.name->IsDescendantOf(*e.button));
      EXPECT_EQ(e.button->parent(), t.players.grid);
    }
  }
  // The sale list has a fixed number of entries too, built in advance like those of the tiers.
  EXPECT_EQ(logic->market.sell.entries.size(), static_cast<size_t>(GUIGestionLogic::SALE_ENTRIES));

  ASSERT_EQ(logic->kits.size(), static_cast<size_t>(KIT_TILE_COUNT));
  for (size_t k = 0; k < logic->kits.size(); ++k) {
    const KitTile& kit = logic->kits[k];
    // Kits are numbered from 1 while the list starts at 0, so the first tile must carry number 1.
    // A shift here would sell or wear the neighbouring kit.
    EXPECT_EQ(kit.button->numEquipacion, static_cast<int>(k) + 1);
    ExpectParts({{kit.owned, "lbComprado"}, {kit.price, "lbprecio"}, {kit.coin, "spmoneda"}, {kit.state, "localizacion"}});
    // The four label names are shared by all tiles. Lying under its own button is what ties the
    // owned mark to this kit.
    EXPECT_TRUE(kit.owned->IsDescendantOf(*kit.button));
  }
}

TEST_F(TeamManagementTest, EveryHeaderPartIsTheWidgetItsNameSays) {
  OpenPanel();
  // The header is a separate part with its own logic, so it is found through the engine's context
  // and not through the screen's logic. The check for null must come before its parts are read.
  auto* h = engine->context().FindPart<GUIHeaderLogic>();
  ASSERT_NE(h, nullptr);
  const HeaderWidgets& p = h->parts;
  const HeaderMessageParts& m = p.message;
  // The message window's parts come first, then those of the header itself, all in one list. A
  // null among them cuts the list short at that point.
  ExpectParts({{m.lbPurchaseTitle, "lbTituloCompra"},
               {m.btComprar, "btComprar"},
               {m.spItem, "spArticulo"},
               {m.lbItemQuantity, "lbCantidadArticulo"},
               {m.lbPrecio, "lbPrecio"},
               {m.spPriceCoin, "spMonedaPrecio"},
               {m.btAtras, "btAtras"},
               {m.btMessageShop, "btTiendaMensaje"},
               {m.btHeaderExit, "btSalirHeader"},
               {m.btAceptarInvitacion, "btAceptarInvitacion"},
               {m.btCloseMessage, "btCerrarMensaje"},
               {m.objBotella, "objBotella"},
               {m.objBotellaRoja, "objBotellaRoja"},
               {m.objLevelUp, "objLevelUp"},
               {m.objPower, "objPower"},
               {m.premioTorneo, "premioTorneo"},
               {m.prizeLabel, "lbPremio"},
               {p.lbConnection, "lbConnection"},
               {p.dailyGift.button, "dailyRewardTienda"},
               {p.dailyGift.line, "lbDailyTienda"},
               {p.dailyGift.check, "checkDailyTienda"},
               {p.dailyNotice, "avisoDaily"},
               {p.btDaily, "btDaily"},
               {p.btTienda, "btTienda"},
               {p.lbDay, "lbDia"},
               {p.lbWeekday, "lbDiaSemana"},
               {p.btRegalarDaily, "btRegalarDaily"},
               {p.spRegalo, "spRegalo"},
               {p.RewardCheck, "RewardCheck"},
               {p.lbDailyStatus, "lbEstadoDaily"},
               {p.lbTeamLevel, "lbNivelEquipo"},
               {p.lbNameError, "lbErrorNombre"}});
  // The expected name is built from the button's own name, so a check mark belonging to another
  // bonus is caught even though both exist.
  for (const HeaderClaim& c : p.bonuses) {
    ASSERT_NE(c.check, nullptr);
    EXPECT_EQ(c.check->name, "check_" + c.button->name);
  }
  // Comes after the loop and makes sure it really went over three bonuses, as an empty list would
  // pass the loop unnoticed.
  EXPECT_EQ(p.bonuses.size(), 3u);
  // Tab and section must be a pair: pressing a tab wired to another section would open the wrong
  // part of the shop.
  for (const HeaderShopSection& s : p.sections) {
    ASSERT_NE(s.section, nullptr);
    EXPECT_EQ(s.tab->name, "tab_" + s.section->name);
  }
  // The number comes from the cell's own day, not from its position in the list, so cell, prize
  // and check must agree on the day they stand for.
  for (const HeaderDayCell& d : p.days) {
    ExpectParts({{d.cell, "diaCalendario" + std::to_string(d.day)},
                 {d.prize, "lbPremioCelda" + std::to_string(d.day)},
                 {d.check, "check" + std::to_string(d.day)}});
  }
  // Each row brings the name it should have, so the row is compared with itself and no list of
  // names is repeated here.
  for (const HeaderProfileRow& r : p.profileRows) ExpectParts({{r.value, r.name}});
  // Thirteen kits in the kits panel and twelve (from the second) in the shop.
  EXPECT_EQ(p.kits.size(), static_cast<size_t>(2 * GUIHeaderLogic::KIT_COUNT - 1));
  // A kit can have a tile in both panels, so state and price must lie under the button they were
  // stored with. Otherwise a purchase in one panel would change the text in the other.
  for (const HeaderKit& k : p.kits) {
    EXPECT_TRUE(k.state->IsDescendantOf(*k.button));
    EXPECT_TRUE(k.price->IsDescendantOf(*k.button));
  }
}

}  // namespace
}  // namespace cancha::test
