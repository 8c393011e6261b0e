// Trigger circles on engine objects: events reach the components of both
// objects, follow the objects, pause with the time scale; queries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/trigger_circle.h"

namespace cancha {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Each callback writes "self event other" to the log, so the tests compare delivery order as well
// as content. The log pointer is borrowed and must outlive the component.
struct Listener : Component {
  std::vector<std::string>* log;
  explicit Listener(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(TriggerCircle& o) override { log->push_back(name() + " enter " + o.name()); }
  void OnTriggerStay(TriggerCircle& o) override { log->push_back(name() + " stay " + o.name()); }
  void OnTriggerExit(TriggerCircle& o) override { log->push_back(name() + " exit " + o.name()); }
};

// Member order matters here. log comes before engine, so it is destroyed after the listeners that
// point to it, and a and b come last because Make needs a living engine.
struct TriggerTest : ::testing::Test {
  std::vector<std::string> log;
  Engine engine;
  GameObject& a = Make("a", {0, 0});
  GameObject& b = Make("b", {5, 0});
  GameObject& Make(const std::string& n, Vec2 p) {
    GameObject& g = engine.CreateObject(n);
    g.SetLocalPosition(p);
    // Radius 0.3 on both objects puts the overlap limit at 0.6 between centres while the scale is
    // 1.
    g.AddComponent<TriggerCircle>(0.3f);
    g.AddComponent<Listener>(&log);
    return g;
  }
};

TEST_F(TriggerTest, EnterStayExitFollowTheObjects) {
  engine.Step(kDt);
  EXPECT_TRUE(log.empty());
  b.SetLocalPosition({0.5f, 0});
  engine.Step(kDt);
  // The centres are 0.5 apart, under the limit of 0.6. a was created first, so its side of the
  // pair is heard first.
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
  log.clear();
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a"}));
  log.clear();
  // 0.3f + 0.3f is exactly 0.6f, so this lands on the boundary itself and not a rounding error to
  // one side of it.
  b.SetLocalPosition({0.6f, 0});  // touching is not overlapping
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"}));
}

TEST_F(TriggerTest, StayEventsOffSilencesOnlyThatObjectsStay) {
  a.GetComponent<TriggerCircle>()->SetStayEvents(false);
  b.SetLocalPosition({0.5f, 0});
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a", "b stay a"}));
  log.clear();
  // The pair lasted while a was silent, so switching its stay events back on brings a stay and not
  // a second enter.
  a.GetComponent<TriggerCircle>()->SetStayEvents(true);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a stay b", "b stay a"}));
}

TEST_F(TriggerTest, ScaleDisablingAndPause) {
  b.SetLocalPosition({0.7f, 0});
  // The scaled radius 0.45 plus a's 0.3 gives 0.75, which reaches over the distance of 0.7.
  // Unscaled circles, with a limit of 0.6, would miss each other.
  b.SetLocalScale({-1.5f, 1.5f});  // facing left, bigger: radius 0.45
  engine.Step(kDt);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  // Only the collider goes off. The object b stays active, so its listener still hears the exit,
  // unlike the SetActive case at the end.
  b.GetComponent<TriggerCircle>()->SetColliderEnabled(false);
  engine.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a"}));
  log.clear();
  b.GetComponent<TriggerCircle>()->SetColliderEnabled(true);
  engine.SetTimeScale(0.0f);
  // The circle was enabled again just before the pause. Its enter has to wait through these five
  // frames and arrives with the first step after the time scale returns to 1.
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
  b.SetLocalPosition({0.5f, 0});
  engine.Step(kDt);
  log.clear();
  // Destroying b drops the pair without an exit, so a hears nothing either. The second step shows
  // that nothing arrives late.
  engine.Destroy(b);
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_TRUE(log.empty());

  // No step runs between creating these objects and the queries, so the queries have to work from
  // positions that no step has seen yet.
  GameObject& c = Make("c", {2, 0});
  GameObject& d = Make("d", {1, 0.1f});
  Make("off", {1, 2});
  // The line meets a, then d at x = 1, then c at x = 2. c was created before d, so the order comes
  // from distance along the segment. "off" lies two units above it.
  const auto hits = TriggerCircle::SegmentQuery({-1, 0}, {3, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(&hits[0]->gameObject(), &a);
  EXPECT_EQ(&hits[1]->gameObject(), &d);
  EXPECT_EQ(&hits[2]->gameObject(), &c);
  const auto picked = TriggerCircle::PointQuery({2.1f, 0});
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(&picked[0]->gameObject(), &c);
  // Going down from y = 5, the ray meets "off" at y = 2.3 long before the top of d at y = 0.4.
  TriggerCircle* ray = TriggerCircle::RayCast({1, 5}, {0, -1}, 10);
  ASSERT_NE(ray, nullptr);
  EXPECT_EQ(ray->gameObject().name(), "off");
}

// The circles are put in place again only after a scene change: every kind
// of change must still reach them when nothing else has moved for a while.
TEST(TriggerCircleFollowsChanges, EveryKindOfChangeAfterIdleSteps) {
  // The centres start about 4.24 apart. Scale 15 makes b's radius 4.5, and a holder scale of 20 in
  // y alone makes it 6, so both reach a without moving b's centre. Turning the holder by 90
  // degrees carries (3, 0) to (0, 3). Under spare at (-3, 3), the kept local position (3, 0) also
  // becomes (0, 3).
  struct Case {
    std::string change;
    std::function<void(GameObject& holder, GameObject& b, GameObject& spare)> apply;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> enter = {"a enter b", "b enter a"};
  const std::vector<std::string> exitBoth = {"a exit b", "b exit a"};
  // a stands at (0, 3); b at (3, 0), under a holder at the origin. Each
  // change alone brings b onto a (or ends their overlap).
  const std::vector<Case> cases = {
      {"own local position", [](GameObject&, GameObject& b, GameObject&) { b.SetLocalPosition({0, 3}); }, enter},
      {"own world position", [](GameObject&, GameObject& b, GameObject&) { b.SetPosition({0, 3.2f}); }, enter},
      {"own scale", [](GameObject&, GameObject& b, GameObject&) { b.SetLocalScale({15, 15}); }, enter},
      {"the holder moves", [](GameObject& h, GameObject&, GameObject&) { h.SetLocalPosition({-3, 3}); }, enter},
      {"the holder scales", [](GameObject& h, GameObject&, GameObject&) { h.SetLocalScale({1, 20}); }, enter},
      {"the holder turns", [](GameObject& h, GameObject&, GameObject&) { h.SetLocalRotation(90.0f); }, enter},
      {"moved under another parent", [](GameObject&, GameObject& b, GameObject& spare) { b.SetParent(&spare); },
       enter},
      {"the holder switched off", [](GameObject& h, GameObject&, GameObject&) { h.SetActive(false); },
       std::vector<std::string>{"a exit b"}},
      {"the circle switched off",
       [](GameObject&, GameObject& b, GameObject&) { b.GetComponent<TriggerCircle>()->SetEnabled(false); },
       exitBoth},
      {"destroyed", [](GameObject&, GameObject& b, GameObject&) { b.engine().Destroy(b); },
       std::vector<std::string>{}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    a.SetLocalPosition({0, 3});
    a.AddComponent<TriggerCircle>(0.3f);
    a.AddComponent<Listener>(&log);
    GameObject& holder = engine.CreateObject("holder");
    GameObject& spare = engine.CreateObject("spare");
    spare.SetLocalPosition({-3, 3});
    GameObject& b = engine.CreateObject("b", &holder);
    b.SetLocalPosition({3, 0});
    b.AddComponent<TriggerCircle>(0.3f);
    b.AddComponent<Listener>(&log);
    // Comparing with enter sorts the cases: those expecting an exit, and the destroyed one that
    // expects silence, need a pair that already exists.
    if (c.expected != enter) b.SetPosition({0, 3});  // these cases start overlapping
    // These frames use up the first placement and any first enter, so the change below is the only
    // news for the next step.
    engine.RunFrames(5, kDt);
    log.clear();
    c.apply(holder, b, spare);
    engine.Step(kDt);
    std::vector<std::string> changes;
    for (const std::string& line : log) {
      // A lasting pair repeats its stay on each step, so only enters and exits are kept as
      // changes.
      if (line.find(" stay ") == std::string::npos) changes.push_back(line);
    }
    EXPECT_EQ(changes, c.expected) << c.change;
  }
}

}  // namespace
}  // namespace cancha
