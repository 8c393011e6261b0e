// The game manager's bookkeeping against a real working copy of the shipped
// database: ratings and prices, purchases, sales, reward players, slots,
// energy, currencies and the career advance. After each operation memory
// must equal a fresh read of the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "career/career_fixture.h"
#include "career/pref_keys.h"
#include "data/sqlite_db.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

// ------------------------------------------------------------ rating table

struct RatingRow {
  const char* position;
  int v, d, p, r, s;
  // The current rating handed in is 77 for each row, so a 77 here means that nothing was computed.
  int expected;
};

// TestWithParam is enough here because ComputeOverallRating is static: no engine, manager or
// database is set up for these rows.
class RatingTable : public ::testing::TestWithParam<RatingRow> {};

TEST_P(RatingTable, DropsTheRemainderAtEachStep) {
  const RatingRow& row = GetParam();
  EXPECT_EQ(Manager::ComputeOverallRating(row.position, row.v, row.d, row.p, row.r, row.s, 77),
            row.expected);
}

// The remainder goes at two points, once in each halving and once in the final division by 5. The
// MF row shows both: 41 / 2 gives 20, and the sum of 243 gives 48 rather than 48.6.
INSTANTIATE_TEST_SUITE_P(
    Positions, RatingTable,
    ::testing::Values(
        // (50 + 180 + 20 + 20 + 20) / 5
        RatingRow{"DEF", 50, 60, 41, 41, 41, 58},
        RatingRow{"GK", 50, 60, 41, 41, 41, 58},
        // (50 + 41*3 + 60/2 + 41/2 + 41/2) / 5 = (50 + 123 + 30 + 20 + 20) / 5 = 48
        RatingRow{"MF", 50, 60, 41, 41, 41, 48},
        // shooting weighs triple: (10 + 90 + 0 + 0 + 0) / 5
        RatingRow{"FWD", 10, 1, 1, 1, 30, 20},
        // halves of 1 vanish: (0 + 0 + 0 + 0 + 0) / 5
        RatingRow{"MF", 0, 1, 0, 1, 1, 0},
        // unknown position keeps the current rating
        RatingRow{"XX", 99, 99, 99, 99, 99, 77},
        RatingRow{"", 1, 1, 1, 1, 1, 77}));

// ------------------------------------------------------------- price table

struct PriceRow {
  int stars;
  // Put into idHabilidad1 as 3 or 0: for the price a player has a power when that field isn't 0.
  bool hasPower;
  int g;
  int buy;
  // Half of the buying price with the remainder dropped, so 123 sells for 61 and 41 for 20.
  int venta;
};

// ManagerTest is already a gtest Test, so only the parameter interface is added; deriving from
// TestWithParam as well would bring in a second Test base.
class PriceTable : public ManagerTest, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(PriceTable, BuyAndSellPrices) {
  const PriceRow& row = GetParam();
  // The record is changed in memory only, and the price must follow these values at once. Memory
  // and file differ from here on, so this test can't end with ExpectMemoryMatchesFile.
  Jugador& j = manager->jugadores.front();
  j.valorEstrellas = row.stars;
  j.idHabilidad1 = row.hasPower ? 3 : 0;
  j.idHabilidad2 = 5;  // only the first slot counts
  j.valorglobal = row.g;
  j.valorPrecioMoneda = 12345;  // the stored price plays no part
  EXPECT_EQ(manager->CalcularPrecioJugador(j.idjugador, false), row.buy);
  EXPECT_EQ(manager->CalcularPrecioJugador(j.idjugador, true), row.venta);
}

// The price is the rating times a factor set by stars and power: 10 and 5 for three stars, 5 and 3
// for two, 2 and 1 for one. Two stars without power at rating 41 cost 41 * 3 = 123. Star counts
// outside 1 to 3 have no price and give 0, even with a power and a rating of 90.
INSTANTIATE_TEST_SUITE_P(Stars, PriceTable,
                         ::testing::Values(PriceRow{3, true, 40, 400, 200},
                                           PriceRow{3, false, 40, 200, 100},
                                           PriceRow{2, true, 40, 200, 100},
                                           PriceRow{2, false, 41, 123, 61},
                                           PriceRow{1, true, 41, 82, 41},
                                           PriceRow{1, false, 41, 41, 20},
                                           PriceRow{0, true, 90, 0, 0},
                                           PriceRow{4, true, 90, 0, 0}));

