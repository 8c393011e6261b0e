// Trigger circles on engine objects: events reach the components of both
// objects, follow the objects, pause with the time scale; queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {
namespace {

// One step at 60 frames a second, used wherever these tests advance the engine.
constexpr float kDt = 1.0f / 60.0f;

// Writes "receiver event other" into a log shared by both objects, so one vector shows who heard
// what and in which order. It doesn't own the log, which must outlive the component.
struct Listener : Component {
  std::vector<std::string>* log;
  explicit Listener(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(TriggerCircle& o) override { log->push_back(name() + " enter " + o.name()); }
  void OnTriggerStay(TriggerCircle& o) override { log->push_back(name() + " stay " + o.name()); }
  void OnTriggerExit(TriggerCircle& o) override { log->push_back(name() + " exit " + o.name()); }
};

// Declaration order matters: the initialisers of a and b call Make, which needs log and engine
// already built. The engine is also destroyed before the log its listeners point to. The objects
// start 5 apart with radius 0.3 each, so no test begins in contact.
struct TriggerTest : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  GameObject& a = Make("a", {0, 0});
  GameObject& b = Make("b", {5, 0});
  GameObject& Make(const std::string& n, Vec2 p) {
    GameObject& g = engine.CreateObject(n);
    g.localPosition = p;
    g.AddComponent<TriggerCircle>(0.3f);
    g.AddComponent<Listener>(&log);
    return g;
  }
};

TEST_F(TriggerTest, EnterStayExitFollowTheObjects) {
  engine.Step(kDt);
  EXPECT_TRUE(log.empty());
  b.localPosition = {0.5f, 0};
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
  log.clear();
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a"}));
  log.clear();
  b.localPosition = {0.6f, 0};  // touching is not overlapping
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"}));
}

TEST_F(TriggerTest, StayEventsOffSilencesOnlyThatObjectsStay) {
  a.GetComponent<TriggerCircle>()->SetStayEvents(false);
  b.localPosition = {0.5f, 0};
  engine.Step(kDt);
  // The first step gives Enter to both sides. This second one gives Stay, which a has declined, so
  // three lines are expected instead of four.
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a", "b stay a"}));
  log.clear();
  a.GetComponent<TriggerCircle>()->SetStayEvents(true);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a"}));
}

TEST_F(TriggerTest, ScaleDisablingAndPause) {
  // The size of the scale counts and its sign doesn't: 0.3 + 0.3 * 1.5 = 0.75 is more than 0.7.
  // Unscaled, the radii would sum to 0.6 and never meet.
  b.localPosition = {0.7f, 0};
  b.localScale = {-1.5f, 1.5f};  // facing left, bigger: radius 0.45
  engine.Step(kDt);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  b.GetComponent<TriggerCircle>()->SetColliderEnabled(false);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"}));
  log.clear();
  b.GetComponent<TriggerCircle>()->SetColliderEnabled(true);
  engine.SetTimeScale(0.0f);
  // The circle is enabled again before the pause, so an Enter is due but must wait. It arrives in
  // the first step after the time scale returns to 1.
  engine.RunFrames(5, kDt);
  EXPECT_TRUE(log.empty()) << "no physics while paused";
  engine.SetTimeScale(1.0f);
  engine.Step(kDt);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  b.SetActive(false);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit b"})) << "an inactive object hears nothing";
}

TEST_F(TriggerTest, DestroyedCircleEndsSilentlyAndQueriesSeeCurrentPositions) {
  b.localPosition = {0.5f, 0};
  engine.Step(kDt);
  log.clear();
  engine.Destroy(b);
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_TRUE(log.empty());

  // No step runs between creating these objects and the queries, so the results must come from
  // current positions. c is created before d but lies farther along the segment, which shows the
  // hits are sorted by distance.
  GameObject& c = Make("c", {2, 0});
  GameObject& d = Make("d", {1, 0.1f});
  Make("off", {1, 2});
  const auto hits = TriggerCircle::SegmentQuery({-1, 0}, {3, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0]->gameObject(), &a);
  EXPECT_EQ(&hits[1]->gameObject(), &d);
  EXPECT_EQ(&hits[2]->gameObject(), &c);
  const auto picked = TriggerCircle::PointQuery({2.1f, 0});
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(&picked[0]->gameObject(), &c);
  // Going down from y = 5, the ray meets "off" at y = 2.3 and must stop there instead of going on
  // to d.
  TriggerCircle* ray = TriggerCircle::RayCast({1, 5}, {0, -1}, 10);
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(ray->gameObject().name(), "off");
}

}  // namespace
}  // namespace cancha
