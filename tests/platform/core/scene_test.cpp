// Scenes, asynchronous loads held at 0.9, persistent objects and the
// single-instance accessors.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace cancha {
namespace {

// The step length passed to the engine in these tests, so frame counts translate into simulated
// time at sixty frames a second.
constexpr float kDt = 1.0f / 60.0f;

// Counts destructions through a pointer into the test. The counter is a local of the test body,
// which ends before the fixture's engine does, so the component has to be destroyed within the
// test.
struct Marker : Component {
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

struct SceneTest : ::testing::Test {
  Engine engine;
  std::vector<int> loaded;
  void SetUp() override {
    // Each builder captures its index by value, so scene 2 creates "in2" and Find shows whose
    // objects are alive.
    for (int i = 0; i < 4; ++i) {
      engine.RegisterScene(i, "scene" + std::to_string(i), [i](Engine& e) { e.CreateObject("in" + std::to_string(i)); });
    }
    engine.SubscribeSceneLoaded([this](int i) { loaded.push_back(i); });
  }
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  engine.LoadScene(0);
  engine.Step(kDt);
  ASSERT_NE(engine.Find("in0"), nullptr);
  auto load = engine.LoadSceneAsync(2);
  load->allowSceneActivation = false;
  // Thirty steps of 1/60 s are half a second with the flag off: time alone must not activate the
  // scene.
  engine.RunFrames(30, kDt);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  load->allowSceneActivation = true;
  engine.Step(kDt);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_EQ(engine.Find("in0"), nullptr);
  EXPECT_NE(engine.Find("in2"), nullptr);
  EXPECT_EQ(loaded, (std::vector<int>{0, 2}));
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsOthersAreDestroyed) {
  engine.LoadScene(1);
  engine.Step(kDt);
  int destroyed = 0;
  GameObject& keep = engine.CreateObject("keep");
  // Only the parent is marked persistent; the child's survival shows that the mark covers it too.
  engine.CreateObject("keepChild", &keep);
  engine.DontDestroyOnLoad(keep);
  GameObject& lose = engine.CreateObject("lose");
  lose.AddComponent<Marker>().destroyed = &destroyed;
  engine.LoadScene(3);
  engine.Step(kDt);
  EXPECT_NE(engine.Find("keep"), nullptr);
  EXPECT_NE(engine.Find("keepChild"), nullptr);
  EXPECT_EQ(engine.Find("lose"), nullptr);
  EXPECT_EQ(destroyed, 1);
}

struct Starter : Component {
  static inline int starts = 0;
  void Start() override { ++starts; }
};

TEST_F(SceneTest, SceneLoadedRunsBeforeTheNewObjectsStart) {
  Starter::starts = 0;
  // Registers index 1 again over the fixture's scene; the test needs this later builder to be the
  // one that runs.
  engine.RegisterScene(1, "menu", [](Engine& e) { e.CreateObject("menu").AddComponent<Starter>(); });
  // Starts at -1 so that a listener which never ran is not mistaken for one that saw zero starts.
  int startsAtLoad = -1;
  engine.SubscribeSceneLoaded([&](int) { startsAtLoad = Starter::starts; });
  engine.LoadScene(1);
  engine.Step(kDt);
  EXPECT_EQ(startsAtLoad, 0);
  engine.Step(kDt);
  EXPECT_EQ(Starter::starts, 1);
}

}  // namespace
}  // namespace cancha