TEST_F(ManagerTest, PriceOfAnUnknownPlayerIsZero) {
  EXPECT_EQ(manager->CalcularPrecioJugador(987654, false), 0);
}

// ---------------------------------------------------------------- purchase

struct PurchaseRow {
  // Becomes the suffix of the gtest case name through the lambda at the end of the list, so it has
  // to be unique and made of letters, digits or underscores.
  const char* name;
  int squadSize;    // 15 as shipped, 16 after one more
  int coinsOffset;  // coins = price + offset
  bool bought;
};

class Purchase : public ManagerTest, public ::testing::WithParamInterface<PurchaseRow> {};

// Covers both sides of the two purchase limits at once. Refused rows must leave coins, list and
// market entry as they were, and the file check at the end runs for them too.
TEST_P(Purchase, SquadLimitAndCoinTest) {
  const PurchaseRow& row = GetParam();
  ASSERT_EQ(manager->CalcularJugadoresEquipoUsuario(), 15);
  // The sixteenth player comes from tournament 2's section, so the tournament 1 entry bought below
  // is still on sale, and as a reward, so he needs no coins.
  if (row.squadSize == 16) {
    ASSERT_GT(manager->ActualizarCompraFichaje(MarketEntry(2)->idjugador, true), 0);
  }
  ASSERT_EQ(manager->CalcularJugadoresEquipoUsuario(), row.squadSize);

  Jugador* entry = MarketEntry(1);
  ASSERT_NE(entry, nullptr);
  const int entryId = entry->idjugador;
  const int price = manager->CalcularPrecioJugador(entryId, false);
  ASSERT_GT(price, 0);
  // This call sets the total and doesn't add to it, so the offset alone decides the coin test: 0
  // leaves exactly the price, -1 leaves one coin too few.
  manager->ActualizarPlayerPrefMonedas(price + row.coinsOffset);
  const size_t rowsBefore = manager->jugadores.size();

  const int result = manager->ActualizarCompraFichaje(entryId, false);

  // The squad limit is tested before the coins: the row that is both full and one coin short still
  // gives 999, not 0. A successful purchase returns the id of the new player.
  if (row.squadSize == 16) {
    EXPECT_EQ(result, 999);
  } else if (row.bought) {
    EXPECT_GT(result, 0);
  } else {
    EXPECT_EQ(result, 0);
  }
  if (row.bought) {
    // The total was price + offset, so after paying the price just the offset is left, which is 0
    // in the one row that buys.
    EXPECT_EQ(manager->objetoplayer().monedas, row.coinsOffset);
    EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 16);
    // Buying adds a row for the squad and keeps the market entry, so the list grows by one instead
    // of a player changing teams.
    EXPECT_EQ(manager->jugadores.size(), rowsBefore + 1);
    Jugador& nuevo = manager->RecuperarJugadorPorId(result);
    EXPECT_EQ(nuevo.idEquipo, 1);
    EXPECT_EQ(nuevo.numerocampo, 16);
    EXPECT_EQ(nuevo.valorEsTitular, "suplente");
    EXPECT_EQ(nuevo.nombre, manager->RecuperarJugadorPorId(entryId).nombre);
    EXPECT_EQ(manager->RecuperarJugadorPorId(entryId).valorEsTitular, "999")
        << "the market entry goes off sale with the purchase";
  } else {
    EXPECT_EQ(manager->objetoplayer().monedas, price + row.coinsOffset);
    EXPECT_EQ(manager->jugadores.size(), rowsBefore);
    EXPECT_EQ(manager->RecuperarJugadorPorId(entryId).valorEsTitular, "1");
  }
  ExpectMemoryMatchesFile();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Purchase,
    ::testing::Values(PurchaseRow{"At15ExactCoins", 15, 0, true},
                      PurchaseRow{"At15OneShort", 15, -1, false},
                      PurchaseRow{"At16ExactCoins", 16, 0, false},
                      PurchaseRow{"At16OneShort", 16, -1, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ManagerTest, PurchaseTakesTheLowestFreeSlot) {
  // Free slots 12, 14 and 15 by selling their players: slots 1-11 and 13 stay.
  for (int slot : {12, 14, 15}) {
    // A sale returns the slot it freed. Three sales take the squad from 15 to 12, which stays
    // above the 11 at which sales are refused.
    ASSERT_EQ(manager->BorrarYActualizarJugadorAlVender(InSlot(slot)->idjugador), slot);
  }
  manager->ActualizarPlayerPrefMonedas(100000);
  int id = manager->ActualizarCompraFichaje(MarketEntry(1)->idjugador, false);
  ASSERT_GT(id, 0);
  // Slots 12, 14 and 15 are free at this point, so 12 shows that gaps are filled from below, not
  // counted from the squad size, which would give 13.
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).numerocampo, 12);
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).valorEsTitular, "suplente");

  // Now slots 1-11, 12, 13: sell 11 and 12, move 13 to 12: slots 1-10 and 12.
  ASSERT_EQ(manager->BorrarYActualizarJugadorAlVender(InSlot(11)->idjugador), 11);
  // The player in slot 12 is the one bought above. The squad goes from 13 to 12 to 11 with these
  // two sales, the lowest it can reach.
  ASSERT_EQ(manager->BorrarYActualizarJugadorAlVender(InSlot(12)->idjugador), 12);
  // With the third argument true, one player moves from the first slot to the second. Slot 12 has
  // to be empty by now, which is why its player is sold first.
  manager->ActualizarNumeroCampo(13, 12, /*_originalVacio=*/true, /*_destinoVacio=*/false);
  ASSERT_NE(InSlot(12), nullptr);
  id = manager->ActualizarCompraFichaje(MarketEntry(1)->idjugador, false);
  ASSERT_GT(id, 0);
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).numerocampo, 11);
  // The tag follows the slot, not the way the player arrived: slots 1 to 11 are "titular" and
  // those from 12 up "suplente".
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).valorEsTitular, "titular");
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, PurchaseCopiesTheEntryWithHalvedStoredPrices) {
  // Held as a reference across the purchase on purpose, for the last check: adding a row and
  // reloading must not move or replace the records that callers point to.
  Jugador& entry = *MarketEntry(1);
  // A copy of the values, needed because the purchase itself changes the entry's tag.
  const Jugador before = entry;
  manager->ActualizarPlayerPrefMonedas(100000);
  const int maxId = std::max_element(manager->jugadores.begin(), manager->jugadores.end(),
                                     [](const Jugador& a, const Jugador& b) {
                                       return a.idjugador < b.idjugador;
                                     })->idjugador;
  const int id = manager->ActualizarCompraFichaje(before.idjugador, false);
  // New ids continue from the highest one in the whole list, market entries and other teams
  // included, so no existing id is reused.
  EXPECT_EQ(id, maxId + 1);
  Jugador copy = manager->RecuperarJugadorPorId(id);
  EXPECT_EQ(copy.valorPrecioMoneda, before.valorPrecioMoneda / 2);
  EXPECT_EQ(copy.valorPrecioPoder, before.valorPrecioPoder / 2);
  // Everything else comes from the entry.
  Jugador expected = before;
  // These fields are the ones a purchase may change. Comparing whole records after setting them
  // catches a change in any other field.
  expected.idjugador = id;
  expected.idEquipo = 1;
  expected.numerocampo = copy.numerocampo;
  expected.valorEsTitular = copy.valorEsTitular;
  expected.valorPrecioMoneda = copy.valorPrecioMoneda;
  expected.valorPrecioPoder = copy.valorPrecioPoder;
  EXPECT_EQ(copy, expected);
  // The reference into the list still names the same entry after the reload.
  EXPECT_EQ(entry.idjugador, before.idjugador);
}

