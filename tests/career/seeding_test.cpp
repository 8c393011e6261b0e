// The game manager's shared generator (event team, skipped match, prizes) is
// one of the run's random sources: the run's seed names its draws.
#include <gtest/gtest.h>

#include <vector>

#include "career/career_fixture.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"

namespace cancha::test {
namespace {

class ManagerSeeding : public CareerEnv {
 protected:
  /// The first draws of a manager made in a fresh engine whose run is seeded with `seed`.
  std::vector<int> DrawsAfter(uint64_t seed) {
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>();
    engine->context().Use(prefs.get());
    engine->context().Part<GameStore>().SetPaths(WorkingDb(), ShippedDb());
    engine->context().SeedRun(seed);
    Manager& m = engine->CreateObject("Manager").AddComponent<Manager>();
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(m.randomGen.Range(0, 1000));
    engine.reset();
    return v;
  }
};

TEST_F(ManagerSeeding, SameRunSeedSameDrawsAnotherSeedOthers) {
  const std::vector<int> a = DrawsAfter(5);
  EXPECT_EQ(DrawsAfter(5), a) << "a seed replays the manager's draws";
  EXPECT_NE(DrawsAfter(6), a) << "two launches with other seeds draw other event teams";
  RandomSource global(5);
  std::vector<int> g;
  for (int i = 0; i < 8; ++i) g.push_back(global.Range(0, 1000));
  EXPECT_NE(g, a) << "the manager's stream is not a copy of the global one";
}

}  // namespace
}  // namespace cancha::test
