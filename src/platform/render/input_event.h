#pragma once
// Input events as the window backend delivers them to the game: pointer
// positions already mapped to design pixels, keys reduced to the few the
// game reads. Kept free of SDL so the widget kit and tests use them as-is.

#include <string>

#include "platform/core/vec2.h"

namespace cancha {

enum class Key {
  Unknown,
  Left, Right, Up, Down,  // arrows
  A, D, W, S,             // the same directions on the left hand
  Back,                   // Escape or the device back key
  Backspace, Enter, Tab,
  Digit0, Digit1, Digit2, Digit3, Digit4,  // the number row and the keypad
  Digit5, Digit6, Digit7, Digit8, Digit9,
};

/// The digit a digit key stands for, or -1 for any other key.
inline int DigitOf(Key k) {
  const int d = static_cast<int>(k) - static_cast<int>(Key::Digit0);
  return d >= 0 && d <= 9 ? d : -1;
}

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Quit, Resized };
  Type type = Type::Quit;
  Vec2 position;     ///< Pointer*: design pixels (top-left origin)
  Key key = Key::Unknown;
  bool repeat = false;  ///< KeyDown: auto-repeat of a held key
  std::string text;  ///< Text: UTF-8 typed characters
};

}  // namespace cancha
