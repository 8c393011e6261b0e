/*
 * Keeps a tree of widgets in which each parent owns its children, and answers questions about it
 * by walking parent links instead of caching results. World transforms, activity, alpha and the
 * UiSystem are worked out on demand, so a moved or re-parented widget needs no update pass. Calls
 * that may change whether a subtree is active compare that state before and after, and pass a
 * difference on to the behaviours. Destroy only marks a widget; PurgeDestroyed frees the marked
 * ones later. Tweens are handed to the UiSystem as closures over the widget, so the destructor has
 * to cancel them.
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/ui/ui_system.h"

namespace cancha::ui {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

// Turns counter-clockwise where y points up: (1, 0) by 90 degrees becomes (0, 1), give or take
// rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Tween channels: one tween per property of a widget at a time.
enum Channel { kMove = 0, kScale = 1, kRotate = 2, kAlpha = 3 };

}  // namespace

Vec2 ToDesign(Vec2 ui) { return {ui.x + kDesignWidth * 0.5f, kDesignHeight * 0.5f - ui.y}; }
Vec2 FromDesign(Vec2 d) { return {d.x - kDesignWidth * 0.5f, kDesignHeight * 0.5f - d.y}; }
// In y-up space the top edge is at y + h. On the 1280 x 720 canvas {-100, -50, 200, 100} has its
// top-left corner at (-100, 50), which maps to (540, 310).
Rect RectToDesign(const Rect& r) {
  Vec2 tl = ToDesign(Vec2{r.x, r.y + r.h});
  return {tl.x, tl.y, r.w, r.h};
}

Vec2 WorldTransform::Apply(Vec2 local) const {
  return position + Rotate({local.x * scale.x, local.y * scale.y}, rotation);
}
// Undoes Apply in reverse order: translation, rotation, then scale. An axis scaled to zero cannot
// be undone and yields 0 instead of a division by zero.
Vec2 WorldTransform::Inverse(Vec2 world) const {
  Vec2 v = Rotate(world - position, -rotation);
  return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
}

Widget::Widget(std::string n) : name(std::move(n)) {}

Widget::~Widget() {
  // Children go first, while this widget is still whole: their destructors
  // walk up to the system to cancel their tweens.
  children_.clear();
  // The tween closures capture a raw `this`, so none may outlive the widget. A detached tree has
  // no system and nothing to cancel.
  if (UiSystem* s = system()) {
    s->tweens().Cancel(this);
  }
}

bool Widget::HasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

WorldTransform Widget::World() const {
  if (!parent_) return {localPosition, localScale, localRotation};
  WorldTransform p = parent_->World();
  WorldTransform w;
  // ChildOffset is in the parent's local units, so it is added before the parent's scale and
  // rotation apply. SetWorldPosition subtracts it at the matching point.
  w.position = p.Apply(localPosition + parent_->ChildOffset());
  w.scale = {p.scale.x * localScale.x, p.scale.y * localScale.y};
  w.rotation = p.rotation + localRotation;
  return w;
}

void Widget::SetWorldPosition(Vec2 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  localPosition = parent_->World().Inverse(world) - parent_->ChildOffset();
}

Rect Widget::WorldRect() const {
  WorldTransform w = World();
  // fabs keeps the width and height positive when a negative scale mirrors the widget.
  float sw = size.x * std::fabs(w.scale.x), sh = size.y * std::fabs(w.scale.y);
  return {w.position.x - pivot.x * sw, w.position.y - pivot.y * sh, sw, sh};
}

Vec2 Widget::WorldCenter() const {
  Rect r = WorldRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool Widget::activeInHierarchy() const {
  for (const Widget* w = this; w; w = w->parent_)
    if (!w->active_) return false;
  return true;
}

// Under an inactive ancestor this changes the flag alone; behaviours are told only when the
// effective state flips.
void Widget::SetActive(bool active) {
  if (active_ == active) return;
  bool was = activeInHierarchy();
  active_ = active;
  bool now = activeInHierarchy();
  if (was != now) DeliverActivation(now);
}

void Widget::DeliverActivation(bool nowActive) {
  for (auto& b : behaviours_) {
    nowActive ? b->OnEnable() : b->OnDisable();
  }
  // Index loop: an OnEnable may add children.
  for (size_t i = 0; i < children_.size(); ++i) {
    // A child switched off by its own flag was inactive before and stays so, hence its subtree is
    // told nothing.
    if (children_[i]->active_) children_[i]->DeliverActivation(nowActive);
  }
}

// The colour alpha counts for this widget only, while `alpha` is taken from every level: colour
// alpha 0.5 and own alpha 1 under a parent with alpha 0.5 give 0.25.
float Widget::EffectiveAlpha() const {
  float a = color.a;
  for (const Widget* w = this; w; w = w->parent_) a *= w->alpha;
  return a;
}

void Widget::Destroy() {
  if (destroyPending_) return;
  // Deactivated while still linked into the tree, so OnDisable can reach the parent and the
  // system.
  SetActive(false);
  destroyPending_ = true;
  if (UiSystem* s = system()) s->tweens().Cancel(this);
}

Widget* Widget::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Widget::IndexInParent() const {
  if (!parent_) return -1;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return -1;
}

Widget& Widget::AddChild(std::unique_ptr<Widget> child) {
  assert(child && !child->parent_);
  // A parentless child is active by its own flag alone. Placed under an inactive parent it goes
  // from active to inactive, and its behaviours get OnDisable.
  bool was = child->activeInHierarchy();
  child->parent_ = this;
  Widget& ref = *child;
  children_.push_back(std::move(child));
  bool now = ref.activeInHierarchy();
  if (was != now) ref.DeliverActivation(now);
  return ref;
}

void Widget::SetParent(Widget& newParent, bool keepWorldPosition) {
  assert(parent_ && "the root cannot be re-parented");
  assert(&newParent != this && !newParent.IsDescendantOf(*this));
  // Asking for the current parent changes nothing, not even the order among siblings.
  if (!parent_ || &newParent == parent_) return;
  Vec2 world = WorldPosition();
  bool was = activeInHierarchy();
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this widget.
  std::unique_ptr<Widget> self = std::move(*it);
  sib.erase(it);
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  // Needs parent_ to point at the new parent already, because the conversion goes through it. Only
  // the position is kept; scale and rotation on screen follow the new parent.
  if (keepWorldPosition) SetWorldPosition(world);
  bool now = activeInHierarchy();
  if (was != now) DeliverActivation(now);
}

void Widget::DestroyChildren() {
  for (auto& c : children_) c->Destroy();
}

void Widget::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = IndexInParent();
  std::unique_ptr<Widget> self = std::move(sib[static_cast<size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  // The index applies after the removal: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
  // Anything too large means last.
  index = std::min(index, sib.size());
  sib.insert(sib.begin() + static_cast<long>(index), std::move(self));
}

// All direct children are tried before any subtree, so a direct child wins over a deeper match
// that comes earlier in the tree.
Widget* Widget::Find(std::string_view n) const {
  for (const auto& c : children_) {
    if (c->destroyPending_) continue;
    if (c->name == n) return c.get();
  }
  for (const auto& c : children_) {
    if (c->destroyPending_) continue;
    if (Widget* w = c->Find(n)) return w;
  }
  return nullptr;
}

Widget* Widget::FindPath(std::string_view path) const {
  const Widget* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;  // tolerate "a//b" and a leading '/'
    const Widget* next = nullptr;
    // Takes the first child of that name and never backtracks: with two children "a", "a/b" fails
    // if only the second one holds a "b".
    for (const auto& c : cur->children_) {
      if (!c->destroyPending_ && c->name == part) {
        next = c.get();
        break;
      }
    }
    cur = next;
  }
  // A path without any parts, such as "" or "/", leaves cur at this widget and counts as not
  // found.
  return cur == this ? nullptr : const_cast<Widget*>(cur);
}

Widget* Widget::FindAny(std::string_view s) const {
  return s.find('/') != std::string_view::npos ? FindPath(s) : Find(s);
}

std::vector<Widget*> Widget::FindAllWithTag(std::string_view tag) const {
  std::vector<Widget*> out;
  for (const auto& c : children_) {
    if (c->destroyPending_) continue;
    if (c->HasTag(tag)) out.push_back(c.get());
    auto sub = c->FindAllWithTag(tag);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

Widget* Widget::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

bool Widget::IsDescendantOf(const Widget& other) const {
  for (const Widget* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

// Only the root stores the pointer, so moving a subtree within the tree needs no update here.
UiSystem* Widget::system() const {
  const Widget* w = this;
  while (w->parent_) w = w->parent_;
  return w->system_;
}

void Widget::AttachBehaviour(std::unique_ptr<Behaviour> b) {
  b->widget_ = this;
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  // widget_ is set by now, so OnEnable may use widget(). On an inactive widget the call waits for
  // DeliverActivation.
  if (activeInHierarchy()) ref.OnEnable();
}

void Widget::PurgeDestroyed() {
  // Marked children go first, taking their subtrees along, so the recursion visits survivors only.
  std::erase_if(children_, [](const auto& c) { return c->destroyPending_; });
  for (auto& c : children_) c->PurgeDestroyed();
}

// ---- tweens

namespace {
// `begin` records the start value that `apply` reads, so it must run first. Returns 0 when the
// tween was finished on the spot.
uint64_t StartTween(Widget& w, int channel, float duration, TweenOptions opts,
                    std::function<void()> begin, std::function<void(float)> apply) {
  UiSystem* s = w.system();
  if (!s) {
    // Nothing drives a detached tree; land on the target now rather than never.
    begin();
    apply(1.0f);
    if (opts.onComplete) opts.onComplete();
    return 0;
  }
  return s->tweens().Add(&w, channel, duration, std::move(opts), std::move(begin), std::move(apply));
}
}  // namespace

uint64_t Widget::TweenMove(Vec2 target, float duration, TweenOptions opts) {
  // The two closures share the start value through this cell. It is filled in `begin`, not here,
  // so the tween starts from where the widget is at that moment; at t >= 1 the target is assigned
  // exactly, free of rounding.
  auto from = std::make_shared<Vec2>();
  return StartTween(*this, kMove, duration, std::move(opts), [this, from] { *from = localPosition; },
                    [this, from, target](float t) {
                      localPosition = t >= 1.0f ? target : Vec2::Lerp(*from, target, t);
                    });
}

uint64_t Widget::TweenMoveWorld(Vec2 target, float duration, TweenOptions opts) {
  // Interpolated in world space and written back through the parent, so the
  // path stays straight on screen even if the widget changes parent meanwhile.
  auto from = std::make_shared<Vec2>();
  // Shares the channel of TweenMove because both write localPosition.
  return StartTween(*this, kMove, duration, std::move(opts), [this, from] { *from = WorldPosition(); },
                    [this, from, target](float t) {
                      SetWorldPosition(t >= 1.0f ? target : Vec2::Lerp(*from, target, t));
                    });
}

uint64_t Widget::TweenScale(Vec2 target, float duration, TweenOptions opts) {
  auto from = std::make_shared<Vec2>();
  return StartTween(*this, kScale, duration, std::move(opts), [this, from] { *from = localScale; },
                    [this, from, target](float t) {
                      localScale = t >= 1.0f ? target : Vec2::Lerp(*from, target, t);
                    });
}

uint64_t Widget::TweenRotate(float degrees, float duration, TweenOptions opts) {
  auto from = std::make_shared<float>();
  return StartTween(*this, kRotate, duration, std::move(opts), [this, from] { *from = localRotation; },
                    [this, from, degrees](float t) {
                      // Plain interpolation, not the shortest way round: from 350 to 10 degrees
                      // passes 180 at the halfway point.
                      localRotation = t >= 1.0f ? degrees : *from + (degrees - *from) * t;
                    });
}

uint64_t Widget::TweenAlpha(float target, float duration, TweenOptions opts) {
  auto from = std::make_shared<float>();
  return StartTween(*this, kAlpha, duration, std::move(opts), [this, from] { *from = alpha; },
                    [this, from, target](float t) {
                      // Changes `alpha` rather than the colour, so the children fade along through
                      // EffectiveAlpha.
                      alpha = t >= 1.0f ? target : *from + (target - *from) * t;
                    });
}

uint64_t Widget::Pulse(Vec2 peak, float period, bool unscaledTime) {
  TweenOptions o;
  o.ease = Ease::InOutSine;
  o.loop = LoopMode::PingPong;
  o.unscaledTime = unscaledTime;
  // One leg is half the period, as PingPong plays there and back: a period of 1 second gives 0.5
  // each way.
  return TweenScale(peak, period * 0.5f, std::move(o));
}

void Widget::CancelTweens(bool jumpToEnd) {
  if (UiSystem* s = system()) s->tweens().Cancel(this, -1, jumpToEnd);
}

bool Widget::IsTweening() const {
  UiSystem* s = system();
  return s && s->tweens().IsTweening(this);
}

}  // namespace cancha::ui
