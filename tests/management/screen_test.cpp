// The screen around the lineup: the player card, the start advice, the
// match preview and the ways out, the back key, and the kits panel.

#include "career/team_art.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "management/team_management_fixture.h"
#include "platform/core/game_context.h"
#include "platform/render/kit_colours.h"

namespace cancha::test {
namespace {

using ManagementScreen = TeamManagementTest;

// Opens the screen once for each row and compares the card with the stored values. The energy bar
// is a share between 0 and 1, while the experience text shows the two numbers as stored.
TEST_F(ManagementScreen, CardShowsThePlayerWithItsBarsClamped) {
  struct CaseRow {
    const char* columns;
    float energia;
    const char* experienceText;
  };
  // 130 of 100 would fill 1.3 and is cut to 1, -20 of 100 would be -0.2 and is raised to 0, and 25
  // of 100 passes through as 0.25.
  const CaseRow cases[] = {
      {"energiaactual = 130, energiamaxima = 100, experienciaactual = 12, experienciamaxima = 240", 1.0f, "12 / 240"},
      {"energiaactual = -20, energiamaxima = 100, experienciaactual = 0, experienciamaxima = 170", 0.0f, "0 / 170"},
      {"energiaactual = 25, energiamaxima = 100, experienciaactual = 85, experienciamaxima = 170", 0.25f, "85 / 170"},
  };
  for (const CaseRow& c : cases) {
    SCOPED_TRACE(c.columns);
    SetPlayer(8, c.columns);
    OpenPanel();
    ASSERT_TRUE(driver->Press("8"));
    EXPECT_NEAR(driver->Fill("FilledEnergia"), c.energia, 1e-4f);
    EXPECT_EQ(driver->Text("LabelExperienciaActual"), c.experienceText);
    EXPECT_EQ(driver->Text("LabelNombre"), Slot(8)->nombre);
    EXPECT_EQ(driver->Text("LabelValor"), std::to_string(Slot(8)->valorglobal));
    // The next row is written to the file, so the screen must be left and opened again to show it.
    driver->Back();
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  }
}

TEST_F(ManagementScreen, CardPicturesLevelAndPowers) {
  // Slot 1 is a keeper with a pale skin that would give an outfield body 01;
  // slot 10 has two powers, slot 2 none.
  SetPlayer(1, "piel = 'BF6E49', nivelactual = 10, nivelmaximo = 10");
  OpenPanel();
  ASSERT_TRUE(driver->Press("1"));
  // Head and body are one look: his skin and face, the keeper's jersey.
  const auto body = ParseFootballerSprite(driver->SpriteName("spCuerpo"));
  const auto face = ParseFootballerSprite(driver->SpriteName("spFoto"));
  // Both names must parse before the lines below read through the results. If one does not, the
  // message prints the two names as they were.
  ASSERT_TRUE(body && face) << driver->SpriteName("spCuerpo") << " " << driver->SpriteName("spFoto");
  // The first half of the result is the look, with skin, face, kit and keeper, and the second is
  // the part of the body. Comparing the whole look catches a head and body that differ in any of
  // these.
  EXPECT_EQ(body->first, face->first);
  EXPECT_EQ(body->second, FootballerPart::Body);
  EXPECT_EQ(face->second, FootballerPart::Head);
  EXPECT_TRUE(body->first.keeper);
  EXPECT_EQ(body->first.skin, *SkinFromHex("BF6E49"));
  EXPECT_EQ(body->first.face, FaceNumber(Slot(1)->valorfoto));
  EXPECT_EQ(driver->SpriteName("spEstrellas"), "gui_manage_card_base_stars_01");
  EXPECT_EQ(driver->SpriteName("spIconoPos"), "gui_manage_card_base_player_GK");
  EXPECT_EQ(driver->Text("LabelNivel"), "levelMax");
  auto* levelLabel = dynamic_cast<ui::Label*>(driver->Find("LabelNivel"));
  // At the maximum level the label is tinted. The check further down expects full green again for
  // the next player, as the same label is reused and would otherwise keep the tint.
  EXPECT_FLOAT_EQ(levelLabel->color.g, 0.3f);
  EXPECT_EQ(driver->Text("LabelNivelAtributo"), "levelMax ");

  // The kit changes while the screen is already open, so choosing the next player has to read the
  // preference anew and not a value kept from the start.
  pref::SetWornKit(11);
  ASSERT_TRUE(driver->Press("10"));
  EXPECT_EQ(driver->Text("LabelNivel"), "level 1 / 10");
  // An outfield player in the worn kit, on the card and in the level-up copy.
  for (const char* w : {"spCuerpo", "spCuerpoAtributo", "spFoto"}) {
    const auto seen = ParseFootballerSprite(driver->SpriteName(w));
    ASSERT_TRUE(seen) << w;
    EXPECT_EQ(seen->first.kit, 11) << w;
    EXPECT_FALSE(seen->first.keeper) << w;
  }
  EXPECT_FLOAT_EQ(levelLabel->color.g, 1.0f);
  EXPECT_TRUE(driver->Visible("btReverse"));
  // Looks the power up by the id stored in the player. The id must exist in the table, as at
  // throws for an unknown one.
  const Habilidad& h1 = manager->habilidades().at(Slot(10)->idHabilidad1);
  EXPECT_EQ(driver->SpriteName("spHabilidad1"), h1.poder);
  EXPECT_EQ(driver->Text("lbHabilidad1"), "+" + std::to_string(h1.bonificacion) + "% " + h1.atributo);
  EXPECT_FALSE(driver->Visible("infoHabilidades"));
  // Turns the card over: the powers appear and the attributes go.
  ASSERT_TRUE(driver->Press("btReverse"));
  EXPECT_TRUE(driver->Visible("infoHabilidades"));
  EXPECT_TRUE(driver->Visible("spHabilidad2"));
  EXPECT_FALSE(driver->Visible("cnAtributos"));

  // The card was left showing the powers. A player without powers has no button to turn it back,
  // so choosing him must bring the attributes back by itself.
  ASSERT_TRUE(driver->Press("2"));
  EXPECT_FALSE(driver->Visible("btReverse"));
  EXPECT_TRUE(driver->Visible("cnAtributos"));
}

TEST_F(ManagementScreen, StartAdviceFollowsTheTiredSquadAndTheDefeat) {
  struct CaseRow {
    int tiredPlayers;
    bool derrota;
    const char* first;
    const char* after;
  };
  // Two tired players are too few for advice, five bring the blue bottle and nine the red one.
  // After a defeat that window comes first, and the bottle advice, if any, waits until it is
  // closed.
  const CaseRow cases[] = {
      {2, false, "", ""},
      {5, false, "windowbluebottle", ""},
      {9, false, "windowredbottle", ""},
      {9, true, "windowloser", "windowredbottle"},
      {2, true, "windowloser", ""},
  };
  for (const CaseRow& c : cases) {
    SCOPED_TRACE(std::to_string(c.tiredPlayers) + (c.derrota ? " after a defeat" : ""));
    // The defeat advice leaves a mark in the preferences once shown. It is removed so that each
    // round starts as if it had never appeared.
    Game().prefs().DeleteKey(pref::kDefeatAdviceShown);
    // The whole squad is rested first, otherwise the nine tired players of one round would still
    // count in the next.
    Game().Part<GameStore>().store().Db().Exec("UPDATE jugadores SET energiaactual = 100 WHERE idequipo = 1");
    for (int n = 1; n <= c.tiredPlayers; ++n) SetPlayer(n, "energiaactual = 59");
    // The rows were changed directly in the database, so the squad in memory has to be loaded
    // again before the screen counts the tired ones.
    manager->InitializeEquipo();
    manager->esEmpateDerrota = c.derrota;
    OpenPanel();
    EXPECT_EQ(MessageOpen(), c.first);
    if (*c.first) {
      CloseMessage();
      // The second window does not open in the same frame as the first one closes, so a short time
      // has to pass.
      driver->Advance(0.3f);
      EXPECT_EQ(MessageOpen(), c.after);
      if (*c.after) CloseMessage();
    }
    // Opening the screen uses the flag up, so the same defeat does not bring its window again on
    // the next visit.
    EXPECT_FALSE(manager->esEmpateDerrota);
    if (c.derrota) {
      EXPECT_TRUE(pref::DefeatAdviceShown());
    }
    // All windows are closed by now. An open one would take the back key for itself and the screen
    // would stay.
    driver->Back();
    ASSERT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
  }
}

TEST_F(ManagementScreen, PreviewShowsTheRivalAndItsPlayButtonLoadsTheMatch) {
  // The rival is set before opening. Its name and crest in the preview are compared with this
  // team.
  manager->equipoActual = Game().Part<GameStore>().store().RecuperarEquipo(2);
  manager->nombreequipo = "Los Nuestros";
  OpenPanel();
  EXPECT_EQ(logic->btPlay->function(), GestionButton::MenuButtonFunction::ShowVersus);
  ASSERT_TRUE(driver->Press("btPlay"));
  EXPECT_TRUE(driver->Visible("panelVersus"));
  EXPECT_FALSE(driver->Visible("PanelGestionEquipo"));
  EXPECT_EQ(driver->Text("nameRivalVS"), manager->equipoActual.nombre);
  EXPECT_EQ(driver->Text("namePlayerVS"), "Los Nuestros");
  EXPECT_EQ(driver->SpriteName("escudoRivalVS"), CrestOf(manager->equipoActual));
  // Our crest is the team's own in the kit we wear, as in the match and on its end screen.
  EXPECT_EQ(driver->SpriteName("escudoPlayerVS"), OurCrest(Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR).escudo));
  // The back key closes the preview, not the screen.
  driver->Back();
  EXPECT_FALSE(driver->Visible("panelVersus"));
  EXPECT_TRUE(driver->Visible("PanelGestionEquipo"));
  EXPECT_EQ(logic->tipoPanel, GUIGestionLogic::panelActual::esGestionInicial);

