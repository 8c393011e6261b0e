// The transfer market: tiers by tournament progress, buying into the first
// free slot, selling, the squad limits, and unlocking a tier with power.

#include "management/campo_drag_drop_item.h"
#include "management/gestion_button.h"
#include "management/team_management_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

using MarketScreen = TeamManagementTest;

/// The entries of the list now shown, as buttons.
std::vector<GestionButton*> EntriesOf(ui::Widget& playerGrid) {
  // Inactive children are skipped, so entries hidden by the star filter do not count. The pointers
  // are not owned and the list can be rebuilt, so call this again after a change instead of
  // keeping an old result.
  std::vector<GestionButton*> v;
  for (const auto& c : playerGrid.children()) {
    auto* b = dynamic_cast<GestionButton*>(c.get());
    if (b && b->activeSelf()) v.push_back(b);
  }
  return v;
}

TEST_F(MarketScreen, TiersFollowTheUnlockedTournaments) {
  // Progress is set in the store and in the manager's totals, so the screen finds the same value
  // in both.
  Game().Part<GameStore>().store().ActualizarPlayerPrefTorneoFichaje(2);
  manager->objetoplayer().fichajetorneo = 2;
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  EXPECT_EQ(logic->tipoPanel, GUIGestionLogic::panelActual::esMercadoFichaje);
  ui::Widget* grid = logic->GridFichajesCompra;
  for (int k = 0; k < GUIGestionLogic::TIER_COUNT; ++k) {
    ui::Widget* tier = grid->Find("tier" + std::to_string(k));
    SCOPED_TRACE(k);
    // With progress 2, tiers 0 and 1 are open and list players, tier 2 is shown as the offer to
    // unlock, and higher tiers are hidden.
    EXPECT_EQ(tier->activeSelf(), k <= 2);
    if (k < 2) {
      auto list = EntriesOf(*tier->Find("Jugadores"));
      // Tiers count from 0 and tournaments from 1, so tier k lists tournament k + 1.
      ASSERT_EQ(list.size(), manager->RecuperarJugadorTorneo(k + 1).size());
      EXPECT_EQ(list.front()->IdJugador, manager->RecuperarJugadorTorneo(k + 1).front()->idjugador);
    }
  }
  ui::Widget* offer = grid->Find("tier2")->Find("UnlockNow");
  EXPECT_TRUE(offer->activeSelf());
  // The offer names the second tournament, at index 1, as the one to complete, while its price
  // comes from the third, at index 2.
  EXPECT_EQ(dynamic_cast<ui::Label*>(offer->Find("lbPowerTorneo"))->text(),
            "completa " + manager->torneos()[1].nombre + " desbloquea_ahora");
  auto* b = offer->FindAs<GestionButton>("btUnlock");
  EXPECT_EQ(b->torneoFichaje, 3);
  EXPECT_EQ(b->poderAumentado, manager->torneos()[2].preciodesbloqueo);
}

TEST_F(MarketScreen, StarFilterHidesAndShowsAStarClass) {
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  ui::Widget* list = logic->GridFichajesCompra->Find("tier0")->Find("Jugadores");
  auto all = EntriesOf(*list);
  // Reads the list anew at each call, so it reflects the filter as it stands then. The comparison
  // adds 1 for a match and 0 otherwise.
  auto withStars = [&](int n) {
    int c = 0;
    for (GestionButton* e : EntriesOf(*list)) c += e->TotalEstrellas == n;
    return c;
  };
  const int twoStars = withStars(2);
  // Without a two-star player in the tier, hiding them would change nothing and the checks below
  // would pass for no reason.
  ASSERT_GT(twoStars, 0);
  ASSERT_TRUE(driver->Press("btEstrellas2"));
  EXPECT_EQ(withStars(2), 0);
  EXPECT_EQ(EntriesOf(*list).size(), all.size() - static_cast<size_t>(twoStars));
  // The same button works as a toggle, so a second press must bring back all that the first one
  // hid.
  ASSERT_TRUE(driver->Press("btEstrellas2"));
  EXPECT_EQ(EntriesOf(*list).size(), all.size());
}

