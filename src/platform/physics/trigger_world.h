#pragma once
// TriggerWorld: trigger circles in the pitch plane. It reports when two
// circles start to overlap, keep overlapping and stop overlapping, and answers
// segment, point and ray queries against them (pass lines, pointer picking).
//
// Not for: collision response, rigid bodies or anything that pushes circles
// apart; nor for engine objects (the engine's TriggerCircle component keeps a
// body here in step with its object). Main thread only.
//
// Rules every caller can rely on:
//   - Overlap means distance < rA + rB with r = radius x |scale|; circles
//     that only touch do not overlap (the same strict test in every query).
//   - Step reports, per overlapping pair, Enter on the first step it
//     overlaps, Stay on every later step it still overlaps, Exit on the step
//     it stops or one side is disabled. Each event goes to both sides: first
//     self = the earlier-created body, then self = the later one.
//   - A body may decline Stay events (`stayEvents` false): its own side of a
//     continuing pair is then left out, the other side still gets its Stay,
//     and Enter and Exit go to both sides as always.
//   - Pairs are reported in creation order: by the earlier-created body of
//     the pair, then by the later one. The order is the same whatever moved.
//   - Destroying a body drops its pairs without events: its owner is gone.
//   - At most 65535 bodies live at once (a match has 22).
//   - A layer is 0..31; masks are bit sets of layers. Layers that do not
//     collide never overlap (their pairs end with Exit when that changes).
//
// Speed: a step only re-tests pairs with a side that moved, resized, changed
// its layer or its enabled flag; an unchanged world just repeats its Stay
// events. The output is the same as testing every pair every step.

#include <cstdint>
#include <vector>

#include "platform/core/vec2.h"

namespace cancha::physics {

/// Names a body; 0 is never a valid id, and ids of destroyed bodies are not
/// handed out again until their slot has been reused 4096 times.
using BodyId = uint32_t;

/// What a body is made of. Defaults: a radius-0.5 circle at the origin.
struct BodyDef {
  Vec2 center;             ///< world position
  float radius = 0.5f;     ///< local radius, world units at scale 1
  float scale = 1.0f;      ///< object scale; world radius = radius x |scale|
  uint32_t layer = 0;      ///< 0..31
  bool enabled = true;     ///< a disabled body overlaps nothing and is never found
  bool stayEvents = true;  ///< false: Stay events are not reported with this body as `self`
  void* user = nullptr;    ///< the owner's pointer, never touched here
};

enum class ContactPhase { Enter, Stay, Exit };

/// One side of one pair's event in a step, with both bodies' `user`
/// pointers as they were at the step (so a listener needs no look-up).
struct ContactEvent {
  ContactPhase phase;
  BodyId self;
  BodyId other;
  void* selfUser = nullptr;
  void* otherUser = nullptr;
  /// Equal when the phase and both bodies are (the pointers follow the ids).
  bool operator==(const ContactEvent& o) const { return phase == o.phase && self == o.self && other == o.other; }
};

class TriggerWorld {
 public:
  TriggerWorld();

  /// Adds a body; it takes part from the next Step.
  BodyId Create(const BodyDef& def);
  /// Removes a body and its pairs without events. Unknown ids are ignored.
  void Destroy(BodyId id);

  // Setters on an unknown id do nothing. Setting a value equal to the current
  // one costs nothing at the next Step.
  inline void SetCenter(BodyId id, Vec2 center);
  void SetRadius(BodyId id, float radius);
  void SetScale(BodyId id, float scale);
  void SetEnabled(BodyId id, bool enabled);
  /// Whether Stay events name this body as `self`; never changes what overlaps.
  void SetStayEvents(BodyId id, bool on);
  /// Precondition: layer < 32.
  void SetLayer(BodyId id, uint32_t layer);

  /// Precondition: Exists(id).
  const BodyDef& Get(BodyId id) const;
  bool Exists(BodyId id) const;
  /// The `user` pointer of a live body; nullptr for an unknown id.
  void* UserOf(BodyId id) const;
  /// World radius of a live body (radius x |scale|); 0 for an unknown id.
  float WorldRadius(BodyId id) const;
  /// Live bodies, enabled or not.
  size_t BodyCount() const { return order_.size(); }

  /// Whether circles on layers a and b can overlap (symmetric). Default: all do.
  /// Preconditions: a < 32, b < 32.
  void SetLayersCollide(uint32_t a, uint32_t b, bool collide);
  bool LayersCollide(uint32_t a, uint32_t b) const;

  /// Runs one physics step and appends its events to `out` (see the banner).
  void Step(std::vector<ContactEvent>& out);

  /// Enabled circles in `layerMask` that the segment a-b passes through,
  /// nearest to `a` first (by where the segment enters them; a circle that
  /// holds `a` is at distance 0); ties in creation order.
  std::vector<BodyId> SegmentQuery(Vec2 a, Vec2 b, uint32_t layerMask = ~0u) const;
  /// Enabled circles in `layerMask` that hold `p`, topmost (last created) first.
  std::vector<BodyId> PointQuery(Vec2 p, uint32_t layerMask = ~0u) const;
  /// The first enabled circle in `layerMask` that the ray from `origin` along
  /// `dir` enters within `maxDistance` (an origin inside a circle hits it at
  /// 0). False, and `hit` untouched, when none or `dir` is zero. `hit` may be null.
  bool RayCast(Vec2 origin, Vec2 dir, float maxDistance, BodyId* hit,
               uint32_t layerMask = ~0u) const;

