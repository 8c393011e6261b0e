#include "platform/physics/trigger_world.h"

#include <algorithm>
#include <cassert>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cancha::physics {

namespace {

using detail::kGenerationMask;
using detail::kSlotBits;
using detail::kSlotMask;

float WorldRadiusOf(const BodyDef& d) { return d.radius * std::fabs(d.scale); }

// Shifting a 32-bit value by 32 or more is undefined, so an out-of-range layer gets no bit and
// matches no mask.
uint32_t LayerBit(uint32_t layer) { return layer < 32 ? (1u << layer) : 0u; }

// Where the segment a + d*t, t in [0, 1], first enters the circle, as a
// distance from a; negative when it misses. Strict like the overlap test:
// a segment that only grazes the rim misses.
float SegmentEntry(Vec2 a, Vec2 d, float len2, Vec2 c, float r) {
  // Example: a = (0,0), d = (10,0), c = (5,3), r = 5. The closest point is (5,0), 3 away, so it
  // hits; proj = 5, half = sqrt(25 - 9) = 4, and the entry is 1.
  const Vec2 ac = c - a;
  const float r2 = r * r;
  const float dist2A = ac.SqrLength();
  if (dist2A < r2) return 0.0f;
  // A zero-length segment is just the point a, already found outside; leaving here also avoids
  // dividing by zero below.
  if (len2 <= 0.0f) return -1.0f;
  const float t = std::clamp(Vec2::Dot(ac, d) / len2, 0.0f, 1.0f);
  const Vec2 closest = a + d * t;
  if ((c - closest).SqrLength() >= r2) return -1.0f;
  // The segment enters the circle: step back from the foot of the
  // perpendicular by half the chord.
  const float len = std::sqrt(len2);
  const float proj = Vec2::Dot(ac, d) / len;
  // Rounding can push the difference slightly below zero near the rim, and sqrt would then return
  // NaN.
  const float half = std::sqrt(std::max(0.0f, r2 - (dist2A - proj * proj)));
  return std::max(0.0f, proj - half);
}

}  // namespace

TriggerWorld::TriggerWorld() {
  std::fill(std::begin(collide_), std::end(collide_), ~0u);
}

BodyId TriggerWorld::IdOf(uint32_t slot) const {
  return ((slots_[slot].generation & kGenerationMask) << kSlotBits) | (slot + 1);
}

void TriggerWorld::Refresh(uint32_t slot) {
  const Slot& s = slots_[slot];
  const BodyDef& d = s.def;
  const bool on = d.enabled && d.layer < 32;
  const uint32_t i = s.orderPos;
  hot_[i] = {on ? collide_[d.layer] : 0u, IdOf(slot), d.user, d.stayEvents};
  lanes_.x[i] = d.center.x;
  lanes_.y[i] = d.center.y;
  lanes_.r[i] = WorldRadiusOf(d);
  lanes_.layerBit[i] = on ? LayerBit(d.layer) : 0u;
}

void TriggerWorld::Changed(uint32_t slot) {
  Refresh(slot);
  MarkMoved(slots_[slot].orderPos);
}

BodyId TriggerWorld::Create(const BodyDef& def) {
  assert(def.layer < 32 && "layer must be 0..31");
  assert(order_.size() < 0xFFFFu && "too many trigger bodies");
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    assert(slots_.size() < kSlotMask && "too many trigger bodies");
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.def = def;
  s.alive = true;
  if (def.stayEvents) ++stayBodies_;
  s.orderPos = static_cast<uint32_t>(order_.size());
  order_.push_back(slot);
  hot_.emplace_back();
  lanes_.Append();
  dirtyBits_.resize((order_.size() + 63) / 64, 0);
  Changed(slot);
  return IdOf(slot);
}

