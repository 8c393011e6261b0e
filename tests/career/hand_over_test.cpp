// The one hand-over of a tournament match: whichever road names the next
// opponent, the match scene, the map and the end screen read the same state.
#include <gtest/gtest.h>

#include "career/game_store.h"
#include "career/career_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

TEST_F(ManagerTest, HandOverMakesTheRivalTheMatchAndItsTournamentTheCurrentOne) {
  ASSERT_GE(manager->torneos().size(), 2u);
  const int t1 = manager->torneos()[0].idTorneo;
  const int t2 = manager->torneos()[1].idTorneo;
  const std::vector<Equipo> rivalsBefore = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(t1);
  const std::vector<Equipo> rivalsAfter = Game().Part<GameStore>().store().RecuperarPartidosParaElTorneo(t2);
  ASSERT_GE(rivalsBefore.size(), 2u);
  ASSERT_FALSE(rivalsAfter.empty());

  // A fresh career: no tournament chosen, no list read, an event match last.
  manager->esEvento = manager->esOnline = true;
  const Equipo& rival = rivalsBefore[1];
  manager->HandOverTournamentMatch(rival);
  EXPECT_EQ(manager->actualIdTorneo, t1);
  EXPECT_EQ(manager->partidosDelActualTorneo.size(), rivalsBefore.size()) << "the tournament's list is read";
  EXPECT_EQ(manager->idEquipoCPU, rival.idEquipo);
  EXPECT_EQ(manager->equipoActual.idEquipo, rival.idEquipo);
  EXPECT_EQ(manager->partidoActualDelTorneo.idEquipo, rival.idEquipo);
  EXPECT_EQ(manager->objetoFinPartido.idPartidoActual, rival.idEquipo);
  EXPECT_FALSE(manager->esEvento || manager->esOnline) << "a tournament match";

  // A rival of another tournament brings its own list along.
  manager->HandOverTournamentMatch(rivalsAfter[0]);
  EXPECT_EQ(manager->actualIdTorneo, t2);
  EXPECT_EQ(manager->partidosDelActualTorneo.size(), rivalsAfter.size());
  for (const Equipo& e : manager->partidosDelActualTorneo) EXPECT_EQ(e.idTorneo, t2);
  EXPECT_EQ(manager->idEquipoCPU, rivalsAfter[0].idEquipo);
}

}  // namespace
}  // namespace cancha::test
