/*
 * Checks a world of circles that reports overlapping pairs as enter, stay and exit events and
 * answers segment, point and ray queries. The contact tests create bodies, change them through
 * setters that take an id, and then run one step; a change shows up in the events of the next
 * step. Whole event lists are compared, so the order of pairs and of the two sides within a pair
 * is part of what is checked. The random scenes make the same changes to the world and to a plain
 * reference model and compare both after every step. The query tests ask right after creating
 * bodies, without stepping.
 */
#include "platform/physics/trigger_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace cancha::physics {
namespace {

using Phase = ContactPhase;

// A fresh vector for each call keeps the events of one step apart from those of earlier steps.
std::vector<ContactEvent> StepOnce(TriggerWorld& w) {
  std::vector<ContactEvent> out;
  w.Step(out);
  return out;
}

// Both sides of one pair's event, earlier-created body first.
std::vector<ContactEvent> Both(Phase p, BodyId a, BodyId b) { return {{p, a, b}, {p, b, a}}; }

// Joins the groups in the order given, so a caller must list the pairs in the order in which the
// world reports them.
std::vector<ContactEvent> Concat(std::initializer_list<std::vector<ContactEvent>> parts) {
  std::vector<ContactEvent> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(TriggerWorldContacts, EnterStayExitDeliveredToBothSides) {
  TriggerWorld w;
  const BodyId a = w.Create({.center = {0, 0}, .radius = 0.3f});
  const BodyId b = w.Create({.center = {2, 0}, .radius = 0.3f});
  EXPECT_TRUE(StepOnce(w).empty());

  // The radii add up to 0.6. At 0.5 the pair begins, at 0.4 it goes on, and at 3 it ends with a
  // single exit, after which the world is quiet again.
  w.SetCenter(b, {0.5f, 0});
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, b));
  // Stay on the very next step and every step after, moving or not.
  EXPECT_EQ(StepOnce(w), Both(Phase::Stay, a, b));
  w.SetCenter(b, {0.4f, 0});
  EXPECT_EQ(StepOnce(w), Both(Phase::Stay, a, b));
  w.SetCenter(b, {3, 0});
  EXPECT_EQ(StepOnce(w), Both(Phase::Exit, a, b));
  EXPECT_TRUE(StepOnce(w).empty());
}

// A body that declines Stay loses only its own side of a continuing pair,
// whether the step re-tests pairs (something moved) or repeats them.
TEST(TriggerWorldContacts, DeclinedStayLeavesOutOnlyThatSide) {
  TriggerWorld w;
  const BodyId a = w.Create({.center = {0, 0}, .radius = 0.3f, .stayEvents = false});
  const BodyId b = w.Create({.center = {0.5f, 0}, .radius = 0.3f});
  const BodyId c = w.Create({.center = {5, 0}, .radius = 0.3f});
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, b));
  const std::vector<ContactEvent> onlyB{{Phase::Stay, b, a}};
  EXPECT_EQ(StepOnce(w), onlyB);  // nothing moved
  // c is far from both others before and after this move. It only gives the world a reason to test
  // the pairs again, and the answer must not differ from the idle step.
  w.SetCenter(c, {6, 0});
  EXPECT_EQ(StepOnce(w), onlyB);  // re-tested
  w.SetStayEvents(b, false);
  EXPECT_TRUE(StepOnce(w).empty());
  // With both sides declining, the step was empty, yet the pair was still remembered. a therefore
  // gets a stay here and not a new enter.
  w.SetStayEvents(a, true);
  EXPECT_EQ(StepOnce(w), (std::vector<ContactEvent>{{Phase::Stay, a, b}}));
  w.SetCenter(b, {3, 0});
  EXPECT_EQ(StepOnce(w), Both(Phase::Exit, a, b));
  // A body that declines Stay still enters and leaves on both sides.
  w.SetCenter(c, {0.2f, 0});
  // Declined before the pair of a and c has begun, which must not cost a its enter.
  w.SetStayEvents(a, false);
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, c));
  EXPECT_EQ(StepOnce(w), (std::vector<ContactEvent>{{Phase::Stay, c, a}}));
  w.Destroy(c);
  // b now accepts stays but stands at x = 3, away from a, and c's pair went with c without an
  // exit, so the step has nothing to report.
  w.SetStayEvents(b, true);
  EXPECT_TRUE(StepOnce(w).empty());
}