TEST_F(MarketScreen, UnlockingTheLastTierListsTournamentEightAndRaisesTheCount) {
  Game().Part<GameStore>().store().ActualizarPlayerPrefTorneoFichaje(6);
  manager->objetoplayer().fichajetorneo = 6;
  // Power equals the price exactly, so a balance of 0 afterwards shows that the full price was
  // taken once.
  manager->ActualizarPlayerPrefPoder(manager->torneos()[6].preciodesbloqueo);
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  ui::Widget* tier = logic->GridFichajesCompra->Find("tier6");
  auto* b = tier->Find("UnlockNow")->FindAs<GestionButton>("btUnlock");
  ASSERT_EQ(b->torneoFichaje, 7);
  logic->UnlockFichaje(b->torneoFichaje, b->poderAumentado);
  EXPECT_EQ(TotalsOnDisk().fichajetorneo, 7);
  EXPECT_EQ(TotalsOnDisk().poder, 0);
  EXPECT_EQ(manager->objetoplayer().fichajetorneo, 7);
  auto list = EntriesOf(*tier->Find("Jugadores"));
  // The last tier breaks the k + 1 rule: tier 6 shows players of tournament 8, and at most eight
  // of them. The type is named for min because the literal is an int and size() is not.
  EXPECT_EQ(list.size(), std::min<size_t>(8, manager->RecuperarJugadorTorneo(8).size()));
  EXPECT_FALSE(tier->Find("UnlockNow")->activeSelf());
  // Not enough power for anything more: nothing opens.
  logic->UnlockFichaje(8, 1);
  EXPECT_EQ(TotalsOnDisk().fichajetorneo, 7);
}

TEST_F(MarketScreen, BuyingPutsThePlayerInTheFirstFreeSlotWithTheBadge) {
  manager->ActualizarPlayerPrefMonedas(100000);
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  Jugador* listed = manager->RecuperarJugadorTorneo(1).front();
  const int marketPlayerId = listed->idjugador;
  // The flag selects the price: false for buying, true for selling, as in the sale test below. It
  // is read before the purchase changes the player's row.
  const int price = manager->CalcularPrecioJugador(marketPlayerId, false);
  logic->ShowPlayerDetails(marketPlayerId);
  ASSERT_TRUE(driver->Visible("panelMercadoCard"));
  auto* button = dynamic_cast<GestionButton*>(driver->Find("spBuySell"));
  EXPECT_EQ(button->function(), GestionButton::MenuButtonFunction::BuyPlayer);
  EXPECT_EQ(driver->Text("valorPrecioPoder"), std::to_string(price));
  ASSERT_TRUE(driver->Press("spBuySell"));
  EXPECT_EQ(TotalsOnDisk().monedas, 100000 - price);
  // The squad starts with fifteen players, so 16 is the first free slot.
  Jugador* bought = Slot(16);
  ASSERT_NE(bought, nullptr);
  // Matched by name, because the id belongs to the market row, which stays in the file and is
  // marked "999".
  EXPECT_EQ(bought->nombre, listed->nombre);
  EXPECT_EQ(OnDisk(marketPlayerId).valorEsTitular, "999");
  EXPECT_TRUE(VisibleInSlot(16, "New"));
  EXPECT_FALSE(driver->Find("16")->HasTag("Vacio"));
  EXPECT_FALSE(driver->Visible("PanelMercado"));
  EXPECT_TRUE(driver->Visible("CanvasReward"));
  EXPECT_EQ(driver->Text("lbTituloReward"), "reward_player " + listed->nombre);
  ASSERT_TRUE(driver->Press("btCerrarReward"));
  EXPECT_FALSE(driver->Visible("CanvasReward"));
  // Sixteen now: the next purchase is refused.
  ASSERT_TRUE(driver->Press("btMercado"));
  logic->ShowPlayerDetails(manager->RecuperarJugadorTorneo(1).front()->idjugador);
  ASSERT_TRUE(driver->Press("spBuySell"));
  // The limit is sixteen: the refusal opens a message and the squad count does not move.
  EXPECT_EQ(MessageOpen(), "ventanacomprar");
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 16);
}

TEST_F(MarketScreen, SellingFreesTheSlotAndStopsAtEleven) {
  OpenPanel();
  const int monedas = manager->objetoplayer().monedas;
  ASSERT_TRUE(driver->Press("3"));  // the card shows him ...
  ASSERT_TRUE(driver->Press("btMercado"));
  ASSERT_TRUE(driver->Press("btTabVenta"));
  driver->Advance(0.3f);  // the list slides out and is rebuilt
  ui::Widget* list = logic->GridFichajesVenta->Find("Jugadores");
  auto entries = EntriesOf(*list);
  ASSERT_EQ(entries.size(), 15u);
  // The sale list runs from the highest `valorglobal` down; equal neighbours are allowed.
  for (size_t k = 1; k < entries.size(); ++k) {
    EXPECT_GE(manager->RecuperarJugadorActual(entries[k - 1]->IdJugador)->valorglobal,
              manager->RecuperarJugadorActual(entries[k]->IdJugador)->valorglobal);
  }
  const int id3 = Slot(3)->idjugador;
  // Both the id and the price are taken while he is still in the squad, since slot 3 is empty
  // after the sale.
  const int venta = manager->CalcularPrecioJugador(id3, true);
  logic->ShowPlayerDetails(id3);
  EXPECT_EQ(dynamic_cast<GestionButton*>(driver->Find("spBuySell"))->function(),
            GestionButton::MenuButtonFunction::SellPlayer);
  ASSERT_TRUE(driver->Press("spBuySell"));
  EXPECT_EQ(TotalsOnDisk().monedas, monedas + venta);
  EXPECT_EQ(OnDisk(id3).valorEsTitular, "vendido");
  EXPECT_TRUE(driver->Find("3")->HasTag("Vacio"));
  // Pressing slot 3 at the start made him the player on the card, so a null here shows that the
  // sale cleared the selection.
  EXPECT_EQ(logic->j, nullptr) << "... and lets him go with the sale";
  EXPECT_TRUE(driver->Visible("CanvasReward"));
  EXPECT_EQ(driver->Text("lbCantidadReward"), "x" + std::to_string(venta));
  ASSERT_TRUE(driver->Press("btCerrarReward"));
  driver->Advance(0.3f);
  EXPECT_EQ(EntriesOf(*list).size(), 14u);
  // Down to eleven, then no further.
  for (int n : {12, 13, 14}) logic->SellPlayer(Slot(n)->idjugador);
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 11);
  logic->SellPlayer(Slot(15)->idjugador);
  EXPECT_EQ(MessageOpen(), "ventanavender");
  EXPECT_EQ(manager->CalcularJugadoresEquipoUsuario(), 11);
}

