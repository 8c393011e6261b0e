// The lineup: slot presses, drag-and-drop swaps through the slot swap, the
// refused drops, and the formation button with its layout.

#include "management/animar_jugadores_inicial.h"
#include "management/campo_drag_drop_item.h"
#include "management/team_management_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

using Lineup = TeamManagementTest;

/// Status text follows the number, in memory and in the file, for every squad player.
void ExpectConsistentStates(TeamManagementTest& t, Manager& m) {
  // Checks the rule that the slot number decides the status: 1 to 11 is "titular", 12 and up is
  // "suplente". Each player is compared in memory and then as read back from the file, so a swap
  // saved on one side only is caught.
  for (Jugador* j : m.RecuperarJugadoresVenta()) {
    const std::string expected = j->numerocampo <= 11 ? "titular" : "suplente";
    EXPECT_EQ(j->valorEsTitular, expected) << j->nombre << " in slot " << j->numerocampo;
    Jugador f = t.OnDisk(j->idjugador);
    EXPECT_EQ(f.numerocampo, j->numerocampo) << j->nombre;
    EXPECT_EQ(f.valorEsTitular, expected) << j->nombre;
  }
}

TEST_F(Lineup, PressingASlotShowsItsPlayerAndMarksItSelected) {
  OpenPanel();
  const std::string name = Slot(7)->nombre;
  ASSERT_TRUE(driver->Press("7"));
  EXPECT_EQ(logic->j, Slot(7));
  EXPECT_EQ(driver->Text("LabelNombre"), name);
  // Selection shows only as a different portrait sprite, so an unpressed slot is checked too, in
  // case the mark is given to more than one.
  EXPECT_EQ(dynamic_cast<ui::Sprite*>(ChildOfSlot(7, "spPortrait"))->spriteName, "gui_manage_mini_portrait_selected_base");
  EXPECT_EQ(dynamic_cast<ui::Sprite*>(ChildOfSlot(3, "spPortrait"))->spriteName, "gui_manage_mini_portrait_base");
  EXPECT_TRUE(Sono(AudioManager::CLIP_BOTON));
  // Slot 16 is empty in the shipped squad: pressing it changes nothing.
  ASSERT_NE(driver->Find("16"), nullptr);
  EXPECT_TRUE(driver->Find("16")->HasTag("Vacio"));
  // The result of the press is left unchecked; what counts is that the card still holds slot 7's
  // player.
  driver->Press("16");
  EXPECT_EQ(logic->j, Slot(7));
}

TEST_F(Lineup, AcceptedDropsSwapNumbersInMemoryAndFile) {
  struct CaseRow {
    int draggedItem, destino;
  };
  // starter onto bench, bench onto starter, starter onto starter
  for (CaseRow c : {CaseRow{3, 12}, CaseRow{13, 8}, CaseRow{2, 10}}) {
    SCOPED_TRACE(std::to_string(c.draggedItem) + " onto " + std::to_string(c.destino));
    OpenPanel();
    driver->Advance(6.0f);  // the starters have walked to their places
    // The ids are read before the drag because Slot(n) means whoever holds number n at that
    // moment. They are read afresh for each row, since earlier rows have already changed the
    // squad.
    const int idA = Slot(c.draggedItem)->idjugador;
    const int idB = Slot(c.destino)->idjugador;
    // Drops sounds from opening the panel, so the check below can only be met by the drag.
    ForgetSounds();
    ASSERT_TRUE(driver->Drag(std::to_string(c.draggedItem), std::to_string(c.destino)));
    driver->Advance(0.5f);
    // For the row {3, 12}, the player who had 3 now has 12 and the one who had 12 now has 3.
    EXPECT_EQ(manager->RecuperarJugadorActual(idA)->numerocampo, c.destino);
    EXPECT_EQ(manager->RecuperarJugadorActual(idB)->numerocampo, c.draggedItem);
    EXPECT_TRUE(Sono(AudioManager::CLIP_CARTA_PASAR));
    ExpectConsistentStates(*this, *manager);
    // The slot names travel with the players and the starter table follows.
    auto* a = dynamic_cast<CampoDragDropItem*>(driver->Find(std::to_string(c.destino)));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->j->idjugador, idA);
    // The dragged item's type must follow its new number: onto 12 it becomes a substitute, onto 8
    // or 10 a starter.
    EXPECT_EQ(a->tipoJugador == CampoDragDropItem::TipoJugador::Titular, c.destino <= 11);
    EXPECT_TRUE(a->inputEnabled) << "the dragged slot takes presses again";
    // The animator's table is indexed from 0, so entry n - 1 must hold the item numbered n. A
    // stale entry would send the wrong item to a place when the formation changes.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(logic->animator->JugadoresIniciales[n - 1]->NumeroCampo(), n);
    EXPECT_EQ(manager->RecuperarJugadoresCampo(), 11);
    driver->Back();  // to the menu, for the next row
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  }
}