TEST_F(ManagerTest, ARewardPurchaseCostsNoCoins) {
  // With no coins an ordinary purchase that costs anything is refused with 0, so an id above 0
  // shows that the reward flag skips the coin test as well as the charge.
  manager->ActualizarPlayerPrefMonedas(0);
  const int id = manager->ActualizarCompraFichaje(MarketEntry(3)->idjugador, true);
  ASSERT_GT(id, 0);
  EXPECT_EQ(manager->objetoplayer().monedas, 0);
  EXPECT_EQ(manager->RecuperarJugadorPorId(id).idEquipo, 1);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, APurchaseCutOffHalfWayLeavesNoHalfState) {
  // The coins have to be set before BreakWritesTo, since after it an update of playerpref aborts,
  // this one included.
  manager->ActualizarPlayerPrefMonedas(100000);
  const int entryId = MarketEntry(1)->idjugador;
  const PlayerList before = manager->jugadores;
  BreakWritesTo("playerpref");  // the charge fails after the new row went in
  // The result is 0, the same as for too few coins. Only lastOperation tells the caller that
  // saving failed.
  EXPECT_EQ(manager->ActualizarCompraFichaje(entryId, false), 0);
  EXPECT_TRUE(manager->lastOperation().saveFailed);
  EXPECT_EQ(manager->lastOperation().message, save_message::PURCHASE);
  // The new row had already been inserted when the charge failed, so both the file and the list in
  // memory have to go back to their state before the purchase.
  EXPECT_EQ(manager->jugadores, before);
  EXPECT_EQ(manager->objetoplayer().monedas, 100000);
  ExpectMemoryMatchesFile();
}

