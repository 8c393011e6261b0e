#pragma once
// GameObject and Component: the scene's objects and the behaviour attached
// to them.
//
// A GameObject is a named, tagged point in the world with a transform,
// children and components; its scene owns it. A Component is behaviour on
// one object, with the callbacks the frame loop delivers:
//   Awake      once, when it is created on an active object (or first activated)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update (next frame's start pass)
//   Update     every frame while active and enabled, in creation order
//   OnDisable  each time it stops being active and enabled; its routines end
//   OnDestroy  once, at the end of the frame in which it was destroyed
//   OnApplicationPause(paused) when the app goes to or comes back from the background
//   OnTriggerEnter/Stay/Exit when a trigger circle of its object meets another
// Every callback runs inside the error boundary: an exception is logged and
// the game goes on.
//
// Not for: ownership games. Destroy() never deletes at once; the object goes
// away at the end of the frame, so code that destroys itself stays safe.

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/vec2.h"

namespace cancha {

class Engine;
class GameObject;
class TriggerCircle;
struct Scene;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *go_; }
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enabling and disabling deliver OnEnable/OnDisable; disabling ends its routines.
  void SetEnabled(bool enabled);
  /// Active object, enabled component, not being destroyed.
  inline bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyPending_; }
  /// False when the component's type has none of the trigger callbacks.
  bool listensToTriggers() const { return hasTrigger_; }

  // Stepped routines owned by this component.
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle h) const;

  // Timed calls by name, on scaled time.
  void Invoke(std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(TriggerCircle& /*other*/) {}
  virtual void OnTriggerStay(TriggerCircle& /*other*/) {}
  virtual void OnTriggerExit(TriggerCircle& /*other*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* go_ = nullptr;
  uint64_t seq_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool hasUpdate_ = true;
  bool hasTrigger_ = true;
};

namespace detail {
// Types found not to be a T, per T and thread: a search over an object's
// components passes the others (a player's controller before the player)
// every time, and a failed cast is the slow case.
template <class T>
struct NotA {
  static constexpr size_t kSize = 8;
  const std::type_info* types[kSize] = {};
  size_t next = 0;
  bool Has(const std::type_info* t) const {
    for (const std::type_info* k : types) {
      if (k == t) return true;
    }
    return false;
  }
  void Add(const std::type_info* t) {
    types[next] = t;
    next = (next + 1) % kSize;
  }
};
}  // namespace detail

/// `c` as a T, or nullptr. The usual case, a component of exactly T, is one
/// comparison of type records, not a cast (a type with two records just
/// takes the cast), and a type already found not to be a T is answered from
/// a short list; looked up every frame by the match.
template <class T>
T* ComponentAs(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    const std::type_info* type = &typeid(*c);
    if (type == &typeid(T)) return static_cast<T*>(c);
    static thread_local detail::NotA<T> notA;
    if (notA.Has(type)) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t) notA.Add(type);
    return t;
  } else {
    return dynamic_cast<T*>(c);
  }
}

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return *engine_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  // Transform. Local values are relative to the parent; world values compose
  // position, uniform-per-axis scale and rotation (degrees) down the chain.
  // Every change goes through a setter, so the engine can tell when nothing
  // in the scene has moved (see Engine::sceneChanges).
  const Vec2& localPosition() const { return localPosition_; }
  const Vec2& localScale() const { return localScale_; }
  float localRotation() const { return localRotation_; }
  inline void SetLocalPosition(Vec2 p);
  inline void SetLocalScale(Vec2 s);
  inline void SetLocalRotation(float degrees);
  inline Vec2 position() const;
  void SetPosition(Vec2 world);
  Vec2 lossyScale() const;
  /// position() and lossyScale() in one walk up the chain.
  inline void WorldPositionAndScale(Vec2* position, Vec2* scale) const;

  GameObject* parent() const { return parent_; }
  /// Re-parents, keeping the local values. nullptr makes it a root object.
  void SetParent(GameObject* parent);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* FindChild(std::string_view name) const;  ///< direct children, then deeper

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return hierarchyActive_; }
  /// Activation delivers OnEnable/OnDisable down the hierarchy.
  void SetActive(bool active);
  bool isDestroyed() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    // A type that does not override Update is never called for it: most
    // components of a match (clips, circles, markers) have none.
    c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    // Likewise trigger events go only to types that listen for them.
    using TriggerFn = void (Component::*)(TriggerCircle&);
    c->hasTrigger_ = !(std::is_same_v<decltype(&T::OnTriggerEnter), TriggerFn> &&
                       std::is_same_v<decltype(&T::OnTriggerStay), TriggerFn> &&
                       std::is_same_v<decltype(&T::OnTriggerExit), TriggerFn>);
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_) {
      if (T* t = ch->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Those of components() whose type has a trigger callback, in the same order.
  const std::vector<Component*>& triggerListeners() const { return triggerListeners_; }

 private:
  friend class Engine;
  GameObject(Engine& engine, Scene* scene, std::string name);
  void Attach(std::unique_ptr<Component> c);
  void DeliverActivation(bool nowActive);
  void RefreshHierarchyActive();
  inline Vec2 RotateByOwn(Vec2 p) const;
  Vec2 IntoOwnSpace(Vec2 p) const;
  inline Vec2 UndoOwn(Vec2 p) const;
  Vec2 TurnBack(Vec2 p) const;

  Engine* engine_;
  uint64_t* sceneChanges_;  // the engine's count of scene changes
  Scene* scene_;
  Vec2 localPosition_;
  Vec2 localScale_{1.0f, 1.0f};
  float localRotation_ = 0.0f;
  // position() as last worked out. A change of this object's transform or
  // parent marks it and every descendant stale.
  mutable Vec2 position_;
  mutable bool positionStale_ = true;
  inline void MovedInWorld();
  inline void MarkPositionStale();
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool hierarchyActive_ = true;  // active_ here and in every ancestor, kept on each change
  mutable float trigAngle_ = 0.0f, trigCos_ = 1.0f, trigSin_ = 0.0f;  // see RotateByOwn
  mutable float untrigAngle_ = 0.0f, untrigCos_ = 1.0f, untrigSin_ = 0.0f;  // see TurnBack
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> triggerListeners_;
};

// Inline: the trigger circles and the players read world positions many
// times a frame.

namespace detail {
// Whether two values differ in any bit: writing the same bits changes
// nothing, while 0 and -0 (equal as numbers) still count as a change.
template <class T>
bool BitsDiffer(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) != 0;
}
}  // namespace detail

inline void GameObject::MovedInWorld() {
  ++*sceneChanges_;
  MarkPositionStale();
}

// Down the whole subtree every time: a descendant read since may be fresh
// under a stale ancestor (reading walks the chain without settling it).
inline void GameObject::MarkPositionStale() {
  positionStale_ = true;
  for (GameObject* c : children_) c->MarkPositionStale();
}

inline void GameObject::SetLocalPosition(Vec2 p) {
  if (!detail::BitsDiffer(p, localPosition_)) return;
  localPosition_ = p;
  MovedInWorld();
}

// Scale and rotation move only the descendants, but marking the object too
// keeps one rule.
inline void GameObject::SetLocalScale(Vec2 s) {
  if (!detail::BitsDiffer(s, localScale_)) return;
  localScale_ = s;
  MovedInWorld();
}

inline void GameObject::SetLocalRotation(float degrees) {
  if (!detail::BitsDiffer(degrees, localRotation_)) return;
  localRotation_ = degrees;
  MovedInWorld();
}

inline Vec2 GameObject::RotateByOwn(Vec2 p) const {
  if (localRotation_ == 0.0f) return p;
  // The sine and cosine are kept for the last angle: a turned pitch keeps
  // its angle for a whole half while its players are placed every frame.
  if (localRotation_ != trigAngle_) {
    const float r = localRotation_ * 3.14159265358979f / 180.0f;
    trigCos_ = std::cos(r);
    trigSin_ = std::sin(r);
    trigAngle_ = localRotation_;
  }
  return Vec2{p.x * trigCos_ - p.y * trigSin_, p.x * trigSin_ + p.y * trigCos_};
}

// One walk up the chain: each ancestor scales, rotates and then moves the
// point into its own parent's space.
inline Vec2 GameObject::position() const {
  if (!positionStale_) return position_;
  Vec2 p = localPosition_;
  for (const GameObject* g = parent_; g; g = g->parent_) {
    p = g->RotateByOwn(Vec2{p.x * g->localScale_.x, p.y * g->localScale_.y}) + g->localPosition_;
  }
  position_ = p;
  positionStale_ = false;
  return p;
}

inline void GameObject::WorldPositionAndScale(Vec2* position, Vec2* scale) const {
  Vec2 p = localPosition_;
  Vec2 s = localScale_;
  for (const GameObject* g = parent_; g; g = g->parent_) {
    p = g->RotateByOwn(Vec2{p.x * g->localScale_.x, p.y * g->localScale_.y}) + g->localPosition_;
    s = Vec2{s.x * g->localScale_.x, s.y * g->localScale_.y};
  }
  *position = p;
  *scale = s;
}

inline bool Component::isActiveAndEnabled() const {
  return go_ && enabled_ && !destroyPending_ && go_->activeInHierarchy();
}

}  // namespace cancha