TEST_F(Lineup, RefusedDropsSaveNothingAndGoHome) {
  OpenPanel();
  driver->Advance(6.0f);
  const int id12 = Slot(12)->idjugador;
  const int id5 = Slot(5)->idjugador;
  // Taken after the walk has ended; read earlier, it would be a point on the way and not the home
  // position.
  const Vec2 casa5 = driver->Find("5")->WorldPosition();
  ForgetSounds();
  ASSERT_TRUE(driver->Drag("12", "13"));  // bench onto bench
  ASSERT_TRUE(driver->DragTo("5", {-600, -330}));  // onto no slot
  driver->Advance(0.5f);
  EXPECT_TRUE(Sono(AudioManager::CLIP_CANCELAR));
  // The card sound belongs to an accepted swap, so its absence shows that neither drop was taken
  // as one.
  EXPECT_FALSE(Sono(AudioManager::CLIP_CARTA_PASAR));
  EXPECT_EQ(manager->RecuperarJugadorActual(id12)->numerocampo, 12);
  EXPECT_EQ(OnDisk(id5).numerocampo, 5);
  EXPECT_NEAR(driver->Find("5")->WorldPosition().x, casa5.x, 0.5f);
  EXPECT_NEAR(driver->Find("5")->WorldPosition().y, casa5.y, 0.5f);
  EXPECT_TRUE(driver->Find("5")->inputEnabled);
}

TEST_F(Lineup, SubstituteOntoAnEmptyPitchSlotBecomesAStarter) {
  // Slot 4's player leaves the pitch for the empty 16 first: ten starters.
  OpenPanel();
  driver->Advance(6.0f);
  const int id4 = Slot(4)->idjugador;
  ASSERT_TRUE(driver->Drag("4", "16"));
  driver->Advance(0.5f);
  EXPECT_EQ(OnDisk(id4).numerocampo, 16);
  EXPECT_EQ(OnDisk(id4).valorEsTitular, "suplente");
  // The count follows the slot numbers: with one starter moved to 16 and nobody moved back, ten
  // are left on the pitch.
  EXPECT_EQ(manager->RecuperarJugadoresCampo(), 10);
  EXPECT_TRUE(driver->Find("4")->HasTag("Vacio"));
  // ... and the preview is refused with ten.
  ASSERT_TRUE(driver->Press("btPlay"));
  EXPECT_EQ(MessageOpen(), "ventana11");
  EXPECT_FALSE(driver->Visible("panelVersus"));
  CloseMessage();
  // A substitute dropped on the empty slot 4 fills it.
  const int id14 = Slot(14)->idjugador;
  ASSERT_TRUE(driver->Drag("14", "4"));
  driver->Advance(0.5f);
  EXPECT_EQ(OnDisk(id14).numerocampo, 4);
  EXPECT_EQ(OnDisk(id14).valorEsTitular, "titular");
  EXPECT_EQ(manager->RecuperarJugadoresCampo(), 11);
  ExpectConsistentStates(*this, *manager);
}

