#pragma once
// The widget kinds the screens are built from. Each is a Widget with its own
// drawing and input; all share the tree, picking and tweens of widget.h.
// The match screens' "second widget set" (text labels, images, buttons) uses
// the same Label, Sprite and Button: one tree serves both.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/widget.h"

namespace cancha::ui {

/// A plain rectangle, optionally filled with its colour (backgrounds, bars).
class Panel : public Widget {
 public:
  using Widget::Widget;
  bool filled = true;
  bool outlined = false;
  Color outlineColor = Color::Black();
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;
};

// ---- text

/// How a label turns a localisation key into text. The game installs the
/// localisation service's look-up; tests may install their own.
using TextLookup = std::function<std::string(std::string_view key)>;
/// Replaces the look-up; an empty function goes back to the game's default.
void SetTextLookup(TextLookup lookup);
/// The current look-up's text for `key` with {0}, {1}, ... replaced.
std::string LookupText(std::string_view key, const std::vector<std::string>& params = {});

/// One line of text: a literal, or a localisation key (with parameters) that
/// is looked up whenever the text is read, so it follows the language.
class Label : public Widget {
 public:
  using Widget::Widget;
  int fontSize = 24;
  TextAlign align = TextAlign::Center;
  /// Breaks a text wider than the label into lines at spaces (inside a word
  /// too long for a line, such as a file path), centred on the label's
  /// middle. Off: one line, however long.
  bool wrap = false;
  /// A text too wide for the label (or, wrapped, too tall) is drawn in a
  /// smaller font until it fits, down to `minFontSize`: a long word or
  /// another language's longer text stays inside its box.
  bool shrinkToFit = true;
  int minFontSize = 10;

  /// The font size the text is drawn at in a box of `box` design pixels
  /// (fontSize, or smaller to fit), and its lines (one unless wrapping).
  int FittedFontSize(Renderer& r, const std::string& t, Vec2 box, std::vector<std::string>* lines) const;

  void SetText(std::string literal);
  void SetKey(std::string key, std::vector<std::string> params = {});
  /// The text shown now.
  std::string text() const;
  const std::string& key() const { return key_; }
  bool isLocalized() const { return localized_; }
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;

 private:
  std::string literal_;
  std::string key_;
  std::vector<std::string> params_;
  bool localized_ = false;
  // The last fitting worked out: text, box and font change rarely, frames
  // come sixty times a second.
  struct Fitted {
    std::string text;
    Vec2 box{-1, -1};
    int fontSize = 0;
    bool wrap = false;
    bool shrink = true;
    int minFont = 0;
    int fitted = 0;
    std::vector<std::string> lines;
  };
  Fitted fittedCache_;
};

// ---- pictures

/// A sprite by atlas and name, tinted by the widget colour, optionally cut by
/// a fill amount (bars fill horizontally, bottles vertically, rings radially).
class Sprite : public Widget {
 public:
  using Widget::Widget;
  std::string atlas;
  std::string spriteName;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  ///< 0..1, clamped when drawn
  bool fillInverted = false;
  bool flipX = false;
  bool flipY = false;
  void SetSprite(std::string atlasName, std::string name) {
    atlas = std::move(atlasName);
    spriteName = std::move(name);
  }
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;
};

// ---- buttons

/// A pressable widget. Its look is a sprite (or a filled rectangle when it has
/// no sprite name), darkened while pressed and greyed when not interactable.
/// `functionValue` is the screen's enumeration value that its dispatch table
/// reads on click.
class Button : public Sprite {
 public:
  explicit Button(std::string name = {});
  bool interactable = true;
  int functionValue = 0;
  std::function<void(Button&)> onPress;    ///< pointer went down on it
  std::function<void(Button&)> onRelease;  ///< that press ended (over it or not)
  std::function<void(Button&)> onClick;    ///< press and release both over it
  bool isPressed() const { return pressed_; }

