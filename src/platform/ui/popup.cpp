/*
 * Animates window widgets in and out by stepping their scale on the UI system's tweens, and
 * announces each finished close through one process-wide handler list. A notification window
 * registers in that list when enabled, opens its popup, and turns an outside press into a close.
 * The tween's end then raises the event, whose handlers deactivate the windows, and disabling or
 * destroying a window takes its handler out again.
 */
#include "platform/ui/popup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/ui_system.h"

namespace cancha::ui {
namespace {

struct CloseHandlers {
  std::vector<std::pair<int, std::function<void()>>> list;
  // Ids start at 1, so NotificationWindow can use 0 for "not registered".
  int nextId = 1;
};
CloseHandlers& Handlers() {
  static CloseHandlers h;
  return h;
}

// The scale effect is its own tween channel, separate from TweenScale's, so
// a pulse on a popup's content does not cancel the popup's effect.
constexpr int kPopupScaleChannel = 10;

}  // namespace

int Popup::AddOnClosePopup(std::function<void()> fn) {
  int id = Handlers().nextId++;
  Handlers().list.emplace_back(id, std::move(fn));
  return id;
}

void Popup::RemoveOnClosePopup(int id) {
  std::erase_if(Handlers().list, [id](const auto& p) { return p.first == id; });
}

void Popup::RaiseOnClosePopup() {
  // A handler may hide a window, which unregisters handlers as we go: walk a
  // copy and skip any that left meanwhile.
  auto copy = Handlers().list;
  // The copy also keeps a running function alive when it removes itself; handlers added meanwhile
  // wait for the next raise.
  for (auto& [id, fn] : copy) {
    bool still = std::any_of(Handlers().list.begin(), Handlers().list.end(),
                             [id](const auto& p) { return p.first == id; });
    if (still && fn) fn();
  }
}

size_t Popup::OnClosePopupCount() { return Handlers().list.size(); }

void Popup::Open() {
  if (inAction) return;
  Widget& w = widget();
  // Taken once, because Close leaves the widget's scale at 0.
  if (initialScale.x == 0 && initialScale.y == 0) initialScale = w.localScale;
  // Set before Scale, which may finish at once and clear it.
  inAction = true;
  w.localScale = {0, 0};
  TransformPopupExtension::Scale(w, initialScale, effectSpeed, [this] { inAction = false; });
}

void Popup::Close() {
  if (inAction) return;
  Widget& w = widget();
  inAction = true;
  w.localScale = initialScale;
  TransformPopupExtension::Scale(w, {0, 0}, effectSpeed, [this] {
    // Cleared first, so a handler can already open this popup again.
    inAction = false;
    RaiseOnClosePopup();
  });
}

TweenId TransformPopupExtension::Scale(Widget& t, Vec2 target, float duration, std::function<void()> onDone) {
  Vec2 diff = target - t.localScale;
  float length = diff.Length();
  Vec2 dir = length > 1e-5f ? diff / length : Vec2{};
  auto elapsed = std::make_shared<float>(0.0f);
  Widget* w = &t;
  auto finish = [w, target, onDone = std::move(onDone)] {
    w->localScale = target;
    if (onDone) onDone();
  };
  UiSystem* s = t.system();
  // Here onDone runs before the caller gets its id, which is 0.
  if (!s || duration <= 0) {
    finish();
    return 0;
  }
  return s->tweens().AddStepper(
      w, kPopupScaleChannel,
      [w, dir, length, duration, elapsed](float, float udt) {
        if (*elapsed >= duration) return true;
        // From 0 to (1, 1) in 0.15 s, a 0.05 s frame adds about 0.333 to each axis.
        w->localScale = w->localScale + dir * (length * (udt / duration));
        *elapsed += udt;
        if (w->localScale.x <= 0 || w->localScale.y <= 0) return true;
        return *elapsed >= duration;
      },
      std::move(finish));
}

NotificationWindow::~NotificationWindow() {
  if (handlerId_ != 0) Popup::RemoveOnClosePopup(handlerId_);
}

void NotificationWindow::OnEnable() {
  // The press that opened the window must not also count as a tap outside it.
  UiSystem* s = widget().system();
  ignorePress_ = s && s->pointerPressedThisFrame();
  if (Popup* p = widget().GetBehaviour<Popup>()) {
    // An effect cut short could leave this set, and Open would then do nothing.
    p->inAction = false;
    if (handlerId_ == 0) handlerId_ = Popup::AddOnClosePopup([this] { Disable(); });
    p->Open();
  }
}

void NotificationWindow::OnDisable() {
  if (handlerId_ != 0) Popup::RemoveOnClosePopup(handlerId_);
  // Zero lets the next OnEnable register afresh.
  handlerId_ = 0;
}

void NotificationWindow::Update(float, float) {
  UiSystem* s = widget().system();
  if (!s) return;
  bool press = s->pointerPressedThisFrame() && !ignorePress_;
  ignorePress_ = false;
  if (!press) return;
  if (!inMatchScene) {
    const Widget& w = widget();
    Rect r = w.WorldRect();
    Vec2 p = s->pointerPosition();
    // Right and bottom edges are outside: with x 100 and width 50, 149 is inside and 150 is not.
    bool inside = w.inputEnabled && p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
    if (inside) return;
  }
  if (Popup* pop = widget().GetBehaviour<Popup>()) {
    pop->Close();
  } else {
    Disable();
  }
}

void NotificationWindow::Disable() {
  if (Popup* p = widget().GetBehaviour<Popup>()) p->inAction = false;
  Widget* target = window.get() ? window.get() : &widget();
  target->SetActive(false);
}

}  // namespace cancha::ui