TEST_F(Lineup, FormationButtonCyclesAndLaysTheStartersOut) {
  // Without stored preferences the screen falls back to 4-4-2, which fixes where the cycle below
  // starts whatever ran before.
  Game().prefs().DeleteKey(pref::kFormation);
  Game().prefs().DeleteKey(pref::kFormationLayout);
  OpenPanel();
  EXPECT_EQ(Game().prefs().GetString(pref::kFormation), "_442");
  EXPECT_EQ(driver->Text("lbFormacion"), "4-4-2");
  const auto table = AnimarJugadoresInicial::DefaultPositions();
  const char* etiquetas[] = {"4-3-3", "3-4-3", "3-3-4", "4-2-4", "4-4-2"};
  const char* names[] = {"_433", "_343", "_334", "_424", "_442"};
  // Five presses go once round the formations, so the last one also covers the wrap back to 4-4-2.
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(etiquetas[k]);
    ASSERT_TRUE(driver->Press("btFormacion"));
    // The flag is up while the starters walk to their new places and must be down again once they
    // have arrived.
    EXPECT_TRUE(manager->isCambiandoFormacion);
    EXPECT_EQ(driver->Text("lbFormacion"), etiquetas[k]);
    EXPECT_EQ(Game().prefs().GetString(pref::kFormation), names[k]);
    driver->Advance(6.0f);
    EXPECT_FALSE(manager->isCambiandoFormacion);
    // Layout 0 is 4-4-2, where the cycle starts, so the first press (k = 0) leads to layout 1 and
    // the fifth (k = 4) to (4 + 1) % 5 = 0.
    const int id = (k + 1) % 5;
    EXPECT_EQ(Game().prefs().GetInt(pref::kFormationLayout), id);
    for (int n = 1; n <= 11; ++n) {
      const Vec2 p = driver->Find(std::to_string(n))->localPosition;
      EXPECT_NEAR(p.x, table[id].x[n - 1], 0.01f) << "slot " << n;
      EXPECT_NEAR(p.y, table[id].y[n - 1], 0.01f) << "slot " << n;
    }
  }
}

TEST_F(Lineup, AfterAStarterSwapTheLayoutPutsEachPlayerOnHisNewNumber) {
  OpenPanel();
  driver->Advance(6.0f);
  const int id2 = Slot(2)->idjugador;
  ASSERT_TRUE(driver->Drag("2", "9"));
  driver->Advance(0.5f);
  ASSERT_TRUE(driver->Press("btFormacion"));  // 4-3-3
  driver->Advance(6.0f);
  const auto table = AnimarJugadoresInicial::DefaultPositions();
  auto* s = dynamic_cast<CampoDragDropItem*>(driver->Find("9"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->j->idjugador, id2);
  // 4-3-3 is layout 1 and slot 9 has index 8. The player dragged from 2 must stand there, which
  // shows that the layout goes by the current number and not by the one he started with.
  EXPECT_NEAR(s->localPosition.x, table[1].x[8], 0.01f);
  EXPECT_NEAR(s->localPosition.y, table[1].y[8], 0.01f);
}

TEST_F(Lineup, ARewardPlayerShowsTheNewBadgeOnce) {
  // Stands in for a match that has just awarded the player in slot 15.
  manager->objetoFinPartido.numeroCampo = 15;
  OpenPanel();
  EXPECT_TRUE(VisibleInSlot(15, "New"));
  EXPECT_FALSE(VisibleInSlot(14, "New"));
  // Opening the panel uses up the number and resets it, which is why the second opening shows no
  // badge.
  EXPECT_EQ(manager->objetoFinPartido.numeroCampo, ObjetoFinPartido::kNoFieldNumber);
  driver->Back();
  ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  OpenPanel();
  EXPECT_FALSE(VisibleInSlot(15, "New"));
}

}  // namespace
}  // namespace cancha::test