void TriggerWorld::Destroy(BodyId id) {
  const int found = SlotOf(id);
  if (found < 0) return;
  const auto slot = static_cast<uint32_t>(found);
  Slot& s = slots_[slot];
  const uint32_t pos = s.orderPos;
  // Drop its pairs and renumber the later bodies' indices; the renumbering
  // keeps the pairs' order, so overlaps_ stays sorted.
  size_t out = 0;
  for (uint32_t key : overlaps_) {
    uint32_t i = key >> 16;
    uint32_t j = key & 0xFFFFu;
    if (i == pos || j == pos) continue;
    if (i > pos) --i;
    if (j > pos) --j;
    overlaps_[out++] = (i << 16) | j;
  }
  overlaps_.resize(out);
  order_.erase(order_.begin() + pos);
  hot_.erase(hot_.begin() + pos);
  lanes_.Erase(pos);
  for (uint32_t i = pos; i < order_.size(); ++i) slots_[order_[i]].orderPos = i;
  // The later bodies' marks would have to move down with them; re-testing
  // every pair once gives the same events and is rare enough.
  std::fill(dirtyBits_.begin(), dirtyBits_.end(), 0);
  anyDirty_ = false;
  allDirty_ = true;
  if (s.def.stayEvents) --stayBodies_;
  s.alive = false;
  ++s.generation;
  freeSlots_.push_back(slot);
}

void TriggerWorld::SetRadius(BodyId id, float radius) {
  const int s = SlotOf(id);
  if (s < 0 || slots_[s].def.radius == radius) return;
  slots_[s].def.radius = radius;
  Changed(static_cast<uint32_t>(s));
}

void TriggerWorld::SetScale(BodyId id, float scale) {
  const int s = SlotOf(id);
  if (s < 0 || slots_[s].def.scale == scale) return;
  slots_[s].def.scale = scale;
  Changed(static_cast<uint32_t>(s));
}

void TriggerWorld::SetEnabled(BodyId id, bool enabled) {
  const int s = SlotOf(id);
  if (s < 0 || slots_[s].def.enabled == enabled) return;
  slots_[s].def.enabled = enabled;
  Changed(static_cast<uint32_t>(s));
}

void TriggerWorld::SetStayEvents(BodyId id, bool on) {
  const int s = SlotOf(id);
  if (s < 0 || slots_[s].def.stayEvents == on) return;
  slots_[s].def.stayEvents = on;
  stayBodies_ = on ? stayBodies_ + 1 : stayBodies_ - 1;
  // Overlaps are unchanged: no re-test, only what the step reports.
  hot_[slots_[s].orderPos].stay = on;
  repeatHolds_ = false;
}

void TriggerWorld::SetLayer(BodyId id, uint32_t layer) {
  assert(layer < 32 && "layer must be 0..31");
  const int s = SlotOf(id);
  if (s < 0 || layer >= 32 || slots_[s].def.layer == layer) return;
  slots_[s].def.layer = layer;
  Changed(static_cast<uint32_t>(s));
}

const BodyDef& TriggerWorld::Get(BodyId id) const {
  const int s = SlotOf(id);
  assert(s >= 0 && "Get on a body that does not exist");
  static const BodyDef kNone{};
  return s >= 0 ? slots_[s].def : kNone;
}

bool TriggerWorld::Exists(BodyId id) const { return SlotOf(id) >= 0; }

void* TriggerWorld::UserOf(BodyId id) const {
  const int s = SlotOf(id);
  return s >= 0 ? slots_[static_cast<size_t>(s)].def.user : nullptr;
}

float TriggerWorld::WorldRadius(BodyId id) const {
  const int s = SlotOf(id);
  return s >= 0 ? WorldRadiusOf(slots_[s].def) : 0.0f;
}

void TriggerWorld::SetLayersCollide(uint32_t a, uint32_t b, bool collide) {
  assert(a < 32 && b < 32 && "layer must be 0..31");
  if (a >= 32 || b >= 32 || LayersCollide(a, b) == collide) return;
  if (collide) {
    collide_[a] |= 1u << b;
    collide_[b] |= 1u << a;
  } else {
    collide_[a] &= ~(1u << b);
    collide_[b] &= ~(1u << a);
  }
  // Rare (set up once per scene), so re-testing every pair is fine.
  for (uint32_t slot : order_) Refresh(slot);
  allDirty_ = true;
}

bool TriggerWorld::LayersCollide(uint32_t a, uint32_t b) const {
  return a < 32 && b < 32 && (collide_[a] & (1u << b)) != 0;
}

