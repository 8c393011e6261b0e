#include "platform/physics/trigger_circle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/error_boundary.h"
#include "platform/physics/trigger_world.h"

namespace cancha {

// The per-engine link between TriggerCircle components and the trigger
// world: keeps bodies on their objects and hands the world's events to the
// components of both objects.
//
// A body's place depends only on the scene (its object's and its ancestors'
// transforms, activation and enabled flags), so the bodies are put in place
// again only when the engine has counted a scene change since the last time.
struct TriggerGlue {
  physics::TriggerWorld world;
  Engine* engine = nullptr;
  std::vector<TriggerCircle*> circles;  // creation order
  // The engine's scene changes when every body was last put in place; while
  // they are the same, nothing a body's place depends on has changed.
  static constexpr uint64_t kUnsynced = ~0ull;
  uint64_t syncedChanges = kUnsynced;
  std::vector<physics::ContactEvent> events;
  uint64_t removals = 0;  // circles gone so far; events name only live ones while it holds
  bool hooked = false;

  // Every body to where its object is now.
  void SyncAll() {
    const uint64_t changes = engine->sceneChanges();
    if (changes == syncedChanges) return;
    syncedChanges = changes;
    // Every listed circle has its body and glue (both set as it is listed).
    for (TriggerCircle* c : circles) c->Place();
  }

  static TriggerGlue& Of(Engine& e) {
    TriggerGlue& g = e.context().Part<TriggerGlue>();
    if (!g.hooked) {
      g.hooked = true;
      g.engine = &e;
      e.AddFrameHook(FramePhase::Physics, [&g] { g.Step(); });
    }
    return g;
  }

  // The live engine's glue, with every body moved to where its object is now
  // (queries must not see where the last step left them).
  static TriggerGlue* Current() {
    Engine* e = Engine::CurrentOrNull();
    TriggerGlue* g = e ? e->context().FindPart<TriggerGlue>() : nullptr;
    if (g) g->SyncAll();
    return g;
  }

  TriggerCircle* CircleOf(physics::BodyId id) const { return static_cast<TriggerCircle*>(world.UserOf(id)); }

  void Step() {
    SyncAll();
    events.clear();
    world.Step(events);
    if (events.empty()) engine->NoteHookIdle();  // no contact: no game code runs here
    const uint64_t removalsBefore = removals;
    for (const physics::ContactEvent& ev : events) {
      // The events carry their circles; should one go while they are
      // handed out, look each side up again instead.
      const bool fresh = removals == removalsBefore;
      auto* self = fresh ? static_cast<TriggerCircle*>(ev.selfUser) : CircleOf(ev.self);
      auto* other = fresh ? static_cast<TriggerCircle*>(ev.otherUser) : CircleOf(ev.other);
      if (!self || !other) continue;
      GameObject& obj = self->gameObject();
      // Dying or inactive objects hear nothing, and nothing hears about them.
      if (obj.isDestroyed() || other->gameObject().isDestroyed() || !obj.activeInHierarchy()) continue;
      // Index loop: a callback may add components to the object.
      for (size_t i = 0; i < obj.triggerListeners().size(); ++i) {
        Component* c = obj.triggerListeners()[i];
        if (c->isDestroyed()) continue;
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

float LargestScale(const GameObject& g) {
  const Vec2 s = g.lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

}  // namespace

TriggerCircle::~TriggerCircle() {
  if (!body_ || !glue_) return;
  ++glue_->removals;
  glue_->syncedChanges = TriggerGlue::kUnsynced;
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
  def.stayEvents = stayEvents_;
  def.user = this;
  body_ = g.world.Create(def);
  syncedCenter_ = def.center;
  syncedScale_ = def.scale;
  syncedEnabled_ = def.enabled;
  glue_ = &g;
  g.circles.push_back(this);
  g.syncedChanges = TriggerGlue::kUnsynced;
}

void TriggerCircle::Sync() {
  if (glue_ && body_) Place();
}

inline void TriggerCircle::Place() {
  // The world is told only what changed: most circles stand still most frames.
  const bool on = colliderEnabled_ && isActiveAndEnabled();
  Vec2 c, s;
  gameObject().WorldPositionAndScale(&c, &s);
  const float sc = std::max(std::fabs(s.x), std::fabs(s.y));
  if (c != syncedCenter_) {
    glue_->world.SetCenter(body_, c);
    syncedCenter_ = c;
  }
  if (sc != syncedScale_) {
    glue_->world.SetScale(body_, sc);
    syncedScale_ = sc;
  }
  if (on != syncedEnabled_) {
    glue_->world.SetEnabled(body_, on);
    syncedEnabled_ = on;
  }
}

void TriggerCircle::OnEnable() { Sync(); }

void TriggerCircle::OnDisable() {
  if (glue_) glue_->world.SetEnabled(body_, false);
  syncedEnabled_ = false;
}

void TriggerCircle::SetRadius(float r) {
  radius_ = r;
  if (glue_) glue_->world.SetRadius(body_, r);
}

void TriggerCircle::SetLayer(uint32_t layer) {
  layer_ = layer & 31u;
  if (glue_) glue_->world.SetLayer(body_, layer_);
}

void TriggerCircle::SetStayEvents(bool on) {
  stayEvents_ = on;
  if (glue_) glue_->world.SetStayEvents(body_, on);
}

void TriggerCircle::SetColliderEnabled(bool on) {
  colliderEnabled_ = on;
  if (glue_) glue_->syncedChanges = TriggerGlue::kUnsynced;
  if (body_) Sync();
}

float TriggerCircle::WorldRadius() const { return radius_ * LargestScale(gameObject()); }

namespace {

std::vector<TriggerCircle*> ToCircles(const TriggerGlue& g, const std::vector<physics::BodyId>& ids) {
  std::vector<TriggerCircle*> out;
  out.reserve(ids.size());
  for (physics::BodyId id : ids) {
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
  if (!g || !g->world.RayCast(origin, dir, maxDistance, &hit, layerMask)) return nullptr;
  return g->CircleOf(hit);
}

}  // namespace cancha