  void OnPointerDown(Vec2 p) override;
  void OnPointerUp(Vec2 p, bool stillOver) override;
  void OnPressCancelled() override;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;

 protected:
  /// Click behaviour of the kind (toggles flip); runs before onClick.
  virtual void Clicked() {}

 private:
  bool pressed_ = false;
};

/// An on/off button. Toggles sharing a non-zero `group` under the same root
/// act as radio buttons: turning one on turns the others off, and a click on
/// the one that is on leaves it on.
class Toggle : public Button {
 public:
  using Button::Button;
  int group = 0;
  std::function<void(Toggle&, bool)> onChange;
  bool value() const { return value_; }
  void SetValue(bool v);
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;

 protected:
  void Clicked() override;

 private:
  bool value_ = false;
};

// ---- layout

/// Stacks its active children in cells, row by row (or column by column).
/// Lays out when asked (Reposition) or, with `repositionNow`, at the next
/// update; inactive children take no cell, so hiding one closes the gap.
class Grid : public Widget {
 public:
  using Widget::Widget;
  enum class Arrangement { Horizontal, Vertical };
  Arrangement arrangement = Arrangement::Horizontal;
  Vec2 cellSize{100, 100};
  int maxPerLine = 0;  ///< cells per row (Horizontal) or column; 0 = one line
  /// Children in name order, runs of digits compared as numbers ("a2" < "a10").
  bool sortByName = false;
  bool hideInactive = true;
  bool repositionNow = false;
  /// Cell k is at (col * w, -row * h) from the grid's origin.
  void Reposition();
  void Tick(float scaledDt, float unscaledDt) override;
};

/// Lays out active children by their own sizes in `columns` columns: each
/// column as wide as its widest child, each row as tall as its tallest.
class Table : public Widget {
 public:
  using Widget::Widget;
  int columns = 1;
  Vec2 padding{0, 0};
  bool sortByName = false;
  bool repositionNow = false;
  void Reposition();
  void Tick(float scaledDt, float unscaledDt) override;
};

/// Clips its children to its rectangle and scrolls them by dragging. Content
/// is kept inside the view: it cannot be dragged past its first or last item.
class ScrollView : public Widget {
 public:
  explicit ScrollView(std::string name = {});
  enum class Movement { Horizontal, Vertical, Both };
  Movement movement = Movement::Vertical;
  Vec2 scroll;  ///< current content offset
  Vec2 ChildOffset() const override { return scroll; }
  void ResetPosition() { scroll = {}; }
  /// Scrolls by `delta` (UI units), clamped to the content.
  void ScrollBy(Vec2 delta);
  /// Bounds of the active children at zero scroll, in this widget's local space.
  Rect ContentBounds() const;
};

/// Moves a widget to a target position with a spring (fast, then settling),
/// on unscaled time; lands exactly on the target and then removes itself.
class SpringPanel : public Behaviour {
 public:
  /// Starts (or retargets) a spring on `w` towards local `target`.
  static SpringPanel& Begin(Widget& w, Vec2 target, float strength = 10.0f);
  Vec2 target;
  float strength = 10.0f;
  std::function<void()> onFinished;
  bool done() const { return done_; }
  void Update(float scaledDt, float unscaledDt) override;

 private:
  bool done_ = false;
};

// ---- drag and drop

/// An item the user drags and drops onto another widget. The drop target is
/// the topmost widget under the pointer other than the item itself (and its
/// children). A refused drop sends the item home by tween.
///
/// Screens customise by overriding OnDragDropStart / OnDragDropRelease and
/// calling the kit's part (DragStart / FinishDrop) where they need it.
class DragDropItem : public Widget {
 public:
  explicit DragDropItem(std::string name = {});
  /// Decides whether `target` accepts the item; default: target->dropTarget.
  std::function<bool(DragDropItem&, Widget& target)> canDrop;
  /// After an accepted drop (default placement already done).
  std::function<void(DragDropItem&, Widget& target)> onDropped;
  /// After a refused drop started the return home.
  std::function<void(DragDropItem&)> onRefused;
  float returnDuration = 0.2f;
  Ease returnEase = Ease::InOutSine;
  /// Added to the depth while dragged, so the item draws over the others.
  int dragDepthBoost = 100;