// The returned pointer holds only until `out` grows again.
ContactEvent* TriggerWorld::Grow(std::vector<ContactEvent>& out, size_t pairs) {
  const size_t at = out.size();
  out.resize(at + 2 * pairs);
  return out.data() + at;
}

ContactEvent* TriggerWorld::PutPair(ContactEvent* at, ContactPhase phase, uint32_t key) const {
  const Hot& a = hot_[key >> 16];
  const Hot& b = hot_[key & 0xFFFFu];
  at[0] = {phase, a.id, b.id, a.user, b.user};
  at[1] = {phase, b.id, a.id, b.user, a.user};
  return at + 2;
}

inline void TriggerWorld::PutStay(std::vector<ContactEvent>& out, uint32_t key) const {
  const Hot& a = hot_[key >> 16];
  const Hot& b = hot_[key & 0xFFFFu];
  // Most pairs have no side that hears Stay: they cost two loads.
  if (!(a.stay | b.stay)) return;
  if (a.stay) out.push_back({ContactPhase::Stay, a.id, b.id, a.user, b.user});
  if (b.stay) out.push_back({ContactPhase::Stay, b.id, a.id, b.user, a.user});
}

void TriggerWorld::Lanes::Append() {
  // The new body takes the first padding entry; a fresh one goes at the end.
  x.push_back(0.0f);
  y.push_back(0.0f);
  r.push_back(0.0f);
  layerBit.push_back(0u);
}

void TriggerWorld::Lanes::Erase(uint32_t i) {
  x.erase(x.begin() + i);
  y.erase(y.begin() + i);
  r.erase(r.begin() + i);
  layerBit.erase(layerBit.begin() + i);
}

inline uint64_t TriggerWorld::Lanes::OverlapsAfter(uint32_t i, uint32_t collideMask, uint32_t n) const {
  uint64_t now = 0;
  uint32_t j = i + 1;
#if defined(__SSE2__)
  // Four partners at a time, with the very operations of the one-by-one
  // test below (the same roundings, so the same answers).
  const __m128 ax = _mm_set1_ps(x[i]);
  const __m128 ay = _mm_set1_ps(y[i]);
  const __m128 ar = _mm_set1_ps(r[i]);
  const __m128i collide = _mm_set1_epi32(static_cast<int>(collideMask));
  const __m128i zero = _mm_setzero_si128();
  for (; j < n; j += 4) {
    const __m128 dx = _mm_sub_ps(ax, _mm_loadu_ps(&x[j]));
    const __m128 dy = _mm_sub_ps(ay, _mm_loadu_ps(&y[j]));
    const __m128 rr = _mm_add_ps(ar, _mm_loadu_ps(&r[j]));
    const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    const __m128 near = _mm_cmplt_ps(d2, _mm_mul_ps(rr, rr));
    const __m128i layers =
        _mm_and_si128(collide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&layerBit[j])));
    const __m128i apart = _mm_cmpeq_epi32(layers, zero);
    const __m128 hit = _mm_andnot_ps(_mm_castsi128_ps(apart), near);
    now |= static_cast<uint64_t>(_mm_movemask_ps(hit)) << j;
  }
  // Lanes past the last body are padding and never hit.
  return now;
#else
  for (; j < n; ++j) now |= static_cast<uint64_t>(Overlap(i, collideMask, j)) << j;
  return now;
#endif
}