 private:
  struct Slot {
    BodyDef def;
    uint32_t generation = 0;
    uint32_t orderPos = 0;   // index in order_ while alive
    bool alive = false;
  };
  // What a step reads of one body, kept beside order_ so the pair loop runs
  // over plain arrays: the place, radius and layer by column (Lanes), the
  // rest here.
  struct Hot {
    uint32_t collideMask;  // layers this body overlaps; 0 while disabled
    BodyId id;
    void* user;
    bool stay;             // reports Stay events as self
  };
  struct Lanes {
    static constexpr uint32_t kPad = 3;  // a four-lane load from the last body stays inside
    // Per order_ index, then kPad entries on no layer, which never overlap.
    std::vector<float> x{0, 0, 0}, y{0, 0, 0}, r{0, 0, 0};
    std::vector<uint32_t> layerBit{0, 0, 0};  // 1 << layer; 0 while disabled
    void Append();
    void Erase(uint32_t i);
    /// Whether body i, which overlaps the layers in `collideMask`, overlaps body j.
    bool Overlap(uint32_t i, uint32_t collideMask, uint32_t j) const {
      const float dx = x[i] - x[j];
      const float dy = y[i] - y[j];
      const float rr = r[i] + r[j];
      return ((collideMask & layerBit[j]) != 0) & (dx * dx + dy * dy < rr * rr);
    }
    /// Bit j set for every j in (i, n) that body i overlaps.
    uint64_t OverlapsAfter(uint32_t i, uint32_t collideMask, uint32_t n) const;
  };

  inline int SlotOf(BodyId id) const;  // -1 when not a live body
  BodyId IdOf(uint32_t slot) const;
  void Changed(uint32_t slot);  // Refresh, and marks it for re-testing
  // Marks the body at order_ index i for re-testing at the next step.
  void MarkMoved(uint32_t i) {
    dirtyBits_[i >> 6] |= 1ull << (i & 63u);
    anyDirty_ = true;
  }
  void Refresh(uint32_t slot);  // its Hot entry and lanes from its definition
  // Room for `pairs` pairs' events at the end of `out`; PutPair writes one
  // pair's two events there (earlier-created side first) and returns the next place.
  static ContactEvent* Grow(std::vector<ContactEvent>& out, size_t pairs);
  ContactEvent* PutPair(ContactEvent* at, ContactPhase phase, uint32_t key) const;
  // The Stay events of one continuing pair, for the sides that want them.
  void PutStay(std::vector<ContactEvent>& out, uint32_t key) const;
  // Step for worlds of more bodies than a mask word holds.
  static constexpr uint32_t kMaskBodies = 64;
  void StepPairByPair(std::vector<ContactEvent>& out);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> order_;        // live slots in creation order
  std::vector<Hot> hot_;               // per order_ index
  // Bit i: the body at order_ index i changed since the last step.
  std::vector<uint64_t> dirtyBits_ = std::vector<uint64_t>(1);  // never empty
  bool anyDirty_ = false;              // some bit of dirtyBits_ is set
  // Overlapping pairs as (earlier order_ index << 16 | later index), sorted:
  // that is also the report order.
  std::vector<uint32_t> overlaps_;
  std::vector<uint32_t> scratch_;      // reused by Step
  std::vector<uint8_t> dirtyPos_;      // reused by Step: per order_ index
  std::vector<uint32_t> dirtyScratch_; // reused by Step: dirty order_ indices
  Lanes lanes_;                        // per order_ index, as hot_
  uint32_t collide_[32];               // bit b of collide_[a]: layers a and b collide
  bool allDirty_ = false;              // a layer rule changed or a body went: re-test everything
  uint32_t stayBodies_ = 0;            // live bodies with stayEvents set
  // The Stay events of a step in which nothing changed; they hold until
  // something changes or a body's stayEvents flag does.
  std::vector<ContactEvent> repeat_;
  bool repeatHolds_ = false;
};

// Inline: every moving circle sets its centre each time anything moved.

namespace detail {
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = 0xFFFu;
}  // namespace detail

inline int TriggerWorld::SlotOf(BodyId id) const {
  const uint32_t index = (id & detail::kSlotMask);
  if (index == 0 || index > slots_.size()) return -1;
  const Slot& s = slots_[index - 1];
  if (!s.alive || (s.generation & detail::kGenerationMask) != (id >> detail::kSlotBits)) return -1;
  return static_cast<int>(index - 1);
}

inline void TriggerWorld::SetCenter(BodyId id, Vec2 center) {
  const int s = SlotOf(id);
  if (s < 0) return;
  // The common change of a step: only the place in its lanes moves.
  Slot& slot = slots_[static_cast<uint32_t>(s)];
  if (slot.def.center == center) return;
  slot.def.center = center;
  lanes_.x[slot.orderPos] = center.x;
  lanes_.y[slot.orderPos] = center.y;
  MarkMoved(slot.orderPos);
}

}  // namespace cancha::physics