  // Opening the screen has already stored a countdown. With the key removed, finding it again
  // after the press shows that going to the match saved it.
  Game().prefs().DeleteKey(pref::kTimeLeft);
  ASSERT_TRUE(driver->Press("btPlay"));
  ASSERT_TRUE(driver->Press("btGoToMatch"));
  EXPECT_TRUE(Sono(AudioManager::CLIP_CONTINUAR));
  EXPECT_TRUE(Game().prefs().HasKey(pref::kTimeLeft)) << "the countdown is saved before the match";
  EXPECT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 3; }, 5.0f));
}

TEST_F(ManagementScreen, OnlineModePlaysAtOnceAndRefusesTenStarters) {
  // Has to be set before opening, as the play button gets its function then: straight to the match
  // instead of the preview.
  manager->esOnline = true;
  Game().Part<GameStore>().store().Db().Exec("UPDATE jugadores SET numerocampo = 16, estitular = 'suplente' WHERE idequipo = 1 AND numerocampo = 6");
  // The update above moves the starter in place 6 to place 16 as a substitute. Loading the squad
  // again makes memory see ten starters and an empty place 6.
  manager->InitializeEquipo();
  OpenPanel();
  EXPECT_EQ(logic->btPlay->function(), GestionButton::MenuButtonFunction::GoToOnlineMatch);
  ASSERT_TRUE(driver->Press("btPlay"));
  EXPECT_EQ(MessageOpen(), "ventana11");
  EXPECT_FALSE(driver->Visible("panelVersus"));
  // A scene change takes some time, so a whole second goes by before the test concludes that none
  // was started.
  engine->RunSeconds(1.0f, kDt);
  EXPECT_EQ(engine->activeSceneIndex(), 2);
  CloseMessage();
  // Fill the empty place and go: no preview in online mode.
  ASSERT_TRUE(driver->Drag("16", "6"));
  // Lets the dropped player settle in place 6, so that eleven starters are counted at the next
  // press.
  driver->Advance(0.5f);
  ASSERT_TRUE(driver->Press("btPlay"));
  EXPECT_FALSE(driver->Visible("panelVersus"));
  EXPECT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 3; }, 5.0f));
}