void TriggerWorld::Step(std::vector<ContactEvent>& out) {
  auto emit = [&](ContactPhase phase, uint32_t key) {
    if (phase == ContactPhase::Stay) {
      if (stayBodies_ > 0) PutStay(out, key);
    } else {
      PutPair(Grow(out, 1), phase, key);
    }
  };

  // Nothing changed: every overlap simply goes on, with the Stay events of
  // the last such step while they hold.
  if (!anyDirty_ && !allDirty_) {
    if (stayBodies_ == 0) return;
    if (!repeatHolds_) {
      repeat_.clear();
      if (stayBodies_ == order_.size()) {
        ContactEvent* at = Grow(repeat_, overlaps_.size());
        for (uint32_t key : overlaps_) at = PutPair(at, ContactPhase::Stay, key);
      } else {
        for (uint32_t key : overlaps_) PutStay(repeat_, key);
      }
      repeatHolds_ = true;
    }
    out.insert(out.end(), repeat_.begin(), repeat_.end());
    return;
  }
  repeatHolds_ = false;

  const auto n = static_cast<uint32_t>(order_.size());
  if (n > kMaskBodies) {
    StepPairByPair(out);
    return;
  }
  // Up to 64 bodies: each body's partners are bits of one word, so a body
  // tests its candidates in one tight loop and only the pairs that overlap
  // now or did last step are looked at one by one.
  const uint64_t all = n == 64 ? ~0ull : (1ull << n) - 1;
  const uint64_t dirtyMask = allDirty_ ? all : dirtyBits_[0];
  dirtyBits_[0] = 0;
  anyDirty_ = false;
  allDirty_ = false;

  scratch_.clear();
  size_t k = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t hi = i << 16;
    // Partners after i: every one when i changed, else the changed ones.
    const uint64_t after = i + 1 >= 64 ? 0 : ~0ull << (i + 1);
    const uint64_t candidates = ((dirtyMask >> i) & 1u) ? all & after : dirtyMask & after;
    uint64_t now = 0;
    const uint32_t collideMask = hot_[i].collideMask;
    // Branch-free tests: most pairs are far apart, and an unpredictable
    // branch per pair costs more than the arithmetic.
    if ((dirtyMask >> i) & 1u) {
      now = lanes_.OverlapsAfter(i, collideMask, n);
    } else {
      for (uint64_t m = candidates; m; m &= m - 1) {
        const auto j = static_cast<uint32_t>(std::countr_zero(m));
        now |= static_cast<uint64_t>(lanes_.Overlap(i, collideMask, j)) << j;
      }
    }
    uint64_t was = 0;
    while (k < overlaps_.size() && (overlaps_[k] >> 16) == i) was |= 1ull << (overlaps_[k++] & 0xFFFFu);
    // In key order: pairs with both sides unchanged simply stay.
    for (uint64_t m = now | was; m; m &= m - 1) {
      const auto j = static_cast<uint32_t>(std::countr_zero(m));
      const uint64_t bit = 1ull << j;
      const uint32_t key = hi | j;
      if (now & bit) {
        emit((was & bit) ? ContactPhase::Stay : ContactPhase::Enter, key);
        scratch_.push_back(key);
      } else if (!(candidates & bit)) {
        emit(ContactPhase::Stay, key);
        scratch_.push_back(key);
      } else {
        emit(ContactPhase::Exit, key);
      }
    }
  }
  overlaps_.swap(scratch_);
}

void TriggerWorld::StepPairByPair(std::vector<ContactEvent>& out) {
  auto emit = [&](ContactPhase phase, uint32_t key) {
    if (phase == ContactPhase::Stay) {
      if (stayBodies_ > 0) PutStay(out, key);
    } else {
      PutPair(Grow(out, 1), phase, key);
    }
  };
  const auto n = static_cast<uint32_t>(order_.size());
  dirtyPos_.assign(n, allDirty_ ? 1 : 0);
  for (uint32_t i = 0; i < n; ++i) {
    if ((dirtyBits_[i >> 6] >> (i & 63u)) & 1u) dirtyPos_[i] = 1;
  }
  std::fill(dirtyBits_.begin(), dirtyBits_.end(), 0);
  anyDirty_ = false;
  allDirty_ = false;
  // Dirty indices in order, so a clean body only visits the dirty ones after it.
  std::vector<uint32_t>& dirty = dirtyScratch_;
  dirty.clear();
  for (uint32_t i = 0; i < n; ++i) {
    if (dirtyPos_[i]) dirty.push_back(i);
  }

  // Walk the re-tested pairs in report order and merge them with the
  // overlaps of the last step; an old overlap whose sides are both clean
  // cannot have changed and just stays.
  scratch_.clear();
  size_t k = 0;
  uint32_t nextOld = overlaps_.empty() ? ~0u : overlaps_[0];  // overlaps_[k], or past every key
  auto visit = [&](uint32_t key, bool now) {
    while (k < overlaps_.size() && overlaps_[k] < key) {
      emit(ContactPhase::Stay, overlaps_[k]);
      scratch_.push_back(overlaps_[k]);
      ++k;
    }
    const bool was = k < overlaps_.size() && overlaps_[k] == key;
    if (was) ++k;
    nextOld = k < overlaps_.size() ? overlaps_[k] : ~0u;
    if (now) {
      emit(was ? ContactPhase::Stay : ContactPhase::Enter, key);
      scratch_.push_back(key);
    } else if (was) {
      emit(ContactPhase::Exit, key);
    }
  };
  // Branch-free test (Lanes::Overlap): most pairs are far apart, and an
  // unpredictable branch per pair costs more than the arithmetic.
  size_t nextDirty = 0;  // first entry of `dirty` after i
  for (uint32_t i = 0; i < n; ++i) {
    while (nextDirty < dirty.size() && dirty[nextDirty] <= i) ++nextDirty;
    const uint32_t hi = i << 16;
    const uint32_t collideMask = hot_[i].collideMask;
    auto overlaps = [&](uint32_t j) { return lanes_.Overlap(i, collideMask, j); };
    // Most pairs neither overlap nor did: they skip the merge.
    if (dirtyPos_[i]) {
      for (uint32_t j = i + 1; j < n; ++j) {
        const bool now = overlaps(j);
        if (now | (nextOld <= (hi | j))) visit(hi | j, now);
      }
    } else {
      for (size_t d = nextDirty; d < dirty.size(); ++d) {
        const uint32_t j = dirty[d];
        const bool now = overlaps(j);
        if (now | (nextOld <= (hi | j))) visit(hi | j, now);
      }
    }
  }
  for (; k < overlaps_.size(); ++k) {
    emit(ContactPhase::Stay, overlaps_[k]);
    scratch_.push_back(overlaps_[k]);
  }
  overlaps_.swap(scratch_);
}

