/*
 * Buttons map to keys without any memory, while stick and trigger positions become key edges that
 * depend on the key each axis already holds. One StickToKeys must therefore see the moves of its
 * pad in order.
 */
#include "platform/render/gamepad.h"

#include <cstdlib>

namespace cancha {

std::optional<Key> KeyForPadButton(int button) {
  switch (static_cast<PadButton>(button)) {
    case PadButton::A: return Key::Enter;
    case PadButton::B: return Key::Backspace;
    case PadButton::X: return Key::Digit1;
    case PadButton::Y: return Key::Digit2;
    case PadButton::RightShoulder: return Key::Digit3;
    case PadButton::LeftShoulder: return Key::Digit0;
    case PadButton::Start: return Key::Back;
    case PadButton::Back: return Key::Tab;
    case PadButton::Guide: return Key::Digit9;
    case PadButton::DpadUp: return Key::Up;
    case PadButton::DpadDown: return Key::Down;
    case PadButton::DpadLeft: return Key::Left;
    case PadButton::DpadRight: return Key::Right;
    default: return std::nullopt;
  }
}

std::vector<InputEvent> StickToKeys::Move(int axis, int value) {
  std::vector<InputEvent> out;
  if (axis != 0 && axis != 1 && axis != 4 && axis != 5) return out;
  // The triggers, axes 4 and 5, use slots 2 and 3, after the two stick axes.
  Key& held = held_[axis < 2 ? axis : axis - 2];
  // Starting from the held key makes the zone between RELEASE and PRESS change nothing: 12000
  // keeps a pressed key down and presses none from rest.
  Key want = held;
  if (std::abs(value) >= PRESS) {
    if (axis == 0) want = value > 0 ? Key::Right : Key::Left;
    if (axis == 1) want = value > 0 ? Key::Down : Key::Up;
    if (axis == 4) want = Key::Digit4;
    if (axis == 5) want = Key::Digit5;
  } else if (std::abs(value) <= RELEASE) {
    want = Key::Unknown;
  }
  if (want == held) return out;
  // The release goes out before the press, so a stick thrown from right to left never has both
  // arrows down.
  if (held != Key::Unknown) {
    InputEvent up;
    up.type = InputEvent::Type::KeyUp;
    up.key = held;
    out.push_back(up);
  }
  if (want != Key::Unknown) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = want;
    out.push_back(down);
  }
  held = want;
  return out;
}

}  // namespace cancha
