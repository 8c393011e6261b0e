/*
 * Turns state changes on objects and components into callbacks, and converts world points into
 * local ones. SetActive and SetParent refresh the cached hierarchy flags first, then
 * DeliverActivation walks the subtree only if this object's effective state flipped; SetEnabled
 * and Attach do the same work for a single component. They share the flags awoken_ and
 * enabledCalled_, which are set before the callback runs, so a nested call doesn't deliver it
 * twice. Routines and timed calls are passed to the engine's schedulers with the component as
 * owner.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/error_boundary.h"

namespace cancha {

// ---------------------------------------------------------------- Component

Engine& Component::engine() const { return go_->engine(); }
const std::string& Component::name() const { return go_->name(); }

// On an inactive object only the flag changes here; DeliverActivation reads it when the object
// becomes active.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyPending_) return;
  enabled_ = enabled;
  engine().NoteActivation();
  if (!go_->activeInHierarchy()) return;
  if (enabled) {
    // Still not awake if it was disabled when its object was first activated, since
    // DeliverActivation skips disabled components.
    if (!awoken_) {
      awoken_ = true;
      Guarded("Awake", [&] { Awake(); });
    }
    if (!enabledCalled_) {
      enabledCalled_ = true;
      Guarded("OnEnable", [&] { OnEnable(); });
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    // Routines end before OnDisable runs, and enabled_ is already false, so StartRoutine called
    // from OnDisable returns an empty handle.
    engine().routines().StopAll(this);
    Guarded("OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine r) {
  // A routine of an inactive or dying owner would never resume; do not start it.
  if (!isActiveAndEnabled()) return {};
  return engine().routines().Start(std::move(r), this, engine().clock().frameCount);
}

void Component::StopRoutine(RoutineHandle h) { engine().routines().Stop(h); }
void Component::StopAllRoutines() { engine().routines().StopAll(this); }
bool Component::IsRoutineRunning(RoutineHandle h) const { return engine().routines().IsRunning(h); }

// The delay counts from the scaled clock. Disabling a component stops its routines but cancels no
// timed calls here; CancelInvoke does that.
void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
  engine().timedCalls().Invoke(this, name, engine().clock().time, delay, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn) {
  engine().timedCalls().InvokeRepeating(this, name, engine().clock().time, delay, rate, std::move(fn));
}

void Component::CancelInvoke() { engine().timedCalls().CancelAll(this); }
void Component::CancelInvoke(std::string_view name) { engine().timedCalls().Cancel(this, name); }
bool Component::IsInvoking() const { return engine().timedCalls().IsInvoking(this); }
bool Component::IsInvoking(std::string_view name) const { return engine().timedCalls().IsInvoking(this, name); }

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), sceneChanges_(&engine.sceneChanges_), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// One step of position() undone: a point in the parent's space into this
// object's own (the space its children's local positions are in).
inline Vec2 GameObject::UndoOwn(Vec2 p) const {
  // Reverses scale, rotate, move. With position (10,0), rotation 90 and scale 2, the point (10,4)
  // becomes (0,4), then (4,0), then (2,0). An axis with zero scale has no inverse and yields 0.
  p = p - localPosition_;
  if (localRotation_ != 0.0f) p = TurnBack(p);
  return Vec2{localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f, localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f};
}

// The cache starts at angle 0 with cosine 1 and sine 0, which is already a valid entry, so no
// first-use flag is needed.
Vec2 GameObject::TurnBack(Vec2 p) const {
  // Kept for the last angle, like the turn in RotateByOwn.
  if (localRotation_ != untrigAngle_) {
    const float r = -localRotation_ * 3.14159265358979f / 180.0f;
    untrigCos_ = std::cos(r);
    untrigSin_ = std::sin(r);
    untrigAngle_ = localRotation_;
  }
  return Vec2{p.x * untrigCos_ - p.y * untrigSin_, p.x * untrigSin_ + p.y * untrigCos_};
}

Vec2 GameObject::IntoOwnSpace(Vec2 p) const {
  if (parent_) p = parent_->IntoOwnSpace(p);
  return UndoOwn(p);
}

void GameObject::SetPosition(Vec2 world) {
  // The inverse of position(): undo the ancestors from the root down (the
  // parent's own step written out: most objects sit one or two deep).
  if (!parent_) {
    SetLocalPosition(world);
    return;
  }
  const GameObject* up = parent_->parent_;
  SetLocalPosition(parent_->UndoOwn(up ? up->IntoOwnSpace(world) : world));
}

// Multiplies per axis and ignores rotation: (2,1) under a parent scaled (3,4) gives (6,4), even if
// that parent is turned.
Vec2 GameObject::lossyScale() const {
  Vec2 s = localScale_;
  for (const GameObject* g = parent_; g; g = g->parent_) s = Vec2{s.x * g->localScale_.x, s.y * g->localScale_.y};
  return s;
}

// `parent` must not be a descendant of this object: only the object itself is turned away, and a
// loop would make the recursive walks endless. The scene pointer stays as it was.
void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  const bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // A new chain of ancestors: this object and everything under it are
  // elsewhere in the world now.
  MovedInWorld();
  engine_->NoteActivation();
  RefreshHierarchyActive();
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) DeliverActivation(nowActive);
}

// A child marked for destroying is not returned, but its own children are still searched.
GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* c : children_) {
    if (c->name_ == name && !c->destroyPending_) return c;
  }
  for (GameObject* c : children_) {
    if (GameObject* g = c->FindChild(name)) return g;
  }
  return nullptr;
}

// Relies on the parent's flag being current, so the refresh runs from the changed object
// downwards.
void GameObject::RefreshHierarchyActive() {
  hierarchyActive_ = active_ && (!parent_ || parent_->hierarchyActive_);
  for (GameObject* c : children_) c->RefreshHierarchyActive();
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  engine_->NoteActivation();
  const bool wasActive = activeInHierarchy();
  active_ = active;
  RefreshHierarchyActive();
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) DeliverActivation(nowActive);
}

void GameObject::DeliverActivation(bool nowActive) {
  // Index loops: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyPending_ || !c.enabled_) continue;
    if (nowActive) {
      if (!c.awoken_) {
        c.awoken_ = true;
        Guarded("Awake", [&] { c.Awake(); });
      }
      // Awake may have deactivated the object, so its state is read again before OnEnable.
      if (!c.enabledCalled_ && activeInHierarchy()) {
        c.enabledCalled_ = true;
        Guarded("OnEnable", [&] { c.OnEnable(); });
      }
    } else if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      engine_->routines().StopAll(&c);
      Guarded("OnDisable", [&] { c.OnDisable(); });
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* ch = children_[i];
    // A child switched off itself was inactive before and stays so, hence its whole subtree is
    // skipped.
    if (ch->active_) ch->DeliverActivation(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  if (raw->hasTrigger_) triggerListeners_.push_back(raw);
  engine_->RegisterComponent(raw);
  // A component added to a dying object is registered but gets neither Awake nor OnEnable.
  if (destroyPending_) {
    raw->destroyPending_ = true;
    return;
  }
  if (activeInHierarchy()) {
    raw->awoken_ = true;
    Guarded("Awake", [&] { raw->Awake(); });
    // Awake may disable or destroy the component or deactivate its object; OnEnable is then
    // withheld.
    if (raw->enabled_ && !raw->destroyPending_ && activeInHierarchy()) {
      raw->enabledCalled_ = true;
      Guarded("OnEnable", [&] { raw->OnEnable(); });
    }
  }
}

}  // namespace cancha
