/*
 * Plays input into a UiSystem and reads the resulting widget state back. Gestures convert UI-space
 * points with ToDesign, because the pointer methods take design pixels, and run fixed frames
 * between the steps so that behaviours and tweens react. Right after the pointer goes down, the
 * named gestures compare the system's pressed widget with the intended one; that comparison is
 * their return value.
 */
#include "platform/ui/ui_driver.h"

#include <cmath>

#include "platform/ui/widgets.h"

namespace cancha::ui {

Widget* UiDriver::Find(std::string_view s) const { return ui_.root().FindAny(s); }

void UiDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    ui_.Update(dt_ * timeScale, dt_);
    if (onFrame) onFrame(dt_);
  }
}

void UiDriver::Advance(float seconds) {
  // Rounds up to whole frames: 0.11 s at 60 frames per second is 6.6, so 7 run. The small
  // subtraction keeps a float quotient just above a whole number from costing an extra frame.
  int n = static_cast<int>(std::ceil(seconds / dt_ - 1e-4f));
  Frames(n);
}

bool UiDriver::Press(std::string_view s) {
  Widget* w = Find(s);
  return w && Press(*w);
}

// The gesture is played to its end even when another widget takes the press, so a false result can
// still have changed the screen.
bool UiDriver::Press(Widget& w) {
  Vec2 c = w.WorldCenter();
  // The press handler may destroy w, so the reference is checked before w is used again.
  WidgetRef ref(&w);
  ui_.PointerDown(ToDesign(c));
  Widget* hit = ui_.pressedWidget();
  bool reached = hit && ref.get() && (hit == &w || hit->IsDescendantOf(w));
  Frames(1);
  ui_.PointerUp(ToDesign(c));
  Frames(1);
  return reached;
}

// Depth-first search with its own stack. Inactive branches are walked too, but their buttons fail
// the activeInHierarchy test.
Widget* UiDriver::FindButton(int value) const {
  std::vector<const Widget*> stack{&ui_.root()};
  while (!stack.empty()) {
    const Widget* w = stack.back();
    stack.pop_back();
    // Children pushed in reverse so the search runs in tree order.
    for (auto it = w->children().rbegin(); it != w->children().rend(); ++it) stack.push_back(it->get());
    auto* b = dynamic_cast<const Button*>(w);
    if (b && b->functionValue == value && b->activeInHierarchy() && !b->isDestroyed())
      return const_cast<Button*>(b);
  }
  return nullptr;
}

bool UiDriver::PressFunction(int value) {
  Widget* w = FindButton(value);
  return w && Press(*w);
}

bool UiDriver::Hold(std::string_view s, int frames) {
  Widget* w = Find(s);
  if (!w) return false;
  Vec2 c = w->WorldCenter();
  ui_.PointerDown(ToDesign(c));
  Widget* hit = ui_.pressedWidget();
  bool reached = hit && (hit == w || hit->IsDescendantOf(*w));
  Frames(frames);
  ui_.PointerUp(ToDesign(c));
  Frames(1);
  return reached;
}

bool UiDriver::Drag(std::string_view from, std::string_view onto, int steps) {
  Widget* b = Find(onto);
  if (!b) return false;
  // The centre is read before the press, so a drop target that moves during the drag is not
  // followed.
  return DragTo(from, b->WorldCenter(), steps);
}

bool UiDriver::DragTo(std::string_view from, Vec2 target, int steps) {
  Widget* a = Find(from);
  if (!a) return false;
  Vec2 start = a->WorldCenter();
  ui_.PointerDown(ToDesign(start));
  Widget* hit = ui_.pressedWidget();
  bool reached = hit && (hit == a || hit->IsDescendantOf(*a));
  Frames(1);
  // At least one move, so the pointer is at the target before the release. With 4 steps it visits
  // 0.25, 0.5, 0.75 and 1 of the way.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    ui_.PointerMove(ToDesign(Vec2::Lerp(start, target, static_cast<float>(i) / steps)));
    Frames(1);
  }
  ui_.PointerUp(ToDesign(target));
  Frames(1);
  return reached;
}

void UiDriver::TapAt(Vec2 p) {
  ui_.PointerDown(ToDesign(p));
  Frames(1);
  ui_.PointerUp(ToDesign(p));
  Frames(1);
}

void UiDriver::Back() {
  ui_.KeyDown(cancha::Key::Back);
  ui_.KeyUp(cancha::Key::Back);
  Frames(1);
}

// Unlike Back, runs no frame; the caller steps time when the effect needs it.
void UiDriver::PressKey(cancha::Key k) {
  ui_.KeyDown(k);
  ui_.KeyUp(k);
}

std::string UiDriver::Text(std::string_view s) const {
  // A null widget fails both casts, so a missing name reads as empty text.
  Widget* w = Find(s);
  if (auto* l = dynamic_cast<Label*>(w)) return l->text();
  if (auto* t = dynamic_cast<TextInput*>(w)) return t->text();
  return {};
}

bool UiDriver::Visible(std::string_view s) const {
  Widget* w = Find(s);
  return w && w->activeInHierarchy() && w->EffectiveAlpha() > 0.0f;
}

std::string UiDriver::SpriteName(std::string_view s) const {
  auto* sp = dynamic_cast<Sprite*>(Find(s));
  return sp ? sp->spriteName : std::string();
}

// 0 can mean an empty sprite, but also a missing widget or one that is not a Sprite.
float UiDriver::Fill(std::string_view s) const {
  auto* sp = dynamic_cast<Sprite*>(Find(s));
  return sp ? sp->fillAmount : 0.0f;
}

}  // namespace cancha::ui
