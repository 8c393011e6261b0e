// The game context: one per engine, its parts made on first use and dropped
// after the engine's objects, single components joining and leaving it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Counter {
  int value = 0;
};

// A single component of the run, joining the context the way the game
// manager does: the first one alive stays, a later one removes itself.
struct Keeper : Component {
  bool duplicate = false;
  void Awake() override {
    Keeper* alive = Game().FindPart<Keeper>();
    if (alive && alive != this) {
      duplicate = true;
      engine().Destroy(gameObject());
      return;
    }
    Game().Use(this);
    engine().DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    if (!duplicate) Game().StopUsing(this);
  }
};

// Reads a part while it is being destroyed with its engine.
struct LastReader : Component {
  int* seen = nullptr;
  void OnDestroy() override { *seen = Game().Part<Counter>().value; }
};

TEST(GameContext, EachEngineIsAFreshContextAndGameIsTheLiveOne) {
  {
    Engine e;
    EXPECT_EQ(&Game(), &e.context());
    Game().Part<Counter>().value = 5;
    Game().SeedRun(99);
  }
  Engine e;
  EXPECT_EQ(e.context().FindPart<Counter>(), nullptr) << "nothing of the last engine's parts is left";
  EXPECT_EQ(Game().Part<Counter>().value, 0);
  EXPECT_EQ(Game().seed(), 0u);
  EXPECT_EQ(Game().random().NextU32(), RandomSource().NextU32()) << "a fresh source, not the last run's";
}

TEST(GameContext, UsedPartsReplaceTheOwnOneAndGoBack) {
  Engine e;
  PlayerPrefs& own = Game().prefs();
  PlayerPrefs mine{std::filesystem::path{}};
  PlayerPrefs other{std::filesystem::path{}};
  EXPECT_EQ(Game().Use(&mine), &own);
  EXPECT_EQ(&Game().prefs(), &mine);
  EXPECT_EQ(Game().Use(&other), &mine);
  Game().StopUsing(&mine);
  EXPECT_EQ(&Game().prefs(), &other) << "only the part in use is stopped";
  Game().StopUsing(&other);
  EXPECT_EQ(&Game().prefs(), &own);
  Game().Use<PlayerPrefs>(nullptr);
  EXPECT_EQ(&Game().prefs(), &own);
  Localization& texts = Game().Emplace<Localization>(std::filesystem::path("/nonexistent"));
  EXPECT_EQ(&Game().loc(), &texts);
}

TEST(GameContext, ASingleComponentIsFoundWhileAliveAndOnlyOnce) {
  Engine e;
  e.RegisterScene(0, "first", [](Engine& en) { en.CreateObject("k").AddComponent<Keeper>(); });
  e.RegisterScene(1, "second", [](Engine& en) { en.CreateObject("x"); });
  EXPECT_EQ(Game().FindPart<Keeper>(), nullptr);
  e.LoadScene(0);
  e.Step(kDt);
  Keeper* first = Game().FindPart<Keeper>();
  ASSERT_NE(first, nullptr);
  e.LoadScene(1);
  e.Step(kDt);
  EXPECT_EQ(Game().FindPart<Keeper>(), first) << "it survives loads";
  e.LoadScene(0);
  e.Step(kDt);
  e.Step(kDt);
  EXPECT_EQ(Game().FindPart<Keeper>(), first) << "a reloaded scene's second one leaves the first in place";
  e.Destroy(first->gameObject());
  e.Step(kDt);
  EXPECT_EQ(Game().FindPart<Keeper>(), nullptr);
}

TEST(GameContext, PartsOutliveTheEnginesObjects) {
  int seen = -1;
  {
    Engine e;
    Game().Part<Counter>().value = 3;
    e.CreateObject("reader").AddComponent<LastReader>().seen = &seen;
  }
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace cancha
