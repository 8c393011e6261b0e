#pragma once
// TriggerCircle: a trigger circle on a scene object. The engine's trigger
// world steps every frame on scaled time (paused with the time scale) and
// delivers OnTriggerEnter / OnTriggerStay / OnTriggerExit to every component
// of both objects, in creation order of the circles.
//
// The circle follows its object's world position; its world radius is
// `radius` times the object's largest absolute scale axis.

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vec2.h"

namespace cancha {

struct TriggerGlue;

class TriggerCircle : public Component {
 public:
  TriggerCircle() = default;
  explicit TriggerCircle(float radius, uint32_t layer = 0) : radius_(radius), layer_(layer) {}
  ~TriggerCircle() override;

  float radius() const { return radius_; }
  void SetRadius(float r);
  uint32_t layer() const { return layer_; }
  void SetLayer(uint32_t layer);
  /// The collider's own enabled flag (separate from the component's).
  bool colliderEnabled() const { return colliderEnabled_; }
  void SetColliderEnabled(bool on);
  /// Whether this object's components hear OnTriggerStay (Enter and Exit
  /// always come). Off for a circle whose listeners want Stay only now and
  /// then: the step then has nothing to hand out for it.
  bool stayEvents() const { return stayEvents_; }
  void SetStayEvents(bool on);
  /// World radius: radius x largest absolute scale axis of the object.
  float WorldRadius() const;

  /// Enabled circles that the segment a-b crosses, nearest to `a` first.
  static std::vector<TriggerCircle*> SegmentQuery(Vec2 a, Vec2 b, uint32_t layerMask = ~0u);
  /// Enabled circles containing `p`, topmost (latest created) first.
  static std::vector<TriggerCircle*> PointQuery(Vec2 p, uint32_t layerMask = ~0u);
  /// First enabled circle along the ray, or nullptr.
  static TriggerCircle* RayCast(Vec2 origin, Vec2 dir, float maxDistance, uint32_t layerMask = ~0u);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct TriggerGlue;
  /// Tells the world where the circle is now (only what changed).
  void Sync();
  /// Sync for a circle that has its body.
  inline void Place();
  float radius_ = 0.5f;
  uint32_t layer_ = 0;
  bool colliderEnabled_ = true;
  bool stayEvents_ = true;
  uint32_t body_ = 0;
  TriggerGlue* glue_ = nullptr;  // the engine's trigger world; outlives every circle
  // What the world was last told, from its creation on (Sync sends only
  // changes).
  Vec2 syncedCenter_;
  float syncedScale_ = 0.0f;
  bool syncedEnabled_ = false;
};

}  // namespace cancha