// -------------------------------------------------------------------- sale

TEST_F(ManagerTest, SaleAt12PaysHalfAndFreesTheSlot) {
  // Sell down to 12 first.
  for (int slot : {15, 14, 13}) manager->BorrarYActualizarJugadorAlVender(InSlot(slot)->idjugador);
  ASSERT_EQ(manager->CalcularJugadoresEquipoUsuario(), 12);
  // The pointer stays useful after the sale because the record isn't deleted: it stays in the list
  // with team 999 and the tag "vendido", and InSlot no longer finds it.
  Jugador* p = InSlot(12);
  const int id = p->idjugador;
  // The selling price is read before the sale, while the player still belongs to the squad.
  const int price = manager->CalcularPrecioJugador(id, true);
  const int coins = manager->objetoplayer().monedas;

  EXPECT_EQ(manager->BorrarYActualizarJugadorAlVender(id), 12);
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 11);
  EXPECT_EQ(manager->objetoplayer().monedas, coins + price);
  EXPECT_EQ(p->idEquipo, 999);
  EXPECT_EQ(p->valorEsTitular, "vendido");
  EXPECT_EQ(InSlot(12), nullptr);
  ExpectMemoryMatchesFile();
}

// Eleven is the lowest squad size. Four sales from 15 reach it, and the fifth must return 0 and
// change neither coins nor squad.
TEST_F(ManagerTest, SaleAt11IsRefused) {
  for (int slot : {15, 14, 13, 12}) manager->BorrarYActualizarJugadorAlVender(InSlot(slot)->idjugador);
  ASSERT_EQ(manager->CalcularJugadoresEquipoUsuario(), 11);
  const int coins = manager->objetoplayer().monedas;
  EXPECT_EQ(manager->BorrarYActualizarJugadorAlVender(InSlot(5)->idjugador), 0);
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 11);
  EXPECT_EQ(manager->objetoplayer().monedas, coins);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, SaleOfANonSquadPlayerChangesNothing) {
  const int coins = manager->objetoplayer().monedas;
  // 0 covers both cases, a player who exists outside the squad and an id that no player has. Slots
  // start at 1, so 0 can't be mistaken for a freed slot.
  EXPECT_EQ(manager->BorrarYActualizarJugadorAlVender(MarketEntry(1)->idjugador), 0);
  EXPECT_EQ(manager->BorrarYActualizarJugadorAlVender(424242), 0);
  EXPECT_EQ(manager->objetoplayer().monedas, coins);
}

