/*
 * Implements the concrete widget kinds: panels, text, images, buttons, layouts, scrolling,
 * dragging, text entry and a joystick. Those that draw do so from the design rectangle and alpha
 * they are handed; those that react to the pointer keep their press state in members between the
 * down, drag and up hooks. Layout containers only write their children's local positions, at once
 * through Reposition() or on the next tick when repositionNow is set. Labels and input
 * placeholders share one process-wide text lookup.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"
#include "platform/ui/ui_system.h"

namespace cancha::ui {
namespace {

// The shapes behind buttons and windows (art/names.txt maps them onto
// art/frames/, drawn in slices).
constexpr std::string_view kFrameAtlas = "ui";
constexpr std::string_view kButtonFrame = "button";
constexpr std::string_view kPanelFrame = "panel";


Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Replaces the alpha instead of multiplying it: the alpha handed to DrawSelf already contains the
// widget's own colour alpha, which would otherwise count twice.
Color WithAlphaTimes(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A function-local static is built on first use, so the lookup can be set or read during static
// initialisation too.
TextLookup& Lookup() {
  static TextLookup lookup;
  return lookup;
}

// Names compared with their runs of digits as numbers, so "people2" comes
// before "people10" (and "07" before "10" as before).
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && digit(a[ei])) ++ei;
      while (ej < b.size() && digit(b[ej])) ++ej;
      // Leading zeros do not count towards the size of the number.
      size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // Without leading zeros the longer run is the larger number, so digits are compared as text
      // only at equal length and no run can overflow an integer. "people2" against "people10" is
      // one digit against two.
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = a.compare(si, ei - si, b, sj, ej - sj);
      if (c != 0) return c < 0;
      // Same value, different padding: the run with fewer zeros goes first, so "a7" sorts before
      // "a07" and the two never count as equal.
      if (ei - i != ej - j) return ei - i < ej - j;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One name has run out, so the one with less left over goes first: "row" before "row2".
  return a.size() - i < b.size() - j;
}

std::vector<Widget*> LayoutChildren(const Widget& w, bool sortByName, bool skipInactive) {
  std::vector<Widget*> out;
  for (const auto& c : w.children()) {
    // A destroyed child stays in the tree until the next UI update and would still take up a cell.
    if (c->isDestroyed()) continue;
    if (skipInactive && !c->activeSelf()) continue;
    out.push_back(c.get());
  }
  if (sortByName) {
    std::stable_sort(out.begin(), out.end(), [](Widget* a, Widget* b) { return NaturalLess(a->name, b->name); });
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- Panel

void Panel::DrawSelf(Renderer& r, const Rect& d, float a) {
  // A solid panel with a rim is a window or a card: the art set's panel,
  // in the panel's colour.
  if (filled && outlined && color.a >= 1.0f) {
    SpriteStyle st;
    st.tint = WithAlphaTimes(color, a);
    r.DrawSprite(kFrameAtlas, kPanelFrame, d, st);
    return;
  }
  if (filled) r.FillRect(d, WithAlphaTimes(color, a));
  // `a` includes color.a, which belongs to the fill, so it is divided out again for the rim. With
  // color.a 0.5 and 0.8 from the rest of the tree, `a` is 0.4 and an opaque outlineColor gets 0.8.
  // The lower bound prevents a division by zero.
  if (outlined) r.OutlineRect(d, WithAlphaTimes(outlineColor, outlineColor.a * a / std::max(color.a, 1e-6f)), 2);
}

// ---------------------------------------------------------------- Label

void SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }

// An installed lookup takes the place of the game's localization for every key. Without params the
// pattern is returned as it stands, with no formatting pass.
std::string LookupText(std::string_view key, const std::vector<std::string>& params) {
  std::string pattern = Lookup() ? Lookup()(key) : Game().loc().Get(key);
  if (params.empty()) return pattern;
  return Localization::Format(pattern, std::span<const std::string>(params));
}

void Label::SetText(std::string literal) {
  literal_ = std::move(literal);
  key_.clear();
  params_.clear();
  localized_ = false;
}

void Label::SetKey(std::string key, std::vector<std::string> params) {
  key_ = std::move(key);
  params_ = std::move(params);
  localized_ = true;
}

std::string Label::text() const {
  // Looked up on every read, so a change of language shows at once without
  // every label having to listen for it.
  return localized_ ? LookupText(key_, params_) : literal_;
}

namespace {

// Length in bytes of the UTF-8 character starting at `s[i]`.
size_t CharLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
  // continuation byte counts as one, which keeps callers moving forward.
  const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // Text cut off in the middle of a character must not lead past its end.
  return std::min(n, s.size() - i);
}

// Greedy lines no wider than `width`: words go whole where they fit, and a
// word wider than a line is cut between characters.
std::vector<std::string> WrapLines(Renderer& r, std::string_view text, int fontSize, float width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& s) { return r.MeasureText(s, fontSize).x <= width; };
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string word(text.substr(i, end - i));
    i = end + 1;
    // Repeated spaces produce empty words; dropping them leaves single spaces in the wrapped
    // lines.
    if (word.empty()) continue;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A moved-from string has an unspecified value, so it is emptied before reuse.
    line.clear();
    // The word starts a line of its own and grows character by character. If it fits it stays
    // whole; otherwise it is cut wherever the next character would go over, and its tail stays in
    // `line` for the following word to join.
    for (size_t k = 0; k < word.size();) {
      const size_t n = CharLength(word, k);
      const std::string more = line + word.substr(k, n);
      // A line accepts its first character even when that alone is too wide, so no empty line is
      // emitted.
      if (!line.empty() && !fits(more)) {
        lines.push_back(std::move(line));
        line = word.substr(k, n);
      } else {
        line = more;
      }
      k += n;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

// Tries sizes from fontSize downwards and returns the first that fits, with its lines in `lines`
// when given. At the smallest size the result is returned even if it overflows. A box side of 0 or
// less sets no limit.
int Label::FittedFontSize(Renderer& r, const std::string& t, Vec2 box, std::vector<std::string>* lines) const {
  int size = fontSize;
  // A minFontSize above fontSize is ignored, so fitting never enlarges the text.
  const int smallest = std::min(fontSize, std::max(1, minFontSize));
  while (true) {
    const bool fitsLine = box.x <= 0 || r.MeasureText(t, size).x <= box.x;
    if (!wrap || fitsLine) {
      if (lines) *lines = {t};
      if (fitsLine || !shrinkToFit || size <= smallest) return size;
    } else {
      std::vector<std::string> ls = WrapLines(r, t, size, box.x);
      const float lineHeight = r.MeasureText("Ag", size).y;
      const bool fitsBox = box.y <= 0 || lineHeight * static_cast<float>(ls.size()) <= box.y;
      bool fitsWidth = true;
      // WrapLines can leave a single character wider than the box, so the widths need checking as
      // well as the height.
      for (const std::string& l : ls) fitsWidth = fitsWidth && r.MeasureText(l, size).x <= box.x;
      if (lines) *lines = std::move(ls);
      if ((fitsBox && fitsWidth) || !shrinkToFit || size <= smallest) return size;
    }
    // Shrinks by a tenth, at least 1: 40, 36, 33, 30, 27. The outer max lands exactly on
    // `smallest`, where the checks above return, so the loop ends.
    size = std::max(smallest, size - std::max(1, size / 10));
  }
}

void Label::DrawSelf(Renderer& r, const Rect& d, float a) {
  std::string t = text();
  if (t.empty()) return;
  TextStyle st;
  st.color = WithAlphaTimes(color, a);
  st.align = align;
  float x = align == TextAlign::Left ? d.x : align == TextAlign::Center ? d.x + d.w * 0.5f : d.Right();
  // Fitted in design pixels, then scaled with the screen.
  const float scale = d.h > 0 && size.y > 0 ? d.h / size.y : 1.0f;
  Fitted& f = fittedCache_;
  // Measuring and wrapping are repeated only when an input changes. The resolved text is compared,
  // not its key, so a change of language refits the label.
  if (f.text != t || f.box.x != size.x || f.box.y != size.y || f.fontSize != fontSize || f.wrap != wrap ||
      f.shrink != shrinkToFit || f.minFont != minFontSize) {
    f.fitted = FittedFontSize(r, t, size, &f.lines);
    f.text = t;
    f.box = size;
    f.fontSize = fontSize;
    f.wrap = wrap;
    f.shrink = shrinkToFit;
    f.minFont = minFontSize;
  }
  const std::vector<std::string>& lines = f.lines;
  // The line breaks found at design size are kept and only the font is scaled: a fitted size of 20
  // in a label 40 high, drawn 60 high, becomes 30.
  st.fontSize = std::max(1, static_cast<int>(std::lround(f.fitted * scale)));
  if (lines.size() <= 1) {
    r.DrawText(t, {x, d.y + d.h * 0.5f}, st);
    return;
  }
  const float lineHeight = r.MeasureText("Ag", st.fontSize).y;
  // Spreads the lines evenly about the middle of the rectangle: three lines of height 20 are drawn
  // at -20, 0 and +20 from it.
  float y = d.y + d.h * 0.5f - lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
  for (const std::string& line : lines) {
    r.DrawText(line, {x, y}, st);
    y += lineHeight;
  }
}

// ---------------------------------------------------------------- Sprite

void Sprite::DrawSelf(Renderer& r, const Rect& d, float a) {
  if (spriteName.empty()) return;
  SpriteStyle st;
  st.tint = WithAlphaTimes(color, a);
  st.fill = fillMethod;
  st.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  st.fillInverted = fillInverted;
  st.flipX = flipX;
  st.flipY = flipY;
  st.rotation = -World().rotation;  // UI rotation is counter-clockwise, y up
  r.DrawSprite(atlas, spriteName, d, st);
}

// ---------------------------------------------------------------- Button

Button::Button(std::string n) : Sprite(std::move(n)) {
  inputEnabled = true;
  size = {200, 64};
  color = Color::Rgb(60, 130, 200);
}

void Button::OnPointerDown(Vec2) {
  if (!interactable) return;
  pressed_ = true;
  if (onPress) onPress(*this);
}

// A press refused in OnPointerDown left pressed_ false, so its release is ignored as well.
// onRelease runs for every accepted press, even when the pointer has left. `interactable` is read
// again after it because a callback may have switched the button off meanwhile.
void Button::OnPointerUp(Vec2, bool stillOver) {
  if (!pressed_) return;
  pressed_ = false;
  if (onRelease) onRelease(*this);
  if (stillOver && interactable) {
    // Runs before onClick, so a toggle's click handler already reads the new value.
    Clicked();
    if (onClick) onClick(*this);
  }
}

// Ends the press as a release does, but without a click, so code that started something in onPress
// still gets its onRelease.
void Button::OnPressCancelled() {
  if (!pressed_) return;
  pressed_ = false;
  if (onRelease) onRelease(*this);
}

void Button::DrawSelf(Renderer& r, const Rect& d, float a) {
  Color c = color;
  if (pressed_) c = Scaled(c, 0.8f);
  if (!interactable) c = {0.55f, 0.55f, 0.55f, c.a};
  if (spriteName.empty()) {
    // The art set's button in the button's colour.
    SpriteStyle st;
    st.tint = WithAlphaTimes(c, a);
    r.DrawSprite(kFrameAtlas, kButtonFrame, d, st);
    return;
  }
  SpriteStyle st;
  st.tint = WithAlphaTimes(c, a);
  st.flipX = flipX;
  st.flipY = flipY;
  r.DrawSprite(atlas, spriteName, d, st);
}

// ---------------------------------------------------------------- Toggle

void Toggle::SetValue(bool v) {
  // Besides sparing needless callbacks, this stops a handler that sets the same value again from
  // recursing forever.
  if (v == value_) return;
  value_ = v;
  if (v && group != 0) {
    // A group spans the whole tree, not only siblings, so the search starts from the topmost
    // ancestor.
    const Widget* top = this;
    while (top->parent()) top = top->parent();
    // Collected first and switched off afterwards, because their onChange callbacks may add or
    // move widgets, which would upset a walk in progress.
    std::vector<Toggle*> others;
    std::vector<const Widget*> stack{top};
    while (!stack.empty()) {
      const Widget* w = stack.back();
      stack.pop_back();
      for (const auto& c : w->children()) {
        if (auto* t = dynamic_cast<Toggle*>(c.get()); t && t != this && t->group == group) others.push_back(t);
        stack.push_back(c.get());
      }
    }
    for (Toggle* t : others) t->SetValue(false);
  }
  // Comes after the rest of the group has been switched off, so the handler finds the others
  // already off.
  if (onChange) onChange(*this, value_);
}

void Toggle::Clicked() {
  if (group != 0 && value_) return;  // a radio button is switched off by another
  SetValue(!value_);
}

void Toggle::DrawSelf(Renderer& r, const Rect& d, float a) {
  Button::DrawSelf(r, d, a);
  float box = std::min(d.h * 0.6f, d.w);
  // The box is inset equally at the left and top when its width is not capped: a height of 50
  // gives a box of 30 with 10 on each side.
  Rect b{d.x + d.h * 0.2f, d.y + (d.h - box) * 0.5f, box, box};
  r.FillRect(b, Color{1, 1, 1, 0.9f * a});
  if (value_) {
    r.Line({b.x + box * 0.2f, b.y + box * 0.55f}, {b.x + box * 0.45f, b.y + box * 0.8f}, Color{0.1f, 0.6f, 0.2f, a}, 4);
    r.Line({b.x + box * 0.45f, b.y + box * 0.8f}, {b.x + box * 0.85f, b.y + box * 0.2f}, Color{0.1f, 0.6f, 0.2f, a}, 4);
  }
}

// ---------------------------------------------------------------- Grid / Table

void Grid::Reposition() {
  repositionNow = false;
  auto items = LayoutChildren(*this, sortByName, hideInactive);
  int x = 0, y = 0;
  for (Widget* w : items) {
    // Cells run right and down from the grid's origin; y is negated because UI space points up.
    // With maxPerLine 3, a horizontal grid puts its fourth item at (0, -cellSize.y).
    w->localPosition = {cellSize.x * x, -cellSize.y * y};
    if (arrangement == Arrangement::Horizontal) {
      if (maxPerLine > 0 && ++x >= maxPerLine) {
        x = 0;
        ++y;
      }
    } else {
      // Vertical: fill a column downwards, then move right.
      if (maxPerLine > 0 && ++y >= maxPerLine) {
        y = 0;
        ++x;
      }
    }
    // No limit means one endless line. The && above stopped before its increment in this case, so
    // the step is taken here.
    if (maxPerLine <= 0) {
      if (arrangement == Arrangement::Horizontal) ++x; else ++y;
    }
  }
}

void Grid::Tick(float, float) {
  if (repositionNow) Reposition();
}

void Table::Reposition() {
  repositionNow = false;
  auto items = LayoutChildren(*this, sortByName, true);
  int cols = std::max(1, columns);
  // Rounds up, so a part-filled last row counts: 7 items in 3 columns make 3 rows.
  size_t rows = (items.size() + cols - 1) / cols;
  std::vector<float> colW(static_cast<size_t>(cols), 0.0f), rowH(rows, 0.0f);
  for (size_t i = 0; i < items.size(); ++i) {
    Vec2 s{items[i]->size.x * items[i]->localScale.x, items[i]->size.y * items[i]->localScale.y};
    // Sizes are gathered in a pass of their own, since a cell's place depends on the largest item
    // in each column to its left and each row above.
    colW[i % cols] = std::max(colW[i % cols], s.x);
    rowH[i / cols] = std::max(rowH[i / cols], s.y);
  }
  // Children are placed by their top-left corner from the table's origin.
  float y = 0;
  for (size_t row = 0; row < rows; ++row) {
    float x = 0;
    for (size_t col = 0; col < static_cast<size_t>(cols); ++col) {
      size_t i = row * cols + col;
      if (i >= items.size()) break;
      Widget* w = items[i];
      Vec2 s{w->size.x * w->localScale.x, w->size.y * w->localScale.y};
      // Shifts from the cell's top-left corner to the child's pivot. A 100 x 40 child with a
      // centred pivot and no padding lands at (50, -20) in the first cell.
      w->localPosition = {x + padding.x + w->pivot.x * s.x, y - padding.y - (1 - w->pivot.y) * s.y};
      x += colW[col] + 2 * padding.x;
    }
    y -= rowH[row] + 2 * padding.y;
  }
}

void Table::Tick(float, float) {
  if (repositionNow) Reposition();
}

// ---------------------------------------------------------------- ScrollView

ScrollView::ScrollView(std::string n) : Widget(std::move(n)) {
  inputEnabled = true;  // presses on its empty area start a scroll too
}

// The union of the active direct children's rectangles in the view's local units, taken from
// localPosition and so without the scroll offset. Rotation and deeper descendants are not counted.
// With no active child it is an empty rectangle at the origin.
Rect ScrollView::ContentBounds() const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const auto& c : children()) {
    if (c->isDestroyed() || !c->activeSelf()) continue;
    Vec2 s{c->size.x * c->localScale.x, c->size.y * c->localScale.y};
    float l = c->localPosition.x - c->pivot.x * s.x, b = c->localPosition.y - c->pivot.y * s.y;
    if (!any) {
      // The first child sets the bounds instead of widening them, otherwise the origin would
      // always be included.
      x0 = l, y0 = b, x1 = l + s.x, y1 = b + s.y;
      any = true;
    } else {
      x0 = std::min(x0, l), y0 = std::min(y0, b), x1 = std::max(x1, l + s.x), y1 = std::max(y1, b + s.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ScrollView::ScrollBy(Vec2 delta) {
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  Vec2 next = scroll + delta;
  // Keep the content covering the view: its top may not come below the view's
  // top, nor its bottom above the view's bottom (and likewise sideways).
  Rect c = ContentBounds();
  // The view's rectangle about its own pivot, in the same local space as the content bounds.
  Rect v{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // (Rects here are y-up: y is the low edge, y + h the high one.)
  auto clampAxis = [](float off, float cMin, float cMax, float vMin, float vMax) {
    // With a view from -100 to 100 and content from -300 to 100, the offset may run from 0 to 200.
    // std::clamp needs its low bound not above the high one, which holds only for content larger
    // than the view; the fit checks below ensure that.
    return std::clamp(off, vMax - cMax, vMin - cMin);
  };
  // Content that fits the view does not scroll at all.
  if (movement != Movement::Vertical)
    next.x = c.w <= v.w ? 0.0f : clampAxis(next.x, c.x, c.x + c.w, v.x, v.x + v.w);
  if (movement != Movement::Horizontal)
    next.y = c.h <= v.h ? 0.0f : clampAxis(next.y, c.y, c.y + c.h, v.y, v.y + v.h);
  scroll = next;
}

// ---------------------------------------------------------------- SpringPanel

SpringPanel& SpringPanel::Begin(Widget& w, Vec2 target, float strength) {
  // An existing spring is retargeted, so two never pull the same widget. It carries on from the
  // current position and keeps any onFinished set earlier.
  SpringPanel* sp = w.GetBehaviour<SpringPanel>();
  if (!sp) sp = &w.AddBehaviour<SpringPanel>();
  sp->target = target;
  sp->strength = strength;
  sp->done_ = false;
  return *sp;
}

void SpringPanel::Update(float, float unscaledDt) {
  if (done_) return;
  Widget& w = widget();
  // The exponential makes the motion independent of frame length: two frames of 1/60 s cover as
  // much as one of 1/30 s. A strength of 10 over 0.1 s covers about 63% of the remaining way.
  // Unscaled time keeps it moving while the game is paused.
  float k = 1.0f - std::exp(-strength * unscaledDt);
  w.localPosition = Vec2::Lerp(w.localPosition, target, k);
  // The lerp closes in without a definite arrival, so the last half unit is snapped.
  if (Vec2::Distance(w.localPosition, target) < 0.5f) {
    w.localPosition = target;
    // Set before the callback, so onFinished can call Begin again without the new run being marked
    // done.
    done_ = true;
    if (onFinished) onFinished();
  }
}

// ---------------------------------------------------------------- DragDropItem

DragDropItem::DragDropItem(std::string n) : Widget(std::move(n)) {
  inputEnabled = true;
  size = {96, 96};
}

bool DragDropItem::OnDragStart(Vec2) {
  if (IsTweening()) return true;  // still flying home: hold the press, no second drag
  OnDragDropStart();
  return true;
}

void DragDropItem::OnDrag(Vec2, Vec2 delta) {
  // False when OnDragStart took the press during the flight home: the moves and the release are
  // then swallowed.
  if (!dragging_) return;
  SetWorldPosition(WorldPosition() + delta);
}

void DragDropItem::OnDragEnd(Vec2 p) {
  if (!dragging_) return;
  UiSystem* s = system();
  // The item lies under the pointer itself, so it and its children are left out of the pick.
  Widget* target = s ? s->PickAt(p, this) : nullptr;
  OnDragDropRelease(target);
}

void DragDropItem::OnDragDropStart() { DragStart(); }
void DragDropItem::OnDragDropRelease(Widget* target) { FinishDrop(target); }

// Remembers where the item came from, for FinishDrop to restore. The world position is kept
// besides the parent because the flight home is aimed in UI space.
void DragDropItem::DragStart() {
  dragging_ = true;
  homeParent_ = parent();
  homeWorld_ = WorldPosition();
  homeLocal_ = localPosition;
  homeDepth_ = depth;
  // Raised while dragged so it draws above its surroundings; FinishDrop puts the old depth back on
  // either outcome.
  depth += dragDepthBoost;
}

// Settles the drag: an accepted item moves to the target's origin, a refused one flies home.
// Returns whether the drop was accepted.
bool DragDropItem::FinishDrop(Widget* target) {
  dragging_ = false;
  depth = homeDepth_;
  // canDrop, when set, decides alone and the target's dropTarget flag is not consulted.
  bool ok = target && (canDrop ? canDrop(*this, *target) : target->dropTarget);
  if (ok) {
    // Dropping on the current parent keeps the sibling order, and moving under one's own
    // descendant would close a loop in the tree.
    if (target != parent() && !target->IsDescendantOf(*this)) SetParent(*target);
    localPosition = {};
    if (onDropped) onDropped(*this, *target);
    return true;
  }
  // Matters only if the item was moved to another parent during the drag. Keeping the world
  // position lets the flight start where it was let go.
  if (Widget* home = homeParent_.get(); home && home != parent()) SetParent(*home, true);
  TweenOptions o;
  o.ease = returnEase;
  TweenMoveWorld(homeWorld_, returnDuration, std::move(o));
  // Called as the flight home starts, not when it lands.
  if (onRefused) onRefused(*this);
  return false;
}

// ---------------------------------------------------------------- ModalBlocker

ModalBlocker::ModalBlocker(std::string n) : Widget(std::move(n)) {
  inputEnabled = true;
  size = {static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
  color = Color{0, 0, 0, 0.5f};
  // Picking goes by depth, so the full-canvas blocker takes presses meant for anything lower.
  // Controls that must work above it need a greater depth, or the same depth and a later place in
  // the tree.
  depth = 1000;
}

void ModalBlocker::OnPointerUp(Vec2, bool stillOver) {
  if (stillOver && onTap) onTap();
}

void ModalBlocker::DrawSelf(Renderer& r, const Rect& d, float a) { r.FillRect(d, WithAlphaTimes(color, a)); }

// ---------------------------------------------------------------- TextInput

namespace {
// Byte length of the first `n` code points.
size_t PrefixBytes(std::string_view s, int n) {
  size_t i = 0;
  int count = 0;
  while (i < s.size()) {
    // Bytes of the form 10xxxxxx continue a code point, so only the others count. The loop stops
    // just before code point n + 1 and never splits one: "é" with n = 1 gives 2 bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
    ++i;
  }
  return i;
}
}  // namespace

TextInput::TextInput(std::string n) : Widget(std::move(n)) {
  inputEnabled = true;
  size = {360, 56};
  color = Color::White();
}

void TextInput::SetText(std::string_view utf8) {
  // maxLength counts code points, not bytes. onChange is not called for text set from code.
  text_ = std::string(utf8.substr(0, PrefixBytes(utf8, maxLength)));
}

bool TextInput::focused() const {
  UiSystem* s = system();
  return s && s->focusedInput() == this;
}

void TextInput::Type(std::string_view utf8) {
  int room = maxLength - Utf8Length(text_);
  if (room <= 0 || utf8.empty()) return;
  // Control characters never belong in a name.
  std::string clean;
  // Checking single bytes is enough in UTF-8: every byte of a multi-byte character is 0x80 or
  // above, so none looks like a control character.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean.push_back(c);
  // Takes only what still fits: with maxLength 10 and 8 characters present, typing 5 adds the
  // first 2.
  text_ += clean.substr(0, PrefixBytes(clean, room));
  if (onChange) onChange(*this);
}

void TextInput::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the lead byte, so a whole code point is removed.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  if (onChange) onChange(*this);
}

void TextInput::Submit() {
  // Focus is given up before onSubmit, so the handler can focus another field without that being
  // undone.
  if (UiSystem* s = system(); s && s->focusedInput() == this) s->SetFocus(nullptr);
  if (onSubmit) onSubmit(*this);
}

// Focus is taken on release, so a press that slides off the field leaves the keyboard where it
// was.
void TextInput::OnPointerUp(Vec2, bool stillOver) {
  if (!stillOver) return;
  if (UiSystem* s = system()) s->SetFocus(this);
}

void TextInput::DrawSelf(Renderer& r, const Rect& d, float a) {
  r.FillRect(d, WithAlphaTimes(color, a));
  r.OutlineRect(d, Color{0.2f, 0.4f, 0.8f, focused() ? a : 0.4f * a}, focused() ? 3 : 2);
  TextStyle st;
  st.fontSize = fontSize;
  st.align = TextAlign::Left;
  std::string shown = text_;
  st.color = Color{0.1f, 0.1f, 0.1f, a};
  if (shown.empty() && !placeholderKey.empty()) {
    shown = LookupText(placeholderKey);
    st.color = Color{0.5f, 0.5f, 0.5f, a};
  }
  if (focused()) shown += "|";
  r.DrawText(shown, {d.x + 12, d.y + d.h * 0.5f}, st);
}

// ---------------------------------------------------------------- Joystick

Joystick::Joystick(std::string n) : Widget(std::move(n)) {
  inputEnabled = true;
  size = {200, 200};
  color = Color{1, 1, 1, 0.6f};
}

// Turns the pointer's offset from the centre into a vector of length 1 at most. With radius 80 at
// scale 1, 40 to the right gives (0.5, 0) and 200 gives (1, 0). fabs keeps a mirrored widget's
// radius positive, and a radius of 0 reads as centred.
void Joystick::SetFromPointer(Vec2 p) {
  Vec2 c = WorldCenter();
  float r = radius * std::fabs(World().scale.x);
  Vec2 d = r > 0 ? (p - c) / r : Vec2{};
  float len = d.Length();
  if (len > 1) d = d / len;
  value_ = d;
}

void Joystick::OnPointerDown(Vec2 p) {
  held_ = true;
  SetFromPointer(p);
}
void Joystick::OnDrag(Vec2 p, Vec2) { SetFromPointer(p); }
void Joystick::OnPointerUp(Vec2, bool) {
  held_ = false;
  value_ = {};
}
// Without this a cancelled press would leave the stick deflected with nobody holding it.
void Joystick::OnPressCancelled() {
  held_ = false;
  value_ = {};
}

void Joystick::DrawSelf(Renderer& r, const Rect& d, float a) {
  // Hidden only in drawing: the widget still takes input, so a press on its area brings it up.
  if (hideWhenIdle && !held_) return;
  r.FillEllipse(d, Color{color.r, color.g, color.b, 0.35f * a});
  float scale = size.x > 0 ? d.w / size.x : 1.0f;
  // This is the knob's diameter, hence the half subtracted on each axis when it is drawn.
  float knob = radius * 0.8f * scale;
  Vec2 c = d.Center();
  // UI y is up, design y is down.
  Vec2 k{c.x + value_.x * radius * scale, c.y - value_.y * radius * scale};
  r.FillEllipse({k.x - knob * 0.5f, k.y - knob * 0.5f, knob, knob}, WithAlphaTimes(color, a));
}

// The parent owns the new label, so the returned reference is good only as long as the label stays
// in the tree.
Label& AddLabel(Widget& parent, std::string name, Vec2 pos, Vec2 size, int fontSize) {
  auto& l = parent.Add<Label>(std::move(name));
  l.localPosition = pos;
  l.size = size;
  l.fontSize = fontSize;
  return l;
}

Sprite& AddSprite(Widget& parent, std::string name, Vec2 pos, Vec2 size, std::string atlas, std::string sprite) {
  auto& s = parent.Add<Sprite>(std::move(name));
  s.localPosition = pos;
  s.size = size;
  // Skipped only when both names are empty; a sprite name without an atlas is still set.
  if (!atlas.empty() || !sprite.empty()) s.SetSprite(std::move(atlas), std::move(sprite));
  return s;
}

}  // namespace cancha::ui