// Boundary rows first: overlap is strict, touching circles do not overlap.
struct OverlapRow {
  // Also becomes the last part of the test's name, where gtest takes only letters, digits and
  // underscores, and no name twice.
  const char* name;
  float distance;
  // A circle counts with radius times the size of its scale, and two overlap when the distance is
  // less than the sum of both.
  float radiusA, scaleA, radiusB, scaleB;
  bool overlaps;
};

class TriggerWorldOverlapTest : public ::testing::TestWithParam<OverlapRow> {};

TEST_P(TriggerWorldOverlapTest, StrictDistanceAgainstScaledRadii) {
  const OverlapRow& row = GetParam();
  TriggerWorld w;
  w.Create({.center = {0, 0}, .radius = row.radiusA, .scale = row.scaleA});
  w.Create({.center = {row.distance, 0}, .radius = row.radiusB, .scale = row.scaleB});
  // In a new world an overlap can only appear as an enter on the first step, so any event at all
  // means that the circles overlap.
  EXPECT_EQ(!StepOnce(w).empty(), row.overlaps);
}

// The two player circles sum to 0.39, so 0.40 is apart and 0.38 is close. With scale -1 the sum is
// still 0.5 + 0.5 = 1, above 0.9; a signed sum would be 0 and miss. Two zero radii at one point
// compare 0 with 0, which the strict test rejects.
INSTANTIATE_TEST_SUITE_P(
    Rows, TriggerWorldOverlapTest,
    ::testing::Values(OverlapRow{"touching", 1.0f, 0.5f, 1, 0.5f, 1, false},
                      OverlapRow{"just_inside", 0.999f, 0.5f, 1, 0.5f, 1, true},
                      // the match's players: radius 0.3 at scale 0.65 -> 0.195 each
                      OverlapRow{"players_apart", 0.40f, 0.3f, 0.65f, 0.3f, 0.65f, false},
                      OverlapRow{"players_close", 0.38f, 0.3f, 0.65f, 0.3f, 0.65f, true},
                      OverlapRow{"negative_scale_counts_by_size", 0.9f, 0.5f, -1, 0.5f, 1, true},
                      OverlapRow{"zero_radius_at_same_point", 0.0f, 0, 1, 0, 1, false}),
    [](const ::testing::TestParamInfo<OverlapRow>& row) { return std::string(row.param.name); });

TEST(TriggerWorldContacts, DisablingEndsPairAndDisabledBodiesNeverEnter) {
  TriggerWorld w;
  const BodyId a = w.Create({.center = {0, 0}});
  const BodyId b = w.Create({.center = {0.2f, 0}});
  // Placed between a and b so that only the disabled flag can keep it out of the first step's
  // events.
  const BodyId off = w.Create({.center = {0.1f, 0}, .enabled = false});
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, b));

  w.SetEnabled(a, false);
  // The exit goes to both sides, even to a, the body that was just disabled.
  EXPECT_EQ(StepOnce(w), Both(Phase::Exit, a, b));
  EXPECT_TRUE(StepOnce(w).empty());

  w.SetEnabled(a, true);
  w.SetEnabled(off, true);
  // a and b enter afresh because their earlier pair ended with an exit. Among the three pairs the
  // order follows creation: first those of a, then b with off.
  EXPECT_EQ(StepOnce(w), Concat({Both(Phase::Enter, a, b), Both(Phase::Enter, a, off),
                                 Both(Phase::Enter, b, off)}));
}