TEST_F(ManagerTest, SellingABoughtPlayerPutsHisEntryBackOnSale) {
  manager->ActualizarPlayerPrefMonedas(100000);
  // The reference follows the market entry through both steps: its tag goes from "1" to "999" when
  // the copy is bought and back to "1" when the copy is sold.
  Jugador& entry = *MarketEntry(1);
  const int id = manager->ActualizarCompraFichaje(entry.idjugador, false);
  ASSERT_EQ(entry.valorEsTitular, "999");
  manager->BorrarYActualizarJugadorAlVender(id);
  EXPECT_EQ(entry.valorEsTitular, "1");
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, ASaleCutOffHalfWayLeavesNoHalfState) {
  const int id = InSlot(15)->idjugador;
  const PlayerList before = manager->jugadores;
  // Both copies are taken before the writes are broken; they are what memory must equal after the
  // failed sale.
  const ObjetoPlayerPref totals = manager->objetoplayer();
  BreakWritesTo("playerpref");  // the player is marked sold, then paying fails
  EXPECT_EQ(manager->BorrarYActualizarJugadorAlVender(id), 0);
  EXPECT_EQ(manager->lastOperation().message, save_message::SALE);
  EXPECT_EQ(manager->jugadores, before);
  EXPECT_EQ(manager->objetoplayer(), totals);
  ExpectMemoryMatchesFile();
}

// ----------------------------------------------------------- reward player

TEST_F(ManagerTest, RewardPlayerJoinsTheBenchOrTheMarketWhenFull) {
  Jugador& prizePlayer = manager->RecuperarJugadorPorId(596);  // team 2's prize
  ASSERT_EQ(prizePlayer.idjugador, 596);
  // The last argument is the slot the caller proposes. The squad has 15 players here, so 16 is
  // free and is taken as given.
  manager->ActualizarJugadorRecompensa(596, false, 16);
  EXPECT_EQ(prizePlayer.idEquipo, 1);
  EXPECT_EQ(prizePlayer.valorEsTitular, "suplente");
  EXPECT_EQ(prizePlayer.numerocampo, 16);
  // The prize id is kept twice, in the end-of-match object and in the preferences, and the two
  // must agree.
  EXPECT_EQ(manager->objetoFinPartido.idJugadorRecompensa, 596);
  EXPECT_EQ(pref::RewardPlayerId(), 596);
  ExpectMemoryMatchesFile();

  // With a full squad the next prize is parked in tournament 1's market.
  Jugador& other = *std::find_if(manager->jugadores.begin(), manager->jugadores.end(),
                                [](const Jugador& j) { return j.idEquipo == 3; });
  // The true argument says the squad is full, which it is, since the first prize made it 16. Team
  // 999 with the tag "1" is a market entry; a sold player has the same team but the tag "vendido".
  manager->ActualizarJugadorRecompensa(other.idjugador, true, 16);
  EXPECT_EQ(other.idEquipo, 999);
  EXPECT_EQ(other.valorEsTitular, "1");
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, RewardPlayerNeverSharesASlot) {
  // Buy into 16, then sell slot 12: 15 players, and "size + 1" = 16 is taken.
  ASSERT_GT(manager->ActualizarCompraFichaje(MarketEntry(2)->idjugador, true), 0);
  ASSERT_EQ(manager->BorrarYActualizarJugadorAlVender(InSlot(12)->idjugador), 12);
  ASSERT_NE(InSlot(16), nullptr);
  // The squad is back to 15, so the proposed slot is 15 + 1 = 16, which the bought player holds.
  // The prize player has to land in the gap at 12 instead of sharing 16.
  manager->ActualizarJugadorRecompensa(596, false, manager->CalcularJugadoresEquipoUsuario() + 1);
  EXPECT_EQ(manager->RecuperarJugadorPorId(596).numerocampo, 12);
  EXPECT_EQ(manager->RecuperarJugadorPorId(596).valorEsTitular, "suplente");
  ExpectMemoryMatchesFile();

  // Now 16: even a caller that says "not full" parks the prize on the market.
  Jugador& other = *std::find_if(manager->jugadores.begin(), manager->jugadores.end(),
                                [](const Jugador& j) { return j.idEquipo == 3; });
  manager->ActualizarJugadorRecompensa(other.idjugador, false, 17);
  EXPECT_EQ(other.idEquipo, 999);
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 16);
}

