#pragma once
// A gamepad as the game reads it: its buttons and stick become the same
// keys a keyboard player presses, so every screen works with either.
//   A: Enter (kick off, act, confirm)   B: Backspace (back)
//   X: 1 (dribble, go on)   Y: 2 (pass)   right shoulder: 3 (shoot, tackle)
//   left shoulder: 0 (the blue bottle)   triggers: 4 and 5 (the powers)
//   Start: Escape (pause)   Back: Tab (automatic or manual control)
//   Guide: 9 (the pause panel's way to the menu)
//   D-pad and left stick: the arrows (run, and walk the pass radar)
// Kept free of SDL: the window backend feeds it SDL's game-controller
// numbers, tests feed it the same numbers by hand.

#include <optional>
#include <vector>

#include "platform/render/input_event.h"

namespace cancha {

/// The game-controller buttons, numbered as SDL's game-controller interface
/// numbers them (SDL_GameControllerButton).
enum class PadButton : int {
  A = 0, B = 1, X = 2, Y = 3, Back = 4, Guide = 5, Start = 6,
  LeftStick = 7, RightStick = 8, LeftShoulder = 9, RightShoulder = 10,
  DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
};

/// The key a pad button stands for, or nothing.
std::optional<Key> KeyForPadButton(int button);

/// Turns the left stick into arrow presses, with some play in the middle
/// so a stick resting slightly off centre presses nothing, and a gap
/// between pressing and releasing so a stick held at the edge does not
/// flicker.
class StickToKeys {
 public:
  static constexpr int PRESS = 16000;   ///< of 32767
  static constexpr int RELEASE = 9000;

  /// A new position of axis 0 (x, right positive) or 1 (y, down positive),
  /// or of the triggers, 4 (left) and 5 (right), 0 at rest; returns the key
  /// presses and releases it causes.
  std::vector<InputEvent> Move(int axis, int value);

 private:
  // Left stick x, y; then the two triggers.
  Key held_[4] = {Key::Unknown, Key::Unknown, Key::Unknown, Key::Unknown};
};

}  // namespace cancha
