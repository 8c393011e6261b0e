#include "platform/render/gamepad.h"

#include <cstdlib>

namespace cancha {

std::optional<Key> KeyForPadButton(int button) {
  switch (static_cast<PadButton>(button)) {
    case PadButton::A: return Key::Enter;
    case PadButton::B: return Key::Backspace;
    case PadButton::X: return Key::Digit2;
    case PadButton::Y: return Key::Digit3;
    case PadButton::LeftShoulder: return Key::Digit4;
    case PadButton::RightShoulder: return Key::Digit5;
    case PadButton::Start: return Key::Back;
    case PadButton::Back: return Key::Tab;
    case PadButton::DpadUp: return Key::Up;
    case PadButton::DpadDown: return Key::Down;
    case PadButton::DpadLeft: return Key::Left;
    case PadButton::DpadRight: return Key::Right;
    default: return std::nullopt;
  }
}

std::vector<InputEvent> StickToKeys::Move(int axis, int value) {
  std::vector<InputEvent> out;
  if (axis != 0 && axis != 1) return out;
  Key& held = held_[axis];
  Key want = held;
  if (std::abs(value) >= PRESS) {
    want = axis == 0 ? (value > 0 ? Key::Right : Key::Left) : (value > 0 ? Key::Down : Key::Up);
  } else if (std::abs(value) <= RELEASE) {
    want = Key::Unknown;
  }
  if (want == held) return out;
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