// ----------------------------------------------------------- slots, energy

TEST_F(ManagerTest, SwappingSlotsRetagsBothPlayers) {
  // Both pointers are taken before the swap, because InSlot(2) gives the other player afterwards.
  Jugador* starter = InSlot(2);
  Jugador* bench = InSlot(12);
  // With both flags false the two players trade slots, and each gets the tag of the slot he
  // arrives in.
  manager->ActualizarNumeroCampo(2, 12, false, false);
  EXPECT_EQ(starter->numerocampo, 12);
  EXPECT_EQ(starter->valorEsTitular, "suplente");
  EXPECT_EQ(bench->numerocampo, 2);
  EXPECT_EQ(bench->valorEsTitular, "titular");
  ExpectMemoryMatchesFile();

  // Into an empty slot: one player moves.
  manager->ActualizarNumeroCampo(12, 16, /*_originalVacio=*/true, /*_destinoVacio=*/false);
  EXPECT_EQ(starter->numerocampo, 16);
  EXPECT_EQ(starter->valorEsTitular, "suplente");
  EXPECT_EQ(bench->numerocampo, 2);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, EnergyLevelsAndAttributesReachTheFile) {
  Jugador* p = InSlot(3);
  // The value is stored as the new energy, not subtracted from the old one.
  manager->ActualizarEnergiaDespuesPartido(p->idjugador, 7);
  EXPECT_EQ(p->valorenergiaactual, 7);
  ExpectMemoryMatchesFile();

  manager->ActualizarEnergiaTodosLosJugadores();
  for (Jugador* j : Squad()) EXPECT_EQ(j->valorenergiaactual, j->valorenergiamaxima);
  ExpectMemoryMatchesFile();

  manager->ActualizarJugadorAlSubirExperiencia(p->idjugador, 11, 22, 3);
  EXPECT_EQ(p->valornivelactual, 3);
  ExpectMemoryMatchesFile();

  manager->ActualizarJugadorAlSubirNivel(p->idjugador, 1, 2, 4);
  // An attribute change takes two calls. This one recomputes the rating and sets the experience
  // limit to ten times it; the returned rating is then passed to ActualizarAtributoJugadorBBDD,
  // and the file is compared only after that second call.
  const int g = manager->ActualizarAtributoJugador(p->idjugador, "velocidad", 90);
  EXPECT_EQ(p->valorexperienciamaxima, g * 10);
  manager->ActualizarAtributoJugadorBBDD(p->idjugador, g);
  EXPECT_EQ(p->valorPrecioPoder, 0);
  // The stored coin price of a squad player is half the table price at the new rating, in line
  // with the halved prices a purchase stores.
  EXPECT_EQ(p->valorPrecioMoneda,
            Manager::PriceFromTable(p->valorEstrellas, p->idHabilidad1 != 0, g) / 2);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, AttributeChangeOfAnUnknownNameStillRecomputes) {
  Jugador* p = InSlot(4);
  p->posicion = "DEF";
  p->valorvelocidad = 50;
  p->valordefensa = 60;
  p->valorpase = p->valorregate = p->valordisparo = 41;
  // A rating that can't result from these attributes, so the expected 58 proves a new computation:
  // (50 + 180 + 20 + 20 + 20) / 5. The experience limit follows as 58 * 10 = 580.
  p->valorglobal = 1;
  EXPECT_EQ(manager->ActualizarAtributoJugador(p->idjugador, "energia", 99), 58);
  EXPECT_EQ(p->valorexperienciamaxima, 580);
  EXPECT_EQ(manager->ActualizarAtributoJugador(424242, "pase", 99), 0);
}