TEST(TriggerWorldContacts, DestroyDropsPairsSilentlyAndIdsStayDead) {
  TriggerWorld w;
  const BodyId a = w.Create({.center = {0, 0}});
  const BodyId b = w.Create({.center = {0.2f, 0}});
  const BodyId c = w.Create({.center = {0.4f, 0}});
  // Starts all three pairs, so that the destroy below has two of them to drop and one to leave
  // alone.
  StepOnce(w);
  w.Destroy(b);
  EXPECT_FALSE(w.Exists(b));
  // The pairs a-b and b-c vanish without an exit, while a-c carries on with a stay as if nothing
  // had happened.
  EXPECT_EQ(StepOnce(w), Both(Phase::Stay, a, c));

  // The freed slot is reused, but never under the old id.
  const BodyId d = w.Create({.center = {0.1f, 0}});
  EXPECT_NE(d, b);
  EXPECT_FALSE(w.Exists(b));
  w.SetCenter(b, {9, 9});  // stale id: ignored
  w.Destroy(b);
  EXPECT_TRUE(w.Exists(d));
  // The newcomer is the latest-created body, so its pairs come last in each group.
  EXPECT_EQ(StepOnce(w), Concat({Both(Phase::Stay, a, c), Both(Phase::Enter, a, d),
                                 Both(Phase::Enter, c, d)}));
  // The centre is still the one d was created with, so the SetCenter through b's dead id did not
  // reach the new body.
  EXPECT_EQ(w.Get(d).center, (Vec2{0.1f, 0}));
}

TEST(TriggerWorldContacts, LayerRulesFilterPairsBothWays) {
  TriggerWorld w;
  const BodyId a = w.Create({.center = {0, 0}, .layer = 8});
  const BodyId b = w.Create({.center = {0.2f, 0}, .layer = 9});
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, b));

  // Set as (9, 8) and read back as (8, 9), since a rule holds for both orders. Nothing moves here,
  // so the rule change alone must end the running pair at the next step.
  w.SetLayersCollide(9, 8, false);
  EXPECT_FALSE(w.LayersCollide(8, 9));
  EXPECT_EQ(StepOnce(w), Both(Phase::Exit, a, b));

  w.SetLayer(b, 8);  // same layer collides by default
  EXPECT_EQ(StepOnce(w), Both(Phase::Enter, a, b));
}

TEST(TriggerWorldContacts, PairsReportedInCreationOrderWhateverMoved) {
  TriggerWorld w;
  std::vector<BodyId> ids;
  // Starts the bodies 10 apart, at x = 100 to 130, so none touch before the moves below.
  for (int i = 0; i < 4; ++i) ids.push_back(w.Create({.center = {100.0f + i * 10, 0}}));
  // All four meet at once; only the last one moved into the others.
  for (int i = 0; i < 3; ++i) w.SetCenter(ids[i], {i * 0.1f, 0});
  // Bodies 0, 1 and 2 become pairs here while body 3 still waits at x = 130.
  StepOnce(w);
  w.SetCenter(ids[3], {0.05f, 0});
  const auto ev = StepOnce(w);
  // Four bodies that all overlap make 6 pairs, and each pair is told to both sides.
  ASSERT_EQ(ev.size(), 12u);
  const std::vector<std::pair<int, int>> order = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  for (size_t p = 0; p < order.size(); ++p) {
    const auto [i, j] = order[p];
    // Only the pairs with body 3 are new. They appear between the older ones, as with (0, 3) at
    // events 4 and 5, and are not gathered at the end.
    const Phase expected = j == 3 ? Phase::Enter : Phase::Stay;
    EXPECT_EQ(ev[2 * p], (ContactEvent{expected, ids[i], ids[j]})) << "pair " << p;
    EXPECT_EQ(ev[2 * p + 1], (ContactEvent{expected, ids[j], ids[i]})) << "pair " << p;
  }
}

// ---- against a brute-force reference on random scenes

