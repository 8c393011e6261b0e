// A whole half, headless, without the event machine: both teams placed,
// the players keep moving inside their regions and nobody leaves the pitch.

#include "match/match_scene.h"

#include <gtest/gtest.h>

#include <map>

#include "match/game_logic.h"
#include "match/player_movement.h"
#include "match_fixture.h"
#include "platform/core/game_context.h"

namespace cancha::test {
namespace {

struct Travel {
  float maxOutside = 0.0f;   // farthest any player stood outside the pitch
  float maxFromRegion = 0.0f;  // farthest a non-chasing outfield player stood from his region
  std::map<const JugadorCampo*, float> distance;
};

float DistanceOutside(const PitchRect& r, Vec2 p) {
  const float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
  const float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
  return std::max(dx, dy);
}

class HalfTimeTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(HalfTimeTest, PlayersStayOnThePitchForAWholeHalf) {
  Engine engine;
  MatchSceneObjects e = BuildMatchBetween(engine, TeamRecord(1, "color003"), Eleven(1, 500), TeamRecord(9, "color007"),
                                     Eleven(9, 700), GetParam(), [](ConfigPartido& c) { c.prefs["idPos"] = "_424"; });
  GameLogic& gl = *e.logic;
  ASSERT_EQ(gl.jugadoresEquipoJugador.size() + gl.jugadoresEquipoCPU.size(), 22u);
  ASSERT_EQ(gl.eventMachine(), nullptr);
  gl.controlManual = false;  // both carriers run at goal by themselves
  gl.Sacar();
  gl.SetEsperando(false);
  ASSERT_NE(gl.jugadorPosesion(), nullptr);

  const PitchRect pitch = e.campo->WorldRect();
  Travel rec;
  std::map<const JugadorCampo*, Vec2> before;
  std::vector<JugadorCampo*> everyone = gl.jugadoresEquipoJugador;
  everyone.insert(everyone.end(), gl.jugadoresEquipoCPU.begin(), gl.jugadoresEquipoCPU.end());
  for (JugadorCampo* jc : everyone) before[jc] = jc->posicion();

  const int frames = static_cast<int>(GameLogic::DURACION_REAL_PARTE_EN_SEGUNDOS * 60.0f) + 60;
  for (int f = 0; f < frames; ++f) {
    engine.Step(kDt);
    // Hand the ball over now and then, as the event machine would (play
    // waits for the cinematic, then resumes), so both sides attack.
    if (f % 900 == 600) gl.SetEsperando(true);
    if (f % 900 == 660) {
      const auto& others = gl.jugadorPosesion()->isUsers() ? gl.jugadoresEquipoCPU : gl.jugadoresEquipoJugador;
      gl.SetJugadorPosesion(GameLogic::FindByNumber(others, 7));
      gl.isEntrada = false;
      gl.SetEsperando(false);
    }
    for (JugadorCampo* jc : everyone) {
      rec.maxOutside = std::max(rec.maxOutside, DistanceOutside(pitch, jc->posicion()));
      rec.distance[jc] += Vec2::Distance(before[jc], jc->posicion());
      before[jc] = jc->posicion();
      auto* control = jc->gameObject().GetComponent<NPCPlayerControl>();
      if (control && !jc->estaPersiguiendo && (control->debugState == StateIDPlayer::Ataque ||
                                               control->debugState == StateIDPlayer::Defensa)) {
        rec.maxFromRegion = std::max(rec.maxFromRegion, DistanceOutside(jc->regionActual(), jc->posicion()));
      }
    }
  }
  EXPECT_EQ(gl.tiempoPartido, 45);
  // A carrier reaching a goal point may overshoot it by less than a step.
  EXPECT_LE(rec.maxOutside, 2.0f * 0.018f);
  // Wanderers and coverers keep to their region (one wander square's
  // reach, 0.35, when the region changed under them at a hand-over).
  EXPECT_LE(rec.maxFromRegion, 0.36f);
  int stillPlayers = 0;
  for (JugadorCampo* jc : everyone) {
    if (rec.distance[jc] < 0.05f && !jc->isKeeper()) ++stillPlayers;
  }
  EXPECT_EQ(stillPlayers, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HalfTimeTest, ::testing::Values(1u, 2024u, 77777u));

TEST(MatchScene, BuildsPitchControllerMachineObjectAndBall) {
  Engine engine;
  MatchSceneObjects e = BuildMatchScene(engine, [](GameLogic& l) {
    l.config.userStarters = Eleven(1);
    l.config.cpuStarters = Eleven(3);
    l.config.equipoCPU = TeamRecord(3, "color002");
  });
  ASSERT_NE(e.campo, nullptr);
  ASSERT_NE(e.logic, nullptr);
  EXPECT_EQ(Game().FindPart<GameLogic>(), e.logic);
  EXPECT_EQ(engine.Find(NPC_OBJECT_NAME), e.npcObject);
  engine.Step(kDt);
  EXPECT_NE(engine.Find("1_1"), nullptr);
  EXPECT_NE(engine.Find("3_11"), nullptr);
  e.logic->Sacar();
  engine.Step(kDt);
  EXPECT_EQ(e.ball->position(), e.logic->jugadorPosesion()->posicion());
}

TEST(MatchScene, RegistersAsSceneThreeAndFieldsTwentyTwo) {
  Engine engine;
  engine.RegisterScene(3, "Partido", [](Engine& e) { BuildMatchScene(e, {}); });
  engine.LoadScene(3);
  engine.RunFrames(3, kDt);
  ASSERT_EQ(engine.activeSceneIndex(), 3);
  GameLogic* gl = engine.context().FindPart<GameLogic>();
  ASSERT_NE(gl, nullptr);
  // No game manager and no store: both sides are stand-ins, but eleven each.
  EXPECT_EQ(gl->jugadoresEquipoJugador.size(), 11u);
  EXPECT_EQ(gl->jugadoresEquipoCPU.size(), 11u);
}

}  // namespace
}  // namespace cancha::test