TEST_F(ManagerTest, BodyPictureAndTeamRating) {
  struct Row {
    const char* piel;
    const char* pos;
    const char* body;
  };
  // The picture depends on both arguments: BF6E49 gives body 03 for a DEF but 02 for a GK.
  for (const Row& r : {Row{"BF6E49", "DEF", "Gestion_Cuerpo03"}, Row{"964F4F", "MF", "Gestion_Cuerpo04"},
                       Row{"FFFFFF", "FWD", "Gestion_Cuerpo01"}, Row{"BF6E49", "GK", "Gestion_Cuerpo02"},
                       Row{"", "", "Gestion_Cuerpo01"}}) {
    EXPECT_EQ(Manager::RetornarCuerpo(r.piel, r.pos), r.body) << r.piel << " " << r.pos;
  }
  int sum = 0;
  for (const Jugador& j : manager->jugadores) {
    if (j.idEquipo == 5) sum += j.valorglobal;
  }
  // The team rating is the sum divided by 11 with the remainder dropped; a team without players
  // gives 0.
  EXPECT_EQ(manager->DevolverValorGlobalEquipo(5), sum / 11);
  EXPECT_EQ(manager->DevolverValorGlobalEquipo(4242), 0);
}

// -------------------------------------------------------------- currencies

TEST_F(ManagerTest, NoTotalGoesBelowZero) {
  manager->ActualizarPlayerPrefMonedas(-5);
  manager->ActualizarPlayerPrefPoder(-1);
  manager->ActualizarPlayerPrefBotellaAzul(-2);
  manager->ActualizarPlayerPrefBotellaRoja(-3);
  // The last two fields are taken from the manager itself, so this comparison checks just the four
  // totals set above.
  EXPECT_EQ(manager->objetoplayer(), ObjetoPlayerPref(0, 0, 0, 0, manager->objetoplayer().fichajetorneo,
                                                      manager->objetoplayer().idDaily));
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, DailyDayIsHeldBetween1And20) {
  // Written straight into memory, so the file lags behind until the next call saves it. That call
  // goes from 19 to 20, and the second one stays at 20.
  manager->objetoplayer().idDaily = 19;
  manager->ActualizarPlayerPrefIdDaily();
  EXPECT_EQ(manager->objetoplayer().idDaily, 20);
  manager->ActualizarPlayerPrefIdDaily();
  EXPECT_EQ(manager->objetoplayer().idDaily, 20);
  ExpectMemoryMatchesFile();
}

TEST_F(ManagerTest, StatisticsAreReloadedAfterAnIncrement) {
  manager->ActualizarEstadisticas(Estadisticas::JUGADORES_COMPRADOS);
  // The shipped database starts this counter at 0, so one increment must read 1.
  EXPECT_EQ(manager->estadisticas().jugadoresComprados, 1);
  ExpectMemoryMatchesFile();
}

// ---------------------------------------------------------- career advance

class CareerAdvance : public ManagerTest {
 protected:
  /// As the map's play button leaves things before a match against `idEquipo`.
  void Select(int idEquipo) {
    // Read through the store and not from the manager, so equipoActual starts out equal to the
    // file, as ExpectMemoryMatchesFile demands once idEquipoCPU is above 0.
    Equipo e = Game().Part<GameStore>().store().RecuperarEquipo(idEquipo);
    manager->idEquipoCPU = idEquipo;
    manager->equipoActual = e;
    manager->objetoFinPartido.idPartidoActual = idEquipo;
    // The furthest tournament reached only goes up: selecting a team of an earlier one leaves it
    // alone, while actualIdTorneo below follows the selection either way.
    if (manager->objetoFinPartido.idTorneoActual < e.idTorneo) {
      manager->objetoFinPartido.idTorneoActual = e.idTorneo;
    }
    manager->actualIdTorneo = e.idTorneo;
  }
  // Takes the highest team id, so the order of the list doesn't matter; a tournament without teams
  // gives 0.
  int LastTeamOf(int idTorneo) {
    int last = 0;
    for (const Equipo& e : Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(idTorneo)) last = std::max(last, e.idEquipo);
    return last;
  }
};

