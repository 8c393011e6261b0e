#pragma once
// UiSystem: a widget tree with its clock-free update, pointer routing, keys,
// joystick axes, tweens and drawing. One per canvas (a screen or a scene).
//
// Pointer routing: a press goes to the topmost active, input-enabled widget
// under the pointer, by depth; among equal depths the later one in tree order
// (drawn last) wins. That widget gets the move, drag and release of the same
// press even when the pointer leaves it; a click counts only when the release
// is still over it. Moving more than `dragThreshold` design pixels turns the
// press into a drag: the widget may own it (drag-and-drop, joystick),
// otherwise the nearest scroll view above it scrolls and the press is
// cancelled (no click).
//
// Time: the system never reads a clock. Update(scaledDt, unscaledDt) is
// driven by the engine's frame (UiCanvas) or directly by tests.
//
// Not for: multi-touch. The game reads one pointer.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/render/input_event.h"
#include "platform/render/renderer.h"
#include "platform/ui/tween.h"
#include "platform/ui/widget.h"

namespace cancha::ui {

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The root: covers the design canvas, centred at the origin.
  Widget& root() { return *root_; }
  const Widget& root() const { return *root_; }
  TweenRunner& tweens() { return tweens_; }

  /// One frame: removes destroyed widgets, runs behaviours and per-kind work
  /// of active widgets in tree order, then advances tweens.
  void Update(float scaledDt, float unscaledDt);
  /// Draws the active tree by depth (ties in tree order), with scroll clips.
  /// Does not begin or end the renderer's frame.
  void Draw(Renderer& r) const;

  // ---- pointer, in design pixels (top-left origin)
  void PointerDown(Vec2 design);
  void PointerMove(Vec2 design);
  void PointerUp(Vec2 design);
  /// Any event from the window backend.
  void Handle(const InputEvent& e);
  /// The widget a press at `ui` (UI space) would reach; `exclude` and its
  /// descendants are skipped (the dragged item looking for its drop target).
  Widget* PickAt(Vec2 ui, const Widget* exclude = nullptr) const;
  /// True in the frame in which a press began (until the end of Update).
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerDown() const { return pointerDown_; }
  Vec2 pointerPosition() const { return pointer_; }  ///< UI space
  Widget* pressedWidget() const { return pressed_.get(); }
  float dragThreshold = 6.0f;

  // ---- keys
  void KeyDown(Key k);
  void KeyUp(Key k);
  bool IsKeyDown(Key k) const;
  /// The back key (Escape, device back). Listeners run newest first; the
  /// first that returns true consumes it.
  int AddBackListener(std::function<bool()> fn);
  void RemoveBackListener(int id);
  /// Typed text for the focused text input.
  void TypeText(std::string_view utf8);
  /// The text input that has the keyboard; nullptr when none.
  Widget* focusedInput() const { return focus_.get(); }
  void SetFocus(Widget* input) { focus_ = input; }
  /// True while a text input has the keyboard (the window starts SDL text input).
  bool wantsTextInput() const { return focus_.get() != nullptr; }

  // ---- axes
  /// "Horizontal" or "Vertical" in [-1, 1]: arrow keys and WASD, plus the
  /// on-screen joystick while it is active. Unknown names read 0.
  float GetAxis(std::string_view axis) const;

 private:
  TweenRunner tweens_;  // before root_: widgets cancel their tweens as they go
  std::unique_ptr<Widget> root_;
  WidgetRef pressed_;
  WidgetRef focus_;
  bool pointerDown_ = false;
  bool pressedThisFrame_ = false;
  bool dragging_ = false;     // the pressed widget owns a drag
  WidgetRef scrolling_;       // a scroll view took over the press
  Vec2 pressStart_;
  Vec2 pointer_;
  std::vector<Key> keysDown_;
  std::vector<std::pair<int, std::function<bool()>>> backListeners_;
  int nextBackId_ = 1;
};

}  // namespace cancha::ui
