/*
 * Runs a widget tree: updates it, draws it, and routes pointer and key input to it. Updating,
 * drawing, picking and the joystick axes all start from the same walk over active widgets, so a
 * hidden widget drops out of all of them together. A press is remembered from down to up and ends
 * as a click, a drag owned by the widget, or a scroll. Handlers may destroy widgets at almost any
 * point, so widgets kept across calls are held as WidgetRef and checked again before use.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

// One widget as the tree walk found it; clip has a meaning only when clipped is true.
struct Visit {
  Widget* w;
  Rect clip;  // design pixels
  bool clipped;
};

// Active, live widgets in tree order with the clip of their scroll views.
void Collect(Widget& w, Rect clip, bool clipped, std::vector<Visit>& out) {
  // Returning before the children leaves out the whole subtree of an inactive or destroyed widget.
  if (!w.activeSelf() || w.isDestroyed()) return;
  out.push_back({&w, clip, clipped});
  // The scroll view itself was added with the outer clip; only its children are cut to its
  // rectangle. Nested views intersect, so an inner view never shows more than the outer one.
  if (dynamic_cast<ScrollView*>(&w)) {
    Rect own = RectToDesign(w.WorldRect());
    clip = clipped ? clip.Intersect(own) : own;
    clipped = true;
  }
  for (const auto& c : w.children()) Collect(*c, clip, clipped, out);
}

bool Has(const std::vector<Key>& keys, Key k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

}  // namespace

UiSystem::UiSystem() : root_(std::make_unique<Widget>("root")) {
  root_->system_ = this;
  root_->size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
}

// Frees the widgets while all other members still exist. Left to the member order, the key and
// listener lists and the widget references would be gone before the tree.
UiSystem::~UiSystem() { root_.reset(); }

void UiSystem::Update(float scaledDt, float unscaledDt) {
  root_->PurgeDestroyed();
  std::vector<Visit> visits;
  Collect(*root_, {}, false, visits);
  std::vector<WidgetRef> order;
  order.reserve(visits.size());
  for (auto& v : visits) order.emplace_back(v.w);
  // Callbacks may hide, destroy or add widgets; each is checked again first.
  for (auto& ref : order) {
    Widget* w = ref.get();
    if (!w || !w->activeInHierarchy()) continue;
    // The size is read again on each pass because a behaviour may add others. The reference is
    // tested before w, which may have been destroyed by the call.
    for (size_t i = 0; i < w->behaviours_.size(); ++i) {
      w->behaviours_[i]->Update(scaledDt, unscaledDt);
      if (!ref.get() || !w->activeInHierarchy()) break;
    }
    if (ref.get() && w->activeInHierarchy()) w->Tick(scaledDt, unscaledDt);
  }
  // Runs after the widgets, so a tween started by a behaviour takes its first step in the same
  // frame.
  tweens_.Update(scaledDt, unscaledDt);
  // Cleared last, so a press that arrives between two updates is seen by the widgets of exactly
  // one.
  pressedThisFrame_ = false;
}

void UiSystem::Draw(Renderer& r) const {
  std::vector<Visit> visits;
  Collect(*root_, {}, false, visits);
  std::stable_sort(visits.begin(), visits.end(),
                   [](const Visit& a, const Visit& b) { return a.w->depth < b.w->depth; });
  bool clipOn = false;
  Rect current;
  for (const Visit& v : visits) {
    float a = v.w->EffectiveAlpha();
    if (a <= 0.0f) continue;
    // Sorting by depth can mix widgets of different scroll views, so the clip is compared for each
    // widget and set only when it changes.
    if (v.clipped && (!clipOn || !(current == v.clip))) {
      if (v.clip.Empty()) continue;
      r.SetClip(v.clip);
      current = v.clip;
      clipOn = true;
    } else if (!v.clipped && clipOn) {
      r.ClearClip();
      clipOn = false;
    }
    v.w->DrawSelf(r, RectToDesign(v.w->WorldRect()), a);
  }
  if (clipOn) r.ClearClip();
}

Widget* UiSystem::PickAt(Vec2 ui, const Widget* exclude) const {
  std::vector<Visit> visits;
  Collect(*root_, {}, false, visits);
  Widget* best = nullptr;
  Vec2 d = ToDesign(ui);
  for (const Visit& v : visits) {
    Widget* w = v.w;
    if (!w->inputEnabled) continue;
    if (exclude && (w == exclude || w->IsDescendantOf(*exclude))) continue;
    if (v.clipped && !v.clip.Contains(d)) continue;
    Rect r = w->WorldRect();
    // Half-open edges: of two widgets that meet at x = 10, only the right one contains 10.
    if (!(ui.x >= r.x && ui.x < r.x + r.w && ui.y >= r.y && ui.y < r.y + r.h)) continue;
    // ">=": at equal depth the later widget in tree order is the one on top.
    if (!best || w->depth >= best->depth) best = w;
  }
  return best;
}

void UiSystem::PointerDown(Vec2 design) {
  Vec2 p = FromDesign(design);
  if (pointerDown_) PointerUp(design);  // a lost release must not wedge the press
  pointer_ = p;
  pressStart_ = p;
  pointerDown_ = true;
  pressedThisFrame_ = true;
  dragging_ = false;
  scrolling_.reset();
  Widget* target = PickAt(p);
  // Stored before the handler runs, so the handler already sees itself as the pressed widget.
  pressed_ = target;
  // A press anywhere else, empty space included, ends typing. This comes before the handler so
  // that focus taken there is kept.
  if (focus_.get() && target != focus_.get()) focus_.reset();
  if (target) target->OnPointerDown(p);
}

void UiSystem::PointerMove(Vec2 design) {
  Vec2 p = FromDesign(design);
  Vec2 delta = p - pointer_;
  pointer_ = p;
  if (!pointerDown_) return;
  if (auto* sv = scrolling_.as<ScrollView>()) {
    sv->ScrollBy(delta);
    return;
  }
  Widget* w = pressed_.get();
  if (!w) return;
  if (dragging_) {
    w->OnDrag(p, delta);
    return;
  }
  // With the default threshold of 6, an offset of (3, 4) is 5 away and stays a press, while (6, 8)
  // is 10 away and goes on.
  if (!w->DragsImmediately() && Vec2::Distance(p, pressStart_) <= dragThreshold) return;
  if (w->OnDragStart(p)) {
    dragging_ = true;
    // The first drag step carries the whole offset since the press, so the distance spent inside
    // the threshold is not lost.
    if (pressed_.get()) w->OnDrag(p, p - pressStart_);
    return;
  }
  if (!w->dragScroll) return;
  ScrollView* sv = dynamic_cast<ScrollView*>(w);
  if (!sv) sv = w->FindAncestor<ScrollView>();
  // With no scroll view to take over, the press stays as it is: the next move asks OnDragStart
  // again, and a release over the widget still counts.
  if (!sv) return;
  if (sv != w) w->OnPressCancelled();
  scrolling_ = sv;
  // Without a pressed widget, PointerUp returns early and no click follows the scroll.
  pressed_.reset();
  sv->ScrollBy(p - pressStart_);
}

void UiSystem::PointerUp(Vec2 design) {
  Vec2 p = FromDesign(design);
  pointer_ = p;
  if (!pointerDown_) return;
  // All press state is cleared before the handlers run, so a press they start themselves is not
  // wiped afterwards.
  pointerDown_ = false;
  scrolling_.reset();
  Widget* w = pressed_.get();
  pressed_.reset();
  bool wasDragging = dragging_;
  dragging_ = false;
  if (!w) return;
  WidgetRef keep(w);
  if (wasDragging) w->OnDragEnd(p);
  // OnDragEnd may have destroyed the widget.
  if (!keep.get()) return;
  w->OnPointerUp(p, PickAt(p) == w);
}

void UiSystem::Handle(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::PointerDown: PointerDown(e.position); break;
    case InputEvent::Type::PointerMove: PointerMove(e.position); break;
    case InputEvent::Type::PointerUp: PointerUp(e.position); break;
    case InputEvent::Type::KeyDown:
      // Held keys repeat only for deleting text; the back key fires once.
      if (e.repeat) {
        if (e.key == Key::Backspace) KeyDown(e.key);
        break;
      }
      KeyDown(e.key);
      break;
    case InputEvent::Type::KeyUp: KeyUp(e.key); break;
    case InputEvent::Type::Text: TypeText(e.text); break;
    default: break;
  }
}

void UiSystem::KeyDown(Key k) {
  if (!Has(keysDown_, k)) keysDown_.push_back(k);
  // A focused input swallows every key, Back included, so no back listener runs while typing. The
  // key is still recorded as held.
  if (auto* input = focus_.as<TextInput>()) {
    if (k == Key::Backspace) input->Backspace();
    if (k == Key::Enter) input->Submit();
    // While typing a name, letters are text, not joystick directions.
    return;
  }
  if (k == Key::Back) {
    auto listeners = backListeners_;  // a listener may remove itself
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
      if (it->second && it->second()) break;
    }
  }
}

void UiSystem::KeyUp(Key k) { std::erase(keysDown_, k); }

bool UiSystem::IsKeyDown(Key k) const { return Has(keysDown_, k); }

int UiSystem::AddBackListener(std::function<bool()> fn) {
  int id = nextBackId_++;
  backListeners_.emplace_back(id, std::move(fn));
  return id;
}

void UiSystem::RemoveBackListener(int id) {
  std::erase_if(backListeners_, [id](const auto& p) { return p.first == id; });
}

void UiSystem::TypeText(std::string_view utf8) {
  if (auto* input = focus_.as<TextInput>()) input->Type(utf8);
}

// Opposite keys cancel out, and a focused text input mutes the keys but not the joystick. Both
// sources add up before the clamp: a right key with the joystick at 0.5 makes 1.5 and reads 1.
float UiSystem::GetAxis(std::string_view axis) const {
  float v = 0;
  bool typing = focus_.get() != nullptr;
  auto key = [&](Key k) { return !typing && Has(keysDown_, k); };
  if (axis == "Horizontal") {
    v = (key(Key::Right) || key(Key::D) ? 1.0f : 0.0f) - (key(Key::Left) || key(Key::A) ? 1.0f : 0.0f);
  } else if (axis == "Vertical") {
    v = (key(Key::Up) || key(Key::W) ? 1.0f : 0.0f) - (key(Key::Down) || key(Key::S) ? 1.0f : 0.0f);
  } else {
    return 0.0f;
  }
  std::vector<Visit> visits;
  Collect(const_cast<Widget&>(*root_), {}, false, visits);
  for (const Visit& vis : visits) {
    if (auto* j = dynamic_cast<Joystick*>(vis.w); j && j->held()) {
      v += axis == "Horizontal" ? j->value().x : j->value().y;
    }
  }
  return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace cancha::ui