std::vector<BodyId> TriggerWorld::SegmentQuery(Vec2 a, Vec2 b, uint32_t layerMask) const {
  struct Hit {
    float entry;
    BodyId id;
  };
  std::vector<Hit> hits;
  const Vec2 d = b - a;
  const float len2 = d.SqrLength();
  for (uint32_t slot : order_) {
    const BodyDef& def = slots_[slot].def;
    if (!def.enabled || (LayerBit(def.layer) & layerMask) == 0) continue;
    const float entry = SegmentEntry(a, d, len2, def.center, WorldRadiusOf(def));
    if (entry >= 0.0f) hits.push_back({entry, IdOf(slot)});
  }
  // Stable: equal distances keep creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& x, const Hit& y) { return x.entry < y.entry; });
  std::vector<BodyId> result;
  result.reserve(hits.size());
  for (const Hit& h : hits) result.push_back(h.id);
  return result;
}

std::vector<BodyId> TriggerWorld::PointQuery(Vec2 p, uint32_t layerMask) const {
  std::vector<BodyId> result;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const BodyDef& def = slots_[*it].def;
    if (!def.enabled || (LayerBit(def.layer) & layerMask) == 0) continue;
    const float r = WorldRadiusOf(def);
    if ((p - def.center).SqrLength() < r * r) result.push_back(IdOf(*it));
  }
  return result;
}

bool TriggerWorld::RayCast(Vec2 origin, Vec2 dir, float maxDistance, BodyId* hit,
                           uint32_t layerMask) const {
  const Vec2 u = dir.Normalized();
  if (u == Vec2{}) return false;
  // The ray up to maxDistance is a segment; sharing the segment test keeps
  // picking and pass lines in agreement.
  const Vec2 d = u * std::max(0.0f, maxDistance);
  const float len2 = d.SqrLength();
  float best = -1.0f;
  BodyId bestId = 0;
  for (uint32_t slot : order_) {
    const BodyDef& def = slots_[slot].def;
    if (!def.enabled || (LayerBit(def.layer) & layerMask) == 0) continue;
    const float entry = SegmentEntry(origin, d, len2, def.center, WorldRadiusOf(def));
    // The strict comparison leaves a tie with the earlier-created body, matching the order
    // SegmentQuery gives.
    if (entry >= 0.0f && (best < 0.0f || entry < best)) {
      best = entry;
      bestId = IdOf(slot);
    }
  }
  if (best < 0.0f) return false;
  if (hit) *hit = bestId;
  return true;
}

}  // namespace cancha::physics