TEST_F(MarketScreen, TabSwitchSlidesTheListOutRebuildsItAndSlidesItBack) {
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  ui::ScrollView* scroll = logic->ScrollCompra;
  // A copy of the resting place, against which the slide is measured while the scroll view itself
  // moves.
  const Vec2 rest = scroll->localPosition;
  ASSERT_TRUE(logic->GridFichajesCompra->activeSelf());

  ASSERT_TRUE(driver->Press("btTabVenta"));
  driver->Advance(0.02f);
  EXPECT_LT(scroll->localPosition.y, rest.y - 10.0f) << "on its way out";
  EXPECT_TRUE(logic->GridFichajesCompra->activeSelf()) << "the old list until it is out";
  // Steps frame by frame to stop right when the new list appears, because the position at that
  // moment is what is checked next. The limit of 60 frames keeps a list that never appears from
  // hanging the test.
  for (int f = 0; f < 60 && !logic->GridFichajesVenta->activeSelf(); ++f) driver->Frames(1);
  ASSERT_TRUE(logic->GridFichajesVenta->activeSelf());
  EXPECT_FALSE(logic->GridFichajesCompra->activeSelf());
  // The lists change places while the view is at its full offset, so the player does not see the
  // rebuild.
  EXPECT_NEAR(scroll->localPosition.y, rest.y + GUIGestionLogic::SCROLL_OFFSET, 1.0f) << "waits out";
  driver->Advance(0.6f);
  EXPECT_NEAR(scroll->localPosition.y, rest.y, 0.01f);

  // Two quick switches: only the last one's list is built, and it comes
  // back to rest.
  ASSERT_TRUE(driver->Press("btTabCompra"));
  // Pressed with no time passing in between, so the second switch arrives before the first has
  // finished. The x check below makes sure the overlapping slides leave no sideways drift.
  ASSERT_TRUE(driver->Press("btTabVenta"));
  driver->Advance(1.0f);
  EXPECT_TRUE(logic->GridFichajesVenta->activeSelf());
  EXPECT_FALSE(logic->GridFichajesCompra->activeSelf());
  EXPECT_NEAR(scroll->localPosition.y, rest.y, 0.01f);
  EXPECT_NEAR(scroll->localPosition.x, rest.x, 0.01f);
}

TEST_F(MarketScreen, AnimatedFlipSwapsTheSidesAtOnceAndTurnsTheCardBack) {
  OpenPanel();
  ASSERT_TRUE(driver->Press("btMercado"));
  logic->ShowPlayerDetails(manager->RecuperarJugadorTorneo(1).front()->idjugador);
  ui::Widget* card = driver->Find("spMercadoCard");
  ui::Widget* attributes = driver->Find("cnAtributosFichaje");
  ui::Widget* powers = driver->Find("infoHabilidadesFichaje");
  ASSERT_TRUE(card && attributes && powers);
  ASSERT_TRUE(attributes->activeSelf());
  logic->VoltearCartaFichaje2();
  // The sides change in the call itself, before any time passes; only the scale is animated
  // afterwards.
  EXPECT_FALSE(attributes->activeSelf());
  EXPECT_TRUE(powers->activeSelf());
  driver->Advance(0.1f);
  // After 0.1 s the width is still growing, strictly between 0 and 1. By 0.4 s in all it must be
  // exactly 1, or the card would stay squeezed.
  EXPECT_GT(card->localScale.x, 0.0f);
  EXPECT_LT(card->localScale.x, 1.0f);
  driver->Advance(0.3f);
  EXPECT_FLOAT_EQ(card->localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(card->localScale.y, 1.0f);
  // A flip shows whichever side is hidden, so the second one returns to the attributes.
  logic->VoltearCartaFichaje2();
  EXPECT_TRUE(attributes->activeSelf());
}

}  // namespace
}  // namespace cancha::test