// Tests every pair every step, the plain way.
class BruteForce {
 public:
  // Appending keeps bodies_ in creation order, and the order of events in Step rests on that.
  void Add(BodyId id, const BodyDef& d) { bodies_.push_back({id, d}); }
  void Remove(BodyId id) {
    std::erase_if(bodies_, [id](const auto& b) { return b.first == id; });
    // The remembered pairs go too. Step walks only the bodies still listed, so a removed body
    // gives no exit, just as a destroyed one in the world.
    std::erase_if(prev_, [id](const auto& p) { return p.first == id || p.second == id; });
  }
  // The id must be present, as the result of the search is used unchecked. The reference points
  // into the vector and holds only until the next Add or Remove.
  BodyDef& Def(BodyId id) {
    return std::find_if(bodies_.begin(), bodies_.end(), [id](auto& b) { return b.first == id; })
        ->second;
  }
  // Storing the smaller layer first gives (2, 0) and (0, 2) one shared entry.
  void SetCollide(uint32_t a, uint32_t b, bool c) { collide_[{std::min(a, b), std::max(a, b)}] = c; }
  std::vector<ContactEvent> Step() {
    std::vector<ContactEvent> out;
    std::set<std::pair<BodyId, BodyId>> now;
    // Going through i < j in creation order yields the pairs sorted by their earlier body and then
    // by their later one, the order the world is held to.
    for (size_t i = 0; i < bodies_.size(); ++i) {
      for (size_t j = i + 1; j < bodies_.size(); ++j) {
        const auto& [ia, da] = bodies_[i];
        const auto& [ib, db] = bodies_[j];
        const float r = da.radius * std::fabs(da.scale) + db.radius * std::fabs(db.scale);
        // A pair of layers without an entry collides. The count comes first because operator[] on
        // a missing key would add it as false and so turn the default round.
        const bool collide = !collide_.count({std::min(da.layer, db.layer), std::max(da.layer, db.layer)}) ||
                             collide_[{std::min(da.layer, db.layer), std::max(da.layer, db.layer)}];
        const bool over = da.enabled && db.enabled && collide && (da.center - db.center).SqrLength() < r * r;
        // Removal keeps the order of the remaining bodies, so a pair is looked up with its ids the
        // same way round as when it was stored.
        const bool was = prev_.count({ia, ib}) > 0;
        if (over) now.insert({ia, ib});
        if (over || was) {
          // When the pair does not overlap now, the condition above has already made sure that it
          // did before, so what is left is an exit.
          const Phase p = over ? (was ? Phase::Stay : Phase::Enter) : Phase::Exit;
          out.push_back({p, ia, ib});
          out.push_back({p, ib, ia});
        }
      }
    }
    // Replaces the whole set, so the next step compares with this one only and an ended pair is
    // not reported again.
    prev_ = std::move(now);
    return out;
  }
  const std::vector<std::pair<BodyId, BodyDef>>& bodies() const { return bodies_; }

 private:
  std::vector<std::pair<BodyId, BodyDef>> bodies_;
  std::set<std::pair<BodyId, BodyId>> prev_;
  std::map<std::pair<uint32_t, uint32_t>, bool> collide_;
};

// A seed and how many bodies: more than 64 takes the pair-by-pair step.
struct RandomScene {
  uint64_t seed;
  int bodies;
};
// Used for the failure message in the test body and by gtest when it prints the parameter.
std::ostream& operator<<(std::ostream& o, const RandomScene& r) {
  return o << "seed " << r.seed << ", " << r.bodies << " bodies";
}

class TriggerWorldRandomScene : public ::testing::TestWithParam<RandomScene> {};