TEST_F(ManagementScreen, BackKeyLeavesForTheMenuUnlessTheLevelUpPanelIsOpen) {
  OpenPanel();
  ASSERT_TRUE(driver->Press("btShowSubirNivel"));
  driver->Back();
  // If the key had started a change to the menu, it would show within this second.
  engine->RunSeconds(1.0f, kDt);
  EXPECT_EQ(engine->activeSceneIndex(), 2);
  manager->esTienda = true;  // a header panel that keeps the key
  // That this button can still be pressed shows that the back key left the level-up panel open as
  // well.
  ASSERT_TRUE(driver->Press("btCerrarSubirNivel"));
  driver->Advance(1.0f);
  driver->Back();
  engine->RunSeconds(1.0f, kDt);
  EXPECT_EQ(engine->activeSceneIndex(), 2);
  manager->esTienda = false;
  // The key is removed so that the check after the third back key can only find a countdown saved
  // by it. It must be there at once, before the menu has loaded.
  Game().prefs().DeleteKey(pref::kTimeLeft);
  driver->Back();
  EXPECT_TRUE(Game().prefs().HasKey(pref::kTimeLeft));
  EXPECT_TRUE(RunUntil([&] { return engine->activeSceneIndex() == 1; }, 5.0f));
}

TEST_F(ManagementScreen, KitsAreBoughtWithCoinsAndWornWhenOwned) {
  // Enough for exactly one kit: after the purchase 5 coins remain, and the next one is refused.
  manager->ActualizarPlayerPrefMonedas(kKitPrice + 5);
  OpenPanel();
  ASSERT_TRUE(driver->Press("btEquipaciones"));
  EXPECT_TRUE(driver->Visible("PanelEquipaciones"));
  ui::Widget* kit1 = driver->Find("equipacion1");
  ui::Widget* kit3 = driver->Find("equipacion3");
  // The tiles share their label names, so each label is searched for inside its own tile and not
  // on the whole screen.
  EXPECT_TRUE(kit1->Find("lbComprado")->activeInHierarchy());
  EXPECT_EQ(dynamic_cast<ui::Label*>(kit1->Find("localizacion"))->text(), "Equipada");
  EXPECT_FALSE(kit3->Find("lbComprado")->activeInHierarchy());

  ASSERT_TRUE(driver->Press("equipacion3"));
  EXPECT_EQ(MessageOpen(), "compra_realizada");
  // Buying also puts the kit on: the coins, the team's shirt, the worn kit and the owned mark all
  // change with this one press.
  EXPECT_EQ(TotalsOnDisk().monedas, 5);
  EXPECT_EQ(Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR).camiseta, "color003");
  EXPECT_EQ(pref::WornKit(), 3);
  EXPECT_TRUE(pref::KitOwned(3));
  EXPECT_TRUE(kit3->Find("lbComprado")->activeInHierarchy());
  // The tile found before the purchase is still the one on screen and is updated in place. Kit 1
  // goes from worn to merely owned.
  EXPECT_EQ(dynamic_cast<ui::Label*>(kit1->Find("localizacion"))->text(), "Comprado");
  CloseMessage();

  // Not enough coins for another: nothing changes.
  ASSERT_TRUE(driver->Press("equipacion4"));
  EXPECT_EQ(MessageOpen(), "");
  EXPECT_EQ(TotalsOnDisk().monedas, 5);
  EXPECT_FALSE(pref::KitOwned(4));
  // An owned kit is put on again for free.
  ASSERT_TRUE(driver->Press("equipacion1"));
  EXPECT_EQ(MessageOpen(), "Equipacion_cambiada");
  // The kit number is padded to three digits in the stored shirt name, so 1 becomes "color001".
  EXPECT_EQ(Game().Part<GameStore>().store().RecuperarEquipo(ID_EQUIPO_JUGADOR).camiseta, "color001");
  EXPECT_EQ(pref::WornKit(), 1);
}

}  // namespace
}  // namespace cancha::test

