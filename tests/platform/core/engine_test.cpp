// Frame order, time scale, objects, components and deferred destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

// Drives a real Engine in fixed steps of 1/60 s and checks what components, frame hooks and the
// clock show afterwards. Several tests let callbacks append strings to one vector and compare the
// whole list, so a missing, extra or misplaced call fails alike. Objects are made by the engine
// and changed between steps or inside an Update. Destroy only marks an object, and the teardown
// comes at the end of a step, so references stay usable until then. Components that log at
// shutdown need the vector declared before the engine.
constexpr float kDt = 1.0f / 60.0f;

// No callback checks out for null, so it must be set before the component awakes. AddRecorder sees
// to that by setting it in a constructor.
struct Recorder : Component {
  std::vector<std::string>* out = nullptr;
  std::string id;
  void Awake() override { out->push_back(id + ":Awake"); }
  void OnEnable() override { out->push_back(id + ":OnEnable"); }
  void Start() override { out->push_back(id + ":Start"); }
  void Update() override { out->push_back(id + ":Update"); }
  void OnDisable() override { out->push_back(id + ":OnDisable"); }
  void OnDestroy() override { out->push_back(id + ":OnDestroy"); }
};

Recorder& AddRecorder(GameObject& g, std::vector<std::string>& log, std::string id) {
  // Awake runs inside AddComponent, before we can set the fields; a
  // recorder built with them set through a lambda-free path keeps it simple.
  struct Builder : Recorder {
    Builder(std::vector<std::string>* o, std::string i) {
      out = o;
      id = std::move(i);
    }
  };
  // The arguments go on to Builder's constructor, so out and id are set by the time Awake logs. On
  // an inactive object Awake waits until the object is switched on, so the vector must still exist
  // then.
  return g.AddComponent<Builder>(&log, std::move(id));
}

TEST(EngineFrame, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
  Engine engine;
  // The hooks are added in the reverse of the order they must run in, so registration order cannot
  // make this test pass.
  engine.AddFrameHook(FramePhase::Draw, [&] { log.push_back("draw"); });
  engine.AddFrameHook(FramePhase::Late, [&] { log.push_back("late"); });
  engine.AddFrameHook(FramePhase::Physics, [&] { log.push_back("physics"); });
  engine.AddFrameHook(FramePhase::Input, [&] { log.push_back("input"); });
  GameObject& g = engine.CreateObject("a");
  struct C : Component {
    std::vector<std::string>* out;
    explicit C(std::vector<std::string>* o) : out(o) {}
    void Start() override {
      // Even with a delay of 0, a call scheduled in Start waits for the next step: the log is
      // cleared after the first step, yet "timed" turns up in the second.
      Invoke("call", 0.0f, [this] { out->push_back("timed"); });
      // The vector comes in as a parameter because a coroutine keeps its parameters in its own
      // frame. Captures would stay in the lambda object, a temporary that is gone before the first
      // resume.
      StartRoutine([](std::vector<std::string>* o) -> Routine {
        for (;;) {
          co_await NextFrame{};
          o->push_back("routine");
        }
      }(out));
    }
    void Update() override { out->push_back("update"); }
  };
  g.AddComponent<C>(&log);
  engine.Step(kDt);  // Start schedules the call and the routine
  log.clear();
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"input", "physics", "timed", "update", "routine", "late", "draw"}));
}

