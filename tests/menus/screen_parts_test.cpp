// The menu's builder hands its logic each part the logic changes; each must
// be the widget the screen's design names, inside the window it belongs to
// (the match window and the event window carry parts of the same names).

#include <string>
#include <utility>
#include <vector>

#include "menu_fixture.h"

namespace cancha::test {
namespace {

using Part = std::pair<const ui::Widget*, std::string>;

// Checks each pointer against the name its widget should carry. The pointer is non-const data from
// the menu, the name is the expectation. With an owner, the widget must also sit somewhere below
// it; leaving the owner null checks names alone.
void ExpectParts(const std::vector<Part>& parts, const ui::Widget* owner = nullptr) {
  for (const auto& [w, name] : parts) {
    // A null part ends this call before the pointer is read below, so later pairs in the list go
    // unchecked, but the calling test carries on.
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->name, name);
    if (owner) {
      EXPECT_TRUE(w->IsDescendantOf(*owner)) << name;
    }
  }
}

// Both windows use the same prize names, so a name match cannot show which window a part came
// from. The owner is what tells the two rows apart.
void ExpectPrizes(const PrizeRow& p, const ui::Widget* owner) {
  ExpectParts({{p.extraGroup, "grupoExtra"},
               {p.face, "spCara"},
               {p.body, "spCuerpo"},
               {p.extra, "spExtra"},
               {p.extraLabel, "lbExtra"},
               {p.extraTick, "tickExtra"},
               {p.powerGroup, "grupoPoder"},
               {p.power, "spPoder"},
               {p.powerLabel, "lbPoder"},
               {p.powerTick, "tickPoder"},
               {p.coinsGroup, "grupoMonedas"},
               {p.coins, "spMonedas"},
               {p.coinsLabel, "lbMonedas"},
               {p.coinsTick, "tickMonedas"}},
              owner);
}

TEST_F(MenuTest, EveryPanelPartIsTheWidgetItsNameSays) {
  Arrive();
  const MatchWindow& v = menu->matchWindow;
  ExpectParts({{v.window, "ventanaPartido"}, {v.title, "lbTituloVentana"}, {v.badge, "spEscudo"},
               {v.teamName, "lbNombreEquipo"}},
              menu->pnWindow);
  ExpectPrizes(v.prizes, menu->pnWindow);

  const MatchWindow& ev = menu->eventWindow;
  ExpectParts({{ev.window, "ventanaEvento"}, {ev.title, "lbTituloVentanaEvento"},
               {ev.badge, "spEscudoVentanaEvento"}, {ev.teamName, "lbNombreEquipoEvento"}},
              menu->pnEventWindow);
  // If the event window had been handed the match window's prizes, every name would still match
  // and only the ancestry check against pnEventWindow would fail.
  ExpectPrizes(ev.prizes, menu->pnEventWindow);

  ExpectParts({{menu->message.window, "ventanaMensaje"}, {menu->message.text, "lbMensaje"},
               {menu->message.close, "btCerrarMensaje"}, {menu->message.quit, "btSalirJuego"}},
              menu->pnMessage);

  const WeeklyCard& c = menu->weeklyCard;
  // Widget names count from 1 while powerNames counts from 0, so powerNames[2] is
  // lbHabilidadSemanal3.
  ExpectParts({{c.card, "cartaSemanal"},
               {c.attributes, "ladoAtributos"},
               {c.powers, "ladoPoderes"},
               {c.name, "lbNombreSemanal"},
               {c.global, "lbGlobalSemanal"},
               {c.position, "lbPosicionSemanal"},
               {c.positionIcon, "spPosicionSemanal"},
               {c.face, "spCaraSemanal"},
               {c.body, "spCuerpoSemanal"},
               {c.stars, "spEstrellasSemanal"},
               {c.speed, "lbVelocidadSemanal"},
               {c.defence, "lbDefensaSemanal"},
               {c.pass, "lbPaseSemanal"},
               {c.dribble, "lbRegateSemanal"},
               {c.shot, "lbDisparoSemanal"},
               {c.powerNames[0], "lbHabilidadSemanal1"},
               {c.powerNames[2], "lbHabilidadSemanal3"},
               {menu->lbEventTitle, "lbTituloEvento"},
               {menu->lbEventDay, "lbDiaEvento"}},
              menu->eventPanel);

  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(menu->finishedMatches.empty());
  for (size_t i = 0; i < menu->finishedMatches.size(); ++i) {
    const FinishedMatchRow& r = menu->finishedMatches[i];
    // The row name carries its index from 0, so this also pins the order of the list: entry 0 must
    // be filaFinalizado0.
    ExpectParts({{r.row, "filaFinalizado" + std::to_string(i)}}, menu->pnOnline);
    // These label names repeat in every row, so the row itself is the owner. If r.row is null, the
    // call above has already failed and this one checks names only.
    ExpectParts({{r.rival, "lbRivalFinalizado"}, {r.goals, "lbGolesFinalizado"}}, r.row);
  }
  // No owner is given here, so these parts are matched by name wherever they sit.
  ExpectParts({{menu->lbNoMatches, "lbSinPartidos"}, {menu->spCharacterLeft, "spPersonajeIzq"},
               {menu->spCharacterRight, "spPersonajeDer"}, {menu->btCredits, "btCreditos"}});
  EXPECT_NE(menu->header, nullptr);
}

}  // namespace
}  // namespace cancha::test