  bool isDragging() const { return dragging_; }
  /// The parent and world position the item had when the drag began.
  Widget* homeParent() const { return homeParent_.get(); }
  Vec2 homeWorldPosition() const { return homeWorld_; }

  virtual void OnDragDropStart();
  /// `target` is the widget under the pointer at release, or nullptr.
  virtual void OnDragDropRelease(Widget* target);

  /// The kit's drag start: remembers home, lifts the item above the others.
  void DragStart();
  /// The kit's drop: accepted -> the item moves into the target at its centre;
  /// refused -> back to its home parent and tweened to its home position.
  /// Returns whether it was accepted.
  bool FinishDrop(Widget* target);

  bool OnDragStart(Vec2 p) override;
  void OnDrag(Vec2 p, Vec2 delta) override;
  void OnDragEnd(Vec2 p) override;

 private:
  bool dragging_ = false;
  WidgetRef homeParent_;
  Vec2 homeWorld_;
  Vec2 homeLocal_;
  int homeDepth_ = 0;
};

// ---- blocking and typing

/// Covers the whole canvas and swallows presses below a modal window.
class ModalBlocker : public Widget {
 public:
  explicit ModalBlocker(std::string name = {});
  std::function<void()> onTap;
  void OnPointerUp(Vec2 p, bool stillOver) override;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;
};

/// A one-line text field for a name. A tap gives it the keyboard; typed text
/// is appended up to `maxLength` code points; Backspace removes one code
/// point; Enter submits and releases the keyboard.
class TextInput : public Widget {
 public:
  explicit TextInput(std::string name = {});
  int maxLength = 16;
  int fontSize = 24;
  std::string placeholderKey;  ///< shown (localised) while empty
  std::function<void(TextInput&)> onChange;
  std::function<void(TextInput&)> onSubmit;
  const std::string& text() const { return text_; }
  /// Sets the text, cut to `maxLength`.
  void SetText(std::string_view utf8);
  bool focused() const;
  void Type(std::string_view utf8);
  void Backspace();
  void Submit();
  void OnPointerUp(Vec2 p, bool stillOver) override;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;

 private:
  std::string text_;
};

/// The on-screen joystick: dragging the knob gives the axes (-1..1 each, the
/// knob's offset over `radius`); releasing recentres it.
class Joystick : public Widget {
 public:
  explicit Joystick(std::string name = {});
  float radius = 80.0f;
  /// While idle (not held) it is not drawn, though it still takes presses.
  bool hideWhenIdle = false;
  Vec2 value() const { return value_; }
  bool held() const { return held_; }
  void OnPointerDown(Vec2 p) override;
  bool OnDragStart(Vec2 /*p*/) override { return true; }
  bool DragsImmediately() const override { return true; }
  void OnDrag(Vec2 p, Vec2 delta) override;
  void OnPointerUp(Vec2 p, bool stillOver) override;
  void OnPressCancelled() override;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override;

 private:
  void SetFromPointer(Vec2 p);
  Vec2 value_;
  bool held_ = false;
};

// ---- building screens

/// A label child placed at `pos` with its box and font size: how every
/// screen starts its texts.
Label& AddLabel(Widget& parent, std::string name, Vec2 pos, Vec2 size, int fontSize);
/// A sprite child placed at `pos` with its box, showing `sprite` of `atlas`
/// (both may be set later).
Sprite& AddSprite(Widget& parent, std::string name, Vec2 pos, Vec2 size, std::string atlas = {},
                  std::string sprite = {});

}  // namespace cancha::ui