TEST_P(TriggerWorldRandomScene, SameEventsAsTestingEveryPair) {
  RandomSource rng(GetParam().seed);
  TriggerWorld w;
  BruteForce ref;
  auto randomDef = [&] {
    BodyDef d;
    // A field of 3 by 2 is small for this many circles of radius 0.05 to 0.4, so contacts come
    // often.
    d.center = {rng.Range(-1.5f, 1.5f), rng.Range(-1.0f, 1.0f)};
    d.radius = rng.Range(0.05f, 0.4f);
    d.scale = rng.Range(0, 4) == 0 ? 0.65f : 1.0f;
    d.layer = static_cast<uint32_t>(rng.Range(0, 3));
    d.enabled = rng.Range(0, 10) != 0;
    return d;
  };
  for (int i = 0; i < GetParam().bodies; ++i) {
    const BodyDef d = randomDef();
    // The reference stores the id that the world handed out, which lets the two event lists be
    // compared directly.
    ref.Add(w.Create(d), d);
  }
  size_t events = 0;
  for (int step = 0; step < 400; ++step) {
    // 0 to 2 leaves the scene untouched, 3 to 7 makes one to three changes, and 8 or 9 makes as
    // many changes as there are bodies.
    const int kind = rng.Range(0, 10);
    const auto& bodies = ref.bodies();
    // Steps where nothing changes are common in a match (movement ticks every 0.15 s).
    const int changes = kind < 3 ? 0 : (kind < 8 ? rng.Range(1, 4) : static_cast<int>(bodies.size()));
    for (int c = 0; c < changes && !bodies.empty(); ++c) {
      // The drawn number is used as an index, which relies on the integer Range leaving out its
      // upper end. The loop's check for an empty list keeps this from drawing out of nothing after
      // removals.
      const BodyId id = bodies[rng.Range(0, static_cast<int>(bodies.size()))].first;
      // Refers into the reference model's vector. Adding or removing a body in case 5 makes it
      // invalid, so that case does not use d.
      BodyDef& d = ref.Def(id);
      // Six of the twelve values fall to the default, so about half of all changes are small
      // moves. Each branch must give the model and the world the same value.
      switch (rng.Range(0, 12)) {
        case 0: d.radius = rng.Range(0.05f, 0.4f); w.SetRadius(id, d.radius); break;
        case 1: d.scale = rng.Range(0.5f, 1.5f); w.SetScale(id, d.scale); break;
        case 2: d.enabled = !d.enabled; w.SetEnabled(id, d.enabled); break;
        case 3: d.layer = static_cast<uint32_t>(rng.Range(0, 3)); w.SetLayer(id, d.layer); break;
        case 4: {
          // la and lb may be equal, which also puts the rule of a layer with itself to the test.
          const auto la = static_cast<uint32_t>(rng.Range(0, 3));
          const auto lb = static_cast<uint32_t>(rng.Range(0, 3));
          const bool on = rng.Range(0, 2) == 0;
          ref.SetCollide(la, lb, on);
          w.SetLayersCollide(la, lb, on);
          break;
        }
        case 5:
          if (rng.Range(0, 2) == 0) {
            ref.Remove(id);
            w.Destroy(id);
          } else {
            const BodyDef nd = randomDef();
            ref.Add(w.Create(nd), nd);
          }
          break;
        default:
          d.center += Vec2{rng.Range(-0.1f, 0.1f), rng.Range(-0.1f, 0.1f)};
          w.SetCenter(id, d.center);
          break;
      }
    }
    const auto expected = ref.Step();
    // Stops at the first difference, because both sides carry their pairs into the next step and
    // later mismatches would only repeat this one.
    ASSERT_EQ(StepOnce(w), expected) << "seed " << GetParam() << " step " << step;
    events += expected.size();
  }
  EXPECT_GT(events, 0u);  // the scene really produced contacts
}

// The body counts are only where a scene starts, since creations and removals shift them during
// the run.
INSTANTIATE_TEST_SUITE_P(Seeds, TriggerWorldRandomScene,
                         ::testing::Values(RandomScene{1, 22}, RandomScene{2, 22}, RandomScene{3, 22},
                                           RandomScene{7, 22}, RandomScene{42, 22}, RandomScene{1234, 22},
                                           RandomScene{99991, 22}, RandomScene{2026, 22}, RandomScene{5, 80},
                                           RandomScene{11, 80}));

// ---- queries

TEST(TriggerWorldQueries, SegmentReturnsCrossedEnabledCirclesNearestFirst) {
  TriggerWorld w;
  // Created first but met last of the three hits, so creation order cannot pass for distance
  // order.
  const BodyId far = w.Create({.center = {3, 0}, .radius = 0.2f});
  const BodyId near = w.Create({.center = {1, 0.1f}, .radius = 0.2f});
  const BodyId big = w.Create({.center = {2, 0}, .radius = 1.5f});  // entered at x = 0.5
  w.Create({.center = {2, 0.1f}, .radius = 0.2f, .enabled = false});
  w.Create({.center = {1.5f, 0.5f}, .radius = 0.5f});  // only touches the line: missed
  const BodyId past = w.Create({.center = {4.5f, 0}, .radius = 0.3f});  // beyond the end

  // big is entered at x = 0.5, near at about 0.83 and far at 2.8. Coming from the other end, big
  // is entered at 3.5 and far at 3.2, so big leads both times. past begins at 4.2, after the
  // segment's end.
  EXPECT_EQ(w.SegmentQuery({0, 0}, {4, 0}), (std::vector<BodyId>{big, near, far}));
  // From the other end the order turns round.
  EXPECT_EQ(w.SegmentQuery({4, 0}, {0, 0}), (std::vector<BodyId>{big, far, near}));
  // A mask without any bit set admits no layer.
  EXPECT_EQ(w.SegmentQuery({0, 0}, {4, 0}, 0u), std::vector<BodyId>{});
  // A segment of no length acts as a point: it lies 0.1 from the centre of past and outside the
  // other circles.
  EXPECT_EQ(w.SegmentQuery({4.4f, 0}, {4.4f, 0}), std::vector<BodyId>{past});
}

