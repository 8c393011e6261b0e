#pragma once
// Widget: one node of the retained UI tree that every screen is built from.
//
// A widget has a name and tags (tests and tools find parts by them; a
// screen keeps typed pointers to its parts from when it built them), a parent
// and owned children, a local transform (position, scale, rotation) relative
// to its parent, a size and pivot that make its rectangle, an active flag, an
// input-enabled flag (its "collider"), a depth for draw order and pointer
// picking, and a colour and alpha that multiply down the tree.
//
// Space: design pixels with the origin at the centre of the 1280 x 720 canvas
// and y pointing up, as screens lay themselves out; ToDesign/FromDesign
// convert to the renderer's top-left, y-down pixels.
//
// Lifetime: children are owned. Destroy() is deferred to the next Update of
// the UI system so a click handler can remove the very row it was called
// from. WidgetRef is a non-owning handle that turns null once its widget is
// gone, for anything that must remember a widget across frames.
//
// Not for: layout engines or styling. Screens position their parts; grids and
// tables only stack their active children.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/vec2.h"
#include "platform/render/renderer.h"
#include "platform/ui/tween.h"

namespace cancha::ui {

class UiSystem;
class Widget;

/// Design-space conversions (UI space: centre origin, y up).
Vec2 ToDesign(Vec2 ui);
Vec2 FromDesign(Vec2 design);
/// A UI-space rectangle given by its bottom-left corner to a design Rect.
Rect RectToDesign(const Rect& uiRectBottomLeft);

/// Behaviour attached to a widget: activation callbacks and a per-frame
/// update, for things such as popups that are more than one widget kind.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Widget& widget() const { return *widget_; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Update(float /*scaledDt*/, float /*unscaledDt*/) {}

 private:
  friend class Widget;
  Widget* widget_ = nullptr;
};

/// World transform of a widget.
struct WorldTransform {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;  ///< degrees, counter-clockwise
  /// A local point of the widget in UI space.
  Vec2 Apply(Vec2 local) const;
  Vec2 Inverse(Vec2 world) const;
};

class Widget {
 public:
  explicit Widget(std::string name = {});
  virtual ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  // ---- identity
  std::string name;
  std::vector<std::string> tags;
  bool HasTag(std::string_view tag) const;

  // ---- transform and rectangle
  Vec2 localPosition;
  Vec2 localScale{1, 1};
  float localRotation = 0;  ///< degrees, counter-clockwise
  Vec2 size;                ///< width, height in local units
  Vec2 pivot{0.5f, 0.5f};   ///< 0,0 bottom-left .. 1,1 top-right

  WorldTransform World() const;
  Vec2 WorldPosition() const { return World().position; }
  /// Moves the widget so its origin is at `world` (UI space).
  void SetWorldPosition(Vec2 world);
  /// Bounding rectangle in UI space (bottom-left corner, rotation ignored).
  Rect WorldRect() const;
  /// The widget's centre in UI space.
  Vec2 WorldCenter() const;
  /// Offset added to the children's positions (scroll views move content with it).
  virtual Vec2 ChildOffset() const { return {}; }

  // ---- state
  int depth = 0;
  Color color = Color::White();
  float alpha = 1.0f;
  bool inputEnabled = false;  ///< takes part in pointer picking
  bool dropTarget = false;    ///< drag-and-drop items may land on it
  /// Drags that start on this widget (and are not its own) scroll the nearest
  /// scroll view above it.
  bool dragScroll = true;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activation tells the behaviours of the subtree (OnEnable / OnDisable).
  void SetActive(bool active);
  /// Colour alpha times every alpha up the tree.
  float EffectiveAlpha() const;
  /// Deferred removal: inactive at once, gone at the next UiSystem::Update.
  void Destroy();
  bool isDestroyed() const { return destroyPending_; }

  // ---- tree
  Widget* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  /// Child by index; nullptr when out of range.
  Widget* Child(size_t index) const;
  const std::vector<std::unique_ptr<Widget>>& children() const { return children_; }
  int IndexInParent() const;