namespace cancha::test {
namespace {

// A window opened over a panel closes first: on the back key and on its own
// close button; the panel under it stays until its own turn, and the panel's
// close button cannot be reached through the window.
TEST_F(ManagementScreen, AWindowOverAPanelClosesFirst) {
  // Money for three kits covers the two purchases below, so neither window fails to open for lack
  // of coins.
  manager->ActualizarPlayerPrefMonedas(3 * kKitPrice);
  OpenPanel();
  ASSERT_TRUE(driver->Press("btEquipaciones"));
  ASSERT_TRUE(driver->Press("equipacion3"));
  ASSERT_EQ(MessageOpen(), "compra_realizada");
  // Press reports false when another widget lies on top, and here that is the result wanted.
  EXPECT_FALSE(driver->Press("btCerrarEquipaciones")) << "the window covers the panel's close button";
  EXPECT_TRUE(driver->Visible("PanelEquipaciones"));
  driver->Back();
  EXPECT_EQ(MessageOpen(), "") << "the back key closes the window first";
  EXPECT_TRUE(driver->Visible("PanelEquipaciones"));

  // A second purchase opens the same window again, this time to be closed with its own button
  // instead of the back key.
  ASSERT_TRUE(driver->Press("equipacion4"));
  ASSERT_EQ(MessageOpen(), "compra_realizada");
  CloseMessage();
  EXPECT_TRUE(driver->Visible("PanelEquipaciones")) << "the window's button closes only the window";
  driver->Back();
  EXPECT_FALSE(driver->Visible("PanelEquipaciones")) << "then the panel";
}

}  // namespace
}  // namespace cancha::test