TEST(TriggerWorldQueries, SegmentStartingInsideCircleCountsItFirstAndTiesKeepCreationOrder) {
  TriggerWorld w;
  const BodyId later = w.Create({.center = {2, 0.1f}, .radius = 0.3f});
  const BodyId twinA = w.Create({.center = {1, 0.1f}, .radius = 0.3f});
  const BodyId twinB = w.Create({.center = {1, -0.1f}, .radius = 0.3f});
  const BodyId around = w.Create({.center = {0, 0}, .radius = 0.5f});
  // The start lies inside around, which therefore comes before everything else. The twins mirror
  // each other across the line and are both entered at about x = 0.72, so creation order decides
  // between them. later was created first and still comes last.
  EXPECT_EQ(w.SegmentQuery({0, 0}, {3, 0}), (std::vector<BodyId>{around, twinA, twinB, later}));
}

TEST(TriggerWorldQueries, PointQueryTopmostFirstWithLayerMask) {
  TriggerWorld w;
  const BodyId bottom = w.Create({.center = {0, 0}, .radius = 1, .layer = 5});
  const BodyId top = w.Create({.center = {0.5f, 0}, .radius = 1, .layer = 8});
  w.Create({.center = {0.2f, 0}, .radius = 1, .enabled = false});
  // The later-created body counts as the upper one. The point is 0.2 from its centre and 0.3 from
  // that of bottom, and the disabled circle is left out though it covers the point.
  EXPECT_EQ(w.PointQuery({0.3f, 0}), (std::vector<BodyId>{top, bottom}));
  // Bit n of the mask stands for layer n, so this lets through only bottom on layer 5.
  EXPECT_EQ(w.PointQuery({0.3f, 0}, 1u << 5), std::vector<BodyId>{bottom});
  EXPECT_EQ(w.PointQuery({1.0f, 0}), std::vector<BodyId>{top});  // on bottom's rim: outside
}

TEST(TriggerWorldQueries, RayCastFindsFirstWithinReach) {
  TriggerWorld w;
  const BodyId first = w.Create({.center = {2, 0}, .radius = 0.5f});
  const BodyId second = w.Create({.center = {1, 0}, .radius = 0.25f, .layer = 3});
  BodyId hit = 0;
  ASSERT_TRUE(w.RayCast({0, 0}, {10, 0}, 5, &hit));  // the direction need not be unit
  // second is entered at x = 0.75 and first at x = 1.5, so the nearer one wins over the
  // earlier-created one.
  EXPECT_EQ(hit, second);
  // The mask has every bit but that of layer 3, so the ray passes through second and reaches the
  // circle behind it.
  ASSERT_TRUE(w.RayCast({0, 0}, {1, 0}, 5, &hit, ~(1u << 3)));
  EXPECT_EQ(hit, first);
  // A value that no hit here would give. It must still be there after the three misses, since a
  // miss leaves the output alone.
  hit = 77;
  EXPECT_FALSE(w.RayCast({0, 0}, {1, 0}, 0.7f, &hit));  // stops short of x = 0.75
  EXPECT_FALSE(w.RayCast({0, 0}, {0, 0}, 5, &hit));
  EXPECT_FALSE(w.RayCast({0, 0}, {-1, 0}, 5, &hit));
  EXPECT_EQ(hit, 77u);
  // With the origin inside a circle even a reach of 0 is a hit, and a caller that only wants yes
  // or no may pass null.
  EXPECT_TRUE(w.RayCast({2, 0.1f}, {0, 1}, 0, nullptr));  // origin inside
}

}  // namespace
}  // namespace cancha::physics