TEST(EngineFrame, TimeScaleZeroStopsScaledTimeButNotFrames) {
  Engine engine;
  engine.SetTimeScale(0.0f);
  std::vector<std::string> log;
  engine.AddFrameHook(FramePhase::Physics, [&] { log.push_back("physics"); });
  engine.RunFrames(10, kDt);
  EXPECT_EQ(engine.clock().time, 0.0);
  EXPECT_NEAR(engine.clock().unscaledTime, 10 * kDt, 1e-6);
  EXPECT_EQ(engine.clock().frameCount, 10u);
  EXPECT_TRUE(log.empty()) << "physics must not step while paused";
  // A negative scale is held at 0, so scaled time cannot run backwards.
  engine.SetTimeScale(-3.0f);
  EXPECT_EQ(engine.timeScale(), 0.0f);
  engine.SetTimeScale(2.0f);
  engine.Step(kDt);
  EXPECT_NEAR(engine.clock().deltaTime, 2 * kDt, 1e-7);
  EXPECT_EQ(engine.clock().frameDeltaTime, engine.clock().deltaTime);
  // A step standing for four frames: its frames are a quarter of it.
  engine.Step(0.5f, 4);
  // 0.5 s at scale 2 gives a deltaTime of 1.0, and split over 4 frames that is 0.25. All these
  // values are exact in binary, so plain equality works.
  EXPECT_EQ(engine.clock().deltaTime, 1.0f);
  EXPECT_EQ(engine.clock().frameDeltaTime, 0.25f);
}

// A step may stand for the frames after its first one only when that first
// frame turns out idle: anything that would act in it keeps it to one frame.
TEST(EngineFrame, AStretchingStepStandsForManyFramesOnlyAfterAnIdleFirstFrame) {
  constexpr float kStep = 1.0f / 64.0f;  // exact in binary: the clock sums compare exactly
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  using Arrange = std::function<void(Engine&, Counter&)>;
  struct Case {
    const char* what;
    Arrange arrange;
    int frames;
  };
  const Arrange idlePhysics = [](Engine& e, Counter&) {
    e.AddFrameHook(FramePhase::Physics, [&e] { e.NoteHookIdle(); });
  };
  const std::vector<Case> cases = {
      {"no hooks", [](Engine&, Counter&) {}, 4},
      {"a physics hook that says it is idle", idlePhysics, 4},
      {"a physics hook that says nothing",
       [](Engine& e, Counter&) { e.AddFrameHook(FramePhase::Physics, [] {}); }, 1},
      {"an input hook that says nothing beside an idle physics hook",
       [&](Engine& e, Counter& c) {
         idlePhysics(e, c);
         e.AddFrameHook(FramePhase::Input, [] {});
       },
       1},
      {"a late hook", [](Engine& e, Counter&) { e.AddFrameHook(FramePhase::Late, [] {}); }, 1},
      {"a routine waiting on a predicate",
       [](Engine&, Counter& c) {
         c.StartRoutine([]() -> Routine { co_await WaitUntil{[] { return false; }}; }());
       },
       1},
      {"a component waiting to start",
       [](Engine& e, Counter&) { e.CreateObject("new").AddComponent<Counter>(); }, 1},
      {"an object waiting to be destroyed", [](Engine& e, Counter&) { e.Destroy(e.CreateObject("old")); }, 1},
  };
  for (const Case& c : cases) {
    Engine engine;
    Counter& counter = engine.CreateObject("counter").AddComponent<Counter>();
    engine.Step(kStep);
    c.arrange(engine, counter);
    const Clock before = engine.clock();
    const int frames = engine.StepStretching(kStep, 4);
    const Clock& after = engine.clock();
    EXPECT_EQ(frames, c.frames) << c.what;
    // The clock of Step(frames x kStep, frames): one step, its last frame kStep long.
    EXPECT_EQ(after.frameCount, before.frameCount + 1) << c.what;
    EXPECT_EQ(after.time, before.time + frames * kStep) << c.what;
    EXPECT_EQ(after.unscaledTime, before.unscaledTime + frames * kStep) << c.what;
    EXPECT_EQ(after.deltaTime, frames * kStep) << c.what;
    EXPECT_EQ(after.frameDeltaTime, kStep) << c.what;
    EXPECT_EQ(counter.updates, 2) << c.what;
  }
}

TEST(EngineObjects, CallbackOrderAcrossALifetime) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
  Engine engine;
  GameObject& g = engine.CreateObject("a");
  AddRecorder(g, log, "r");
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  engine.Step(kDt);
  g.SetActive(false);
  engine.Step(kDt);
  g.SetActive(true);
  // Called between steps, so the object still gets one Update in the next step, and only then
  // OnDisable and OnDestroy. Switching it back on gave OnEnable but no second Start.
  engine.Destroy(g);
  EXPECT_TRUE(g.isDestroyed());
  EXPECT_EQ(engine.Find("a"), nullptr) << "a dying object is no longer found";
  EXPECT_EQ(g.name(), "a") << "but it stays valid until the end of the frame";
  engine.Step(kDt);
  EXPECT_EQ(engine.Find("a"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:OnDisable",
                                           "r:OnEnable", "r:Update", "r:OnDisable", "r:OnDestroy"}));
}

