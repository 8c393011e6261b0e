#pragma once
// UiDriver: plays a screen the way a person would, for tests. Every press
// goes through the real routing (down and up at the widget's centre), so a
// button hidden behind a modal blocker is not pressed, exactly as on screen.
// Time advances in fixed frames through UiSystem::Update (and through
// `onFrame`, when a test also steps an engine alongside).

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/ui_system.h"

namespace cancha::ui {

class UiDriver {
 public:
  explicit UiDriver(UiSystem& ui, float frameDt = 1.0f / 60.0f) : ui_(ui), dt_(frameDt) {}

  /// Scale applied to the scaled time of each frame (0 = paused game).
  float timeScale = 1.0f;
  /// Runs after each UI frame instead of nothing (e.g. stepping an engine).
  std::function<void(float dt)> onFrame;

  /// A widget by name, or by path when the text has a '/'.
  Widget* Find(std::string_view nameOrPath) const;
  /// Down and up at the centre, one frame between and one after. True when
  /// the press reached that widget (or one of its children).
  bool Press(std::string_view nameOrPath);
  bool Press(Widget& w);
  /// The first active button carrying `functionValue` (the screens' dispatch value).
  Widget* FindButton(int functionValue) const;
  /// Presses that button; false when there is none or something covers it.
  bool PressFunction(int functionValue);
  /// Down, `frames` frames held, then up.
  bool Hold(std::string_view nameOrPath, int frames);
  /// Presses `from`, moves in `steps` to the centre of `onto`, releases.
  bool Drag(std::string_view from, std::string_view onto, int steps = 6);
  /// The same to a point in UI space.
  bool DragTo(std::string_view from, Vec2 uiTarget, int steps = 6);
  /// A tap at a point in UI space (down, frame, up, frame).
  void TapAt(Vec2 ui);
  void Back();
  void PressKey(cancha::Key k);
  void Type(std::string_view utf8) { ui_.TypeText(utf8); }

  void Frames(int n);
  /// Runs whole frames until `seconds` have passed.
  void Advance(float seconds);

  // ---- reading the screen
  /// The text of a Label (or TextInput); empty when not one.
  std::string Text(std::string_view nameOrPath) const;
  /// Active in the hierarchy and not fully transparent.
  bool Visible(std::string_view nameOrPath) const;
  std::string SpriteName(std::string_view nameOrPath) const;
  float Fill(std::string_view nameOrPath) const;

 private:
  UiSystem& ui_;
  float dt_;
};

}  // namespace cancha::ui
