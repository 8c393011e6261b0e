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
};

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Quit, Resized };
  Type type = Type::Quit;
  Vec2 position;     ///< Pointer*: design pixels (top-left origin)
  Key key = Key::Unknown;
  bool repeat = false;  ///< KeyDown: auto-repeat of a held key
  std::string text;  ///< Text: UTF-8 typed characters
};

}  // namespace cancha