  /// Creates a child of kind T (constructed from `args`) and returns it.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    static_assert(std::is_base_of_v<Widget, T>, "children are widgets");
    auto w = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *w;
    AddChild(std::move(w));
    return ref;
  }
  Widget& AddChild(std::unique_ptr<Widget> child);
  /// Moves this widget under `newParent` (appended last). With
  /// `keepWorldPosition` its world position stays where it is.
  void SetParent(Widget& newParent, bool keepWorldPosition = false);
  /// Destroys every child (deferred, as Destroy()).
  void DestroyChildren();
  /// Moves this widget to `index` among its siblings (draw and pick order).
  void SetSiblingIndex(size_t index);

  // ---- finding (inactive widgets included, destroyed ones skipped)
  /// Depth-first by name, this widget excluded.
  Widget* Find(std::string_view name) const;
  /// "a/b/c": child a, its child b, its child c (each a direct child).
  Widget* FindPath(std::string_view path) const;
  /// Path when the text holds '/', otherwise by name.
  Widget* FindAny(std::string_view nameOrPath) const;
  /// Every widget of the subtree carrying `tag`, in tree order.
  std::vector<Widget*> FindAllWithTag(std::string_view tag) const;
  Widget* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindAs(std::string_view nameOrPath) const {
    return dynamic_cast<T*>(FindAny(nameOrPath));
  }
  /// First ancestor (this one excluded) of kind T.
  template <class T>
  T* FindAncestor() const {
    for (Widget* p = parent_; p; p = p->parent_)
      if (auto* t = dynamic_cast<T*>(p)) return t;
    return nullptr;
  }
  bool IsDescendantOf(const Widget& other) const;
  /// The UI system of the tree this widget is in; nullptr when detached.
  UiSystem* system() const;

  // ---- behaviours
  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    AttachBehaviour(std::move(b));
    return ref;
  }
  template <class T>
  T* GetBehaviour() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // ---- tweens (run by the tree's UiSystem; a detached widget jumps to the end)
  uint64_t TweenMove(Vec2 localTarget, float duration, TweenOptions opts);
  uint64_t TweenMoveWorld(Vec2 worldTarget, float duration, TweenOptions opts);
  uint64_t TweenScale(Vec2 target, float duration, TweenOptions opts);
  uint64_t TweenRotate(float degrees, float duration, TweenOptions opts);
  uint64_t TweenAlpha(float target, float duration, TweenOptions opts);
  /// A looping pulse: scale to `peak` and back every `period` seconds.
  uint64_t Pulse(Vec2 peak, float period, bool unscaledTime = true);
  /// Stops this widget's tweens (all, or the move/scale/rotate/alpha one).
  void CancelTweens(bool jumpToEnd = false);
  bool IsTweening() const;

  // ---- drawing and input, for the UiSystem
  /// Draws this widget only (not its children). `alpha` is EffectiveAlpha().
  virtual void DrawSelf(Renderer& /*r*/, const Rect& /*designRect*/, float /*alpha*/) {}
  /// Pointer hooks; positions in UI space. Only inputEnabled widgets get them.
  virtual void OnPointerDown(Vec2 /*p*/) {}
  virtual void OnPointerUp(Vec2 /*p*/, bool /*stillOver*/) {}
  /// A press that started here turned into a drag; return true to own it
  /// (drag-and-drop items, joysticks); false lets a scroll view take it.
  virtual bool OnDragStart(Vec2 /*p*/) { return false; }
  virtual void OnDrag(Vec2 /*p*/, Vec2 /*delta*/) {}
  /// True: every move of the press is a drag, with no threshold (joystick).
  virtual bool DragsImmediately() const { return false; }
  virtual void OnDragEnd(Vec2 /*p*/) {}
  /// The press was taken over by a scroll view or cancelled.
  virtual void OnPressCancelled() {}
  /// Per-frame work of the kind (grids re-laying, springs). Active widgets only.
  virtual void Tick(float /*scaledDt*/, float /*unscaledDt*/) {}

  /// Liveness token behind WidgetRef.
  const std::shared_ptr<char>& lifeToken() const { return life_; }

 private:
  friend class UiSystem;
  void AttachBehaviour(std::unique_ptr<Behaviour> b);
  void DeliverActivation(bool nowActive);
  void PurgeDestroyed();

  std::vector<std::unique_ptr<Widget>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Widget* parent_ = nullptr;
  UiSystem* system_ = nullptr;  // set on the root only
  bool active_ = true;
  bool destroyPending_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

/// A widget handle that does not keep it alive and reads null once it is gone.
class WidgetRef {
 public:
  WidgetRef() = default;
  WidgetRef(Widget* w) : w_(w), life_(w ? w->lifeToken() : nullptr) {}  // NOLINT: implicit on purpose
  Widget* get() const { return life_.expired() ? nullptr : w_; }
  template <class T>
  T* as() const { return dynamic_cast<T*>(get()); }
  explicit operator bool() const { return get() != nullptr; }
  Widget* operator->() const { return get(); }
  void reset() { *this = WidgetRef(); }

 private:
  Widget* w_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace cancha::ui