TEST_F(CareerAdvance, InsideATournamentTheNextTeamOpens) {
  Select(2);
  // Loads the map's list before the win, so the comparison at the end shows that the advance also
  // refreshes a list already in memory.
  manager->InitializePartidosParaElTorneoActual();
  const ObjetoPlayerPref totals = manager->objetoplayer();
  manager->ActualizarPartidoGanado();
  EXPECT_EQ(manager->idEquipoCPU, 3);
  EXPECT_EQ(manager->equipoActual.idEquipo, 3);
  EXPECT_TRUE(manager->equipoActual.ganado);
  EXPECT_EQ(manager->objetoFinPartido.idPartidoActual, 3);
  EXPECT_EQ(manager->actualIdTorneo, 1);
  // A win inside a tournament changes none of the stored totals; coins and the tournament token
  // come only with the end of one.
  EXPECT_EQ(manager->objetoplayer(), totals);
  EXPECT_EQ(Game().Part<GameStore>().store().RecuperarEquipo(2).premio, "nulo");
  // The map's list matches a fresh read of the tournament.
  const std::vector<Equipo> map = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(1);
  EXPECT_EQ(TeamList(map.begin(), map.end()), manager->partidosDelActualTorneo);
  ExpectMemoryMatchesFile();
}

TEST_F(CareerAdvance, AcrossTheEndOfATournamentTheNextOneOpensAndPays) {
  const int last = LastTeamOf(2);
  // Starting one team before the last makes the first win stay inside tournament 2. The second
  // win, from its last team, is the one that crosses into tournament 3.
  Select(last - 1);
  manager->ActualizarPartidoGanado();  // reads tournament 2's prize
  ASSERT_EQ(manager->idEquipoCPU, last);
  const ObjetoPlayerPref totals = manager->objetoplayer();
  // The list counts from 0 and tournament ids from 1, so index 1 is tournament 2. The prize is
  // read after the first win, since that call may set it.
  const int secondPrize = manager->torneos()[1].premio;

  manager->ActualizarPartidoGanado();
  EXPECT_EQ(manager->equipoActual.idTorneo, 3);
  EXPECT_EQ(manager->actualIdTorneo, 3);
  EXPECT_EQ(manager->torneoRegalo, 2);
  EXPECT_EQ(manager->objetoplayer().fichajetorneo, totals.fichajetorneo + 1);
  EXPECT_EQ(manager->objetoplayer().monedas, totals.monedas + secondPrize);
  // Index 2 is tournament 3. For both fields 0 means open, so the tournament and its market
  // section unlock together.
  EXPECT_EQ(manager->torneos()[2].bloqueado, 0);
  EXPECT_EQ(manager->torneos()[2].mercadodesbloqueado, 0);
  ExpectMemoryMatchesFile();
}

TEST_F(CareerAdvance, AnAdvanceCutOffHalfWayLeavesNoHalfState) {
  const int last = LastTeamOf(1);
  Select(last);
  const ObjetoPlayerPref totals = manager->objetoplayer();
  const TournamentList tournaments = manager->torneos();
  BreakWritesTo("playerpref");  // the team and tournament are written, then the coins fail
  manager->ActualizarPartidoGanado();
  EXPECT_TRUE(manager->lastOperation().saveFailed);
  // The advance must not be visible anywhere: the selected team, the totals, the tournament list
  // and the current tournament all keep their values from before the call.
  EXPECT_EQ(manager->idEquipoCPU, last);
  EXPECT_EQ(manager->objetoplayer(), totals);
  EXPECT_EQ(manager->torneos(), tournaments);
  EXPECT_EQ(manager->actualIdTorneo, 1);
  ExpectMemoryMatchesFile();
}

TEST_F(CareerAdvance, BeatingTheLastTeamCompletesTheCareer) {
  const int last = LastTeamOf(8);
  // Pins the shipped data: team 57 closes tournament 8, and no team follows it.
  ASSERT_EQ(last, 57);
  Select(last);
  const int coins = manager->objetoplayer().monedas;
  EXPECT_NO_THROW(manager->ActualizarPartidoGanado());
  EXPECT_TRUE(manager->careerCompleted);
  // With no next team to open, the selection stays on the beaten one, whose prize is now marked
  // "nulo".
  EXPECT_EQ(manager->idEquipoCPU, last);
  EXPECT_EQ(manager->equipoActual.premio, "nulo");
  // The end of the career still pays: index 7 is tournament 8, and its prize is added to the coins
  // held before the win.
  EXPECT_EQ(manager->objetoplayer().monedas, coins + manager->torneos()[7].premio);
  ExpectMemoryMatchesFile();
}

}  // namespace
}  // namespace cancha::test
