/*
 * Keeps one trigger body in the physics world for each TriggerCircle that has awoken, and turns
 * the world's contact events into component callbacks. Awake registers a circle with the engine's
 * shared glue, and the destructor takes it out again. Between the two, Sync copies position, scale
 * and enabled state one way, from object to body. It runs before each physics step and before each
 * query, so both work on current positions.
 */
#include "platform/core/trigger_circle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/error_boundary.h"
#include "platform/physics/trigger_world.h"

namespace cancha {

// The per-engine link between TriggerCircle components and the trigger
// world: keeps bodies on their objects and hands the world's events to the
// components of both objects.
struct TriggerGlue {
  physics::TriggerWorld world;
  std::vector<TriggerCircle*> circles;  // creation order
  std::vector<physics::ContactEvent> events;
  bool hooked = false;

  static TriggerGlue& Of(Engine& e) {
    TriggerGlue& g = e.Service<TriggerGlue>();
    // The hook holds a reference to the glue and must be added once only; a second one would step
    // the world twice a frame.
    if (!g.hooked) {
      g.hooked = true;
      e.AddFrameHook(FramePhase::Physics, [&g] { g.Step(); });
    }
    return g;
  }

  // The live engine's glue, with every body moved to where its object is now
  // (queries must not see where the last step left them).
  static TriggerGlue* Current() {
    Engine* e = Engine::CurrentOrNull();
    TriggerGlue* g = e ? e->FindService<TriggerGlue>() : nullptr;
    if (g) {
      for (TriggerCircle* c : g->circles) c->Sync();
    }
    return g;
  }

  TriggerCircle* CircleOf(physics::BodyId id) const {
    // Events are handled after the world has stepped, so a callback may already have destroyed a
    // body that a later event names. Such an id gives null here, and Step skips the event.
    if (!world.Exists(id)) return nullptr;
    return static_cast<TriggerCircle*>(world.Get(id).user);
  }

  void Step() {
    for (TriggerCircle* c : circles) c->Sync();
    events.clear();
    world.Step(events);
    for (const physics::ContactEvent& ev : events) {
      TriggerCircle* self = CircleOf(ev.self);
      TriggerCircle* other = CircleOf(ev.other);
      if (!self || !other) continue;
      GameObject& obj = self->gameObject();
      // Dying or inactive objects hear nothing, and nothing hears about them.
      if (obj.isDestroyed() || other->gameObject().isDestroyed() || !obj.activeInHierarchy()) continue;
      // Index loop: a callback may add components to the object.
      for (size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (!c->listensToTriggers() || c->isDestroyed()) continue;
        switch (ev.phase) {
          case physics::ContactPhase::Enter:
            Guarded("OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
            break;
          case physics::ContactPhase::Stay:
            Guarded("OnTriggerStay", [&] { c->OnTriggerStay(*other); });
            break;
          case physics::ContactPhase::Exit:
            Guarded("OnTriggerExit", [&] { c->OnTriggerExit(*other); });
            break;
        }
      }
    }
  }
};

namespace {

// One factor serves both axes, so a circle stays a circle: a scale of (-2, 1) gives 2, the
// mirroring sign being dropped.
float LargestScale(const GameObject& g) {
  const Vec2 s = g.lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

TriggerCircle::~TriggerCircle() {
  // Without a body there is nothing to take out. Otherwise both links must go: the body, whose
  // user pointer is this object, and the entry that Step and Current walk.
  if (!body_ || !glue_) return;
  glue_->world.Destroy(body_);
  glue_->circles.erase(std::remove(glue_->circles.begin(), glue_->circles.end(), this), glue_->circles.end());
}

void TriggerCircle::Awake() {
  TriggerGlue& g = TriggerGlue::Of(engine());
  physics::BodyDef def;
  def.center = gameObject().position();
  def.radius = radius_;
  def.scale = LargestScale(gameObject());
  def.layer = layer_;
  def.enabled = false;  // OnEnable turns it on
  // CircleOf casts this pointer back to a TriggerCircle.
  def.user = this;
  body_ = g.world.Create(def);
  glue_ = &g;
  g.circles.push_back(this);
}

void TriggerCircle::Sync() {
  if (!glue_ || !body_) return;
  // The world is told only what changed: most circles stand still most frames.
  const Vec2 c = gameObject().position();
  const float sc = LargestScale(gameObject());
  const bool on = colliderEnabled_ && isActiveAndEnabled();
  // The first call sends all three values, as synced_ is still false. Later, a circle that moves
  // from (0, 0) to (1, 0) at the same scale causes a SetCenter and nothing else.
  if (!synced_ || c != syncedCenter_) glue_->world.SetCenter(body_, c);
  if (!synced_ || sc != syncedScale_) glue_->world.SetScale(body_, sc);
  if (!synced_ || on != syncedEnabled_) glue_->world.SetEnabled(body_, on);
  synced_ = true;
  syncedCenter_ = c;
  syncedScale_ = sc;
  syncedEnabled_ = on;
}

void TriggerCircle::OnEnable() { Sync(); }

void TriggerCircle::OnDisable() {
  // Turned off directly, without asking isActiveAndEnabled. The recorded state must follow, or the
  // next Sync could take the body for enabled and not turn it on again.
  if (glue_) glue_->world.SetEnabled(body_, false);
  syncedEnabled_ = false;
}

void TriggerCircle::SetRadius(float r) {
  radius_ = r;
  // Sync does not track radius or layer, so their setters tell the world themselves. Before Awake
  // the value is just stored, and the BodyDef picks it up.
  if (glue_) glue_->world.SetRadius(body_, r);
}

void TriggerCircle::SetLayer(uint32_t layer) {
  // Keeps the layer within 0..31, the bit positions of a 32-bit mask; 33 becomes 1.
  layer_ = layer & 31u;
  if (glue_) glue_->world.SetLayer(body_, layer_);
}

void TriggerCircle::SetColliderEnabled(bool on) {
  colliderEnabled_ = on;
  if (body_) Sync();
}

float TriggerCircle::WorldRadius() const { return radius_ * LargestScale(gameObject()); }

namespace {

std::vector<TriggerCircle*> ToCircles(const TriggerGlue& g, const std::vector<physics::BodyId>& ids) {
  std::vector<TriggerCircle*> out;
  out.reserve(ids.size());
  for (physics::BodyId id : ids) {
    // Keeps the order the world returned and leaves out ids that have no circle.
    if (TriggerCircle* c = g.CircleOf(id)) out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<TriggerCircle*> TriggerCircle::SegmentQuery(Vec2 a, Vec2 b, uint32_t layerMask) {
  TriggerGlue* g = TriggerGlue::Current();
  return g ? ToCircles(*g, g->world.SegmentQuery(a, b, layerMask)) : std::vector<TriggerCircle*>{};
}

std::vector<TriggerCircle*> TriggerCircle::PointQuery(Vec2 p, uint32_t layerMask) {
  TriggerGlue* g = TriggerGlue::Current();
  return g ? ToCircles(*g, g->world.PointQuery(p, layerMask)) : std::vector<TriggerCircle*>{};
}

TriggerCircle* TriggerCircle::RayCast(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask) {
  TriggerGlue* g = TriggerGlue::Current();
  physics::BodyId hit = 0;
  // No engine, no glue and no hit all give nullptr.
  if (!g || !g->world.RayCast(origin, dir, maxDistance, &hit, layerMask)) return nullptr;
  return g->CircleOf(hit);
}

}  // namespace cancha