TEST(EngineObjects, UpdatesRunInCreationOrderAndInactiveObjectsAwakeLater) {
  std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  b.SetActive(false);
  AddRecorder(b, log, "b");
  AddRecorder(a, log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  b.SetActive(true);
  log.clear();
  engine.Step(kDt);
  // The order is that in which the components were added, b before a, although object a was
  // created first and its recorder awoke first.
  EXPECT_EQ(log, (std::vector<std::string>{"b:Start", "a:Start", "b:Update", "a:Update"}));
}

// An Update that switches later objects on or off is seen in the same
// frame: the switched-on one updates, the switched-off one does not.
TEST(EngineObjects, AnUpdateThatActivatesOrDeactivatesLaterOnesIsSeenAtOnce) {
  std::vector<std::string> log;
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  GameObject& c = engine.CreateObject("c");
  struct Switch : Component {
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    void Update() override {
      if (on) on->SetActive(true);
      if (off) off->SetActive(false);
    }
  };
  // Added before both recorders, so its Update comes first in the frame while those of b and c are
  // still ahead.
  Switch& sw = a.AddComponent<Switch>();
  AddRecorder(b, log, "b");
  AddRecorder(c, log, "c");
  engine.Step(kDt);  // everyone started and updated once
  b.SetActive(false);
  engine.Step(kDt);
  log.clear();
  sw.on = &b;
  sw.off = &c;
  engine.Step(kDt);
  // b is updated in the same pass that enabled it, without a second Start. c misses its Update
  // although it was active when the frame began.
  EXPECT_EQ(log, (std::vector<std::string>{"b:OnEnable", "c:OnDisable", "b:Update"}));
  log.clear();
  sw.on = sw.off = nullptr;
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Update"}));
}

TEST(EngineObjects, DestroyingItselfInsideItsOwnCallbackIsSafe) {
  Engine engine;
  struct SelfDestruct : Component {
    int updates = 0;
    int* destroyed;
    explicit SelfDestruct(int* d) : destroyed(d) {}
    void Update() override {
      ++updates;
      engine().Destroy(gameObject());
      engine().Destroy(gameObject());  // twice is harmless
      ++updates;                        // and the object is still usable until the frame ends
    }
    void OnDestroy() override { ++*destroyed; }
  };
  // Parent and child both carry the component, so the child is destroyed along with its parent
  // whether or not it asks itself. A total of 2 means one OnDestroy for each. The count lives
  // outside the components because they are gone when it is read.
  int destroyed = 0;
  GameObject& g = engine.CreateObject("x");
  GameObject& child = engine.CreateObject("child", &g);
  g.AddComponent<SelfDestruct>(&destroyed);
  child.AddComponent<SelfDestruct>(&destroyed);
  engine.RunFrames(3, kDt);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(engine.FindIncludingInactive("child"), nullptr);
  EXPECT_TRUE(engine.components().empty());
}

TEST(EngineObjects, ExceptionsInCallbacksAreLoggedAndPlayGoesOn) {
  Engine engine;
  LogCapture capture;
  struct Thrower : Component {
    int updates = 0;
    void Update() override {
      ++updates;
      throw std::runtime_error("boom");
    }
  };
  Thrower& t = engine.CreateObject("t").AddComponent<Thrower>();
  engine.RunFrames(3, kDt);
  // Three frames give three updates: a throw ends that one call and does not switch the component
  // off.
  EXPECT_EQ(t.updates, 3);
  EXPECT_TRUE(capture.Contains("Update: boom"));
}

TEST(EngineObjects, FindByNameAndTagSeesOnlyActiveObjects) {
  Engine engine;
  GameObject& a = engine.CreateObject("Player");
  a.SetTag("Jugador");
  GameObject& b = engine.CreateObject("Keeper");
  b.SetTag("Jugador");
  b.SetActive(false);
  EXPECT_EQ(engine.Find("Player"), &a);
  EXPECT_EQ(engine.Find("Keeper"), nullptr);
  EXPECT_EQ(engine.FindIncludingInactive("Keeper"), &b);
  EXPECT_EQ(engine.FindObjectsWithTag("Jugador").size(), 1u);
  EXPECT_EQ(engine.FindWithTag("Jugador"), &a);
}

TEST(EngineObjects, ChildWorldPositionFollowsParentScale) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  parent.SetLocalPosition({1, 1});
  parent.SetLocalScale({2, 2});
  GameObject& child = engine.CreateObject("c", &parent);
  child.SetLocalPosition({0.5f, -0.5f});
  EXPECT_FLOAT_EQ(child.position().x, 2.0f);
  EXPECT_FLOAT_EQ(child.position().y, 0.0f);
  child.SetPosition({3, 3});
  EXPECT_FLOAT_EQ(child.localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(child.position().y, 3.0f);
  // A place read before is kept only while nothing above it changes.
  parent.SetLocalPosition({2, 1});
  EXPECT_FLOAT_EQ(child.position().x, 4.0f);
  parent.SetLocalScale({1, 1});
  EXPECT_FLOAT_EQ(child.position().x, 3.0f);
  parent.SetLocalRotation(90.0f);
  EXPECT_NEAR(child.position().x, 2.0f - 1.0f, 1e-5f);
  GameObject& other = engine.CreateObject("o");
  other.SetLocalPosition({10, 10});
  child.SetParent(&other);
  EXPECT_FLOAT_EQ(child.position().x, 11.0f);
}

// A kept world place must follow any change above it, however the reads and
// changes interleave: only the leaf is read here, so its ancestors keep
// whatever they last worked out (or nothing) while they move again and again.
TEST(EngineObjects, KeptWorldPlacesFollowEveryChangeAboveThem) {
  Engine engine;
  GameObject& top = engine.CreateObject("top");
  GameObject& mid = engine.CreateObject("mid", &top);
  GameObject& leaf = engine.CreateObject("leaf", &mid);
  GameObject& elsewhere = engine.CreateObject("elsewhere");
  elsewhere.SetLocalPosition({-7.0f, 2.0f});
  leaf.SetLocalPosition({1.0f, 0.5f});
  const std::function<void()> changes[] = {
      [&] { top.SetLocalPosition({3.0f, 1.0f}); },
      [&] { top.SetLocalPosition({4.0f, -1.0f}); },  // again, with no read of top between
      [&] { mid.SetLocalRotation(90.0f); },
      [&] { top.SetLocalScale({2.0f, 0.5f}); },
      [&] { mid.SetLocalPosition({0.25f, 0.0f}); },
      [&] { top.SetLocalRotation(-30.0f); },
      [&] { mid.SetParent(&elsewhere); },
      [&] { top.SetLocalPosition({100.0f, 100.0f}); },  // no longer above the leaf
      [&] { elsewhere.SetLocalScale({3.0f, 3.0f}); },
      [&] { leaf.SetParent(nullptr); },
      [&] { elsewhere.SetLocalPosition({0.0f, 0.0f}); },
  };
  int step = 0;
  for (const auto& change : changes) {
    change();
    ++step;
    for (int read = 0; read < 2; ++read) {
      Vec2 fresh, scale;
      leaf.WorldPositionAndScale(&fresh, &scale);  // works the chain out every time
      EXPECT_EQ(leaf.position().x, fresh.x) << "after change " << step;
      EXPECT_EQ(leaf.position().y, fresh.y) << "after change " << step;
    }
  }
}

// Placing by world position must land where position() then says, through
// turned and scaled ancestors, also after an ancestor turns to a new angle
// (the turn back is kept per angle) and back to one it had.
TEST(EngineObjects, WorldPlacementThroughTurnedAncestorsLandsWhereAsked) {
  Engine engine;
  GameObject& top = engine.CreateObject("top");
  top.SetLocalPosition({-0.5f, 0.25f});
  top.SetLocalRotation(10.0f);
  GameObject& root = engine.CreateObject("root", &top);
  root.SetLocalPosition({1.0f, -2.0f});
  root.SetLocalScale({2.0f, 0.5f});
  GameObject& mid = engine.CreateObject("mid", &root);
  mid.SetLocalPosition({0.25f, 0.75f});
  GameObject& leaf = engine.CreateObject("leaf", &mid);
  const struct {
    float rootAngle, midAngle;
    Vec2 target;
  } cases[] = {
      {0.0f, 0.0f, {3.0f, 1.0f}},   {90.0f, 0.0f, {3.0f, 1.0f}},  {90.0f, 30.0f, {-1.5f, 2.0f}},
      {-45.0f, 30.0f, {0.5f, 0.5f}}, {90.0f, -120.0f, {2.0f, -3.0f}}, {0.0f, 0.0f, {-2.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    root.SetLocalRotation(c.rootAngle);
    mid.SetLocalRotation(c.midAngle);
    // One, two and three ancestors deep.
    for (GameObject* g : {&root, &mid, &leaf}) {
      g->SetPosition(c.target);
      EXPECT_NEAR(g->position().x, c.target.x, 1e-5f) << g->name() << " " << c.rootAngle << " " << c.midAngle;
      EXPECT_NEAR(g->position().y, c.target.y, 1e-5f) << g->name() << " " << c.rootAngle << " " << c.midAngle;
    }
  }
  // An ancestor with a zero scale axis takes every place on that axis to
  // its own origin there.
  mid.SetLocalRotation(0.0f);
  root.SetLocalRotation(0.0f);
  root.SetLocalScale({0.0f, 1.0f});
  leaf.SetPosition({5.0f, 5.0f});
  EXPECT_EQ(leaf.localPosition().x, -mid.localPosition().x);
}

// Looked up through components of other types first, and through a
// subclass; the answers for types that are not the one asked for are kept,
// so they must stay right however often and in whatever order one asks.
TEST(EngineObjects, GetComponentPassesOtherTypesAndFindsSubclasses) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Other : Component {};
  Engine engine;
  GameObject& mixed = engine.CreateObject("mixed");
  Other& other = mixed.AddComponent<Other>();
  Derived& derived = mixed.AddComponent<Derived>();
  GameObject& plain = engine.CreateObject("plain");
  Base& base = plain.AddComponent<Base>();
  GameObject& lonely = engine.CreateObject("lonely");
  lonely.AddComponent<Other>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(mixed.GetComponent<Base>(), &derived);
    EXPECT_EQ(mixed.GetComponent<Derived>(), &derived);
    EXPECT_EQ(mixed.GetComponent<Other>(), &other);
    EXPECT_EQ(plain.GetComponent<Base>(), &base);
    EXPECT_EQ(plain.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(lonely.GetComponent<Base>(), nullptr);
  }
}

TEST(EngineObjects, SceneChangesCountNewValuesOnly) {
  Engine engine;
  GameObject& g = engine.CreateObject("g");
  const uint64_t start = engine.sceneChanges();
  g.SetLocalPosition({0, 0});
  g.SetLocalScale({1, 1});
  g.SetLocalRotation(0.0f);
  EXPECT_EQ(engine.sceneChanges(), start) << "the same values change nothing";
  g.SetLocalPosition({1, 0});
  EXPECT_EQ(engine.sceneChanges(), start + 1);
  g.SetLocalRotation(-0.0f);
  EXPECT_EQ(engine.sceneChanges(), start + 2) << "-0 is another value";
  g.SetActive(false);
  EXPECT_GT(engine.sceneChanges(), start + 2);
  const uint64_t beforeDestroy = engine.sceneChanges();
  engine.Destroy(g);
  EXPECT_GT(engine.sceneChanges(), beforeDestroy);
}

TEST(EngineObjects, ApplicationPauseReachesEveryComponent) {
  Engine engine;
  struct P : Component {
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  P& p = engine.CreateObject("p").AddComponent<P>();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace cancha
