// A gamepad plays as the keyboard does: each button its key, the stick the
// arrows with some play at rest and no flicker at the edge of a press.

#include "platform/render/gamepad.h"

#include <gtest/gtest.h>

namespace cancha {
namespace {

TEST(Gamepad, ButtonsAreTheKeysTheScreensShow) {
  struct Row {
    PadButton button;
    std::optional<Key> key;
  };
  for (const Row& r : {Row{PadButton::A, Key::Enter}, Row{PadButton::B, Key::Backspace},
                       Row{PadButton::X, Key::Digit1}, Row{PadButton::Y, Key::Digit2},
                       Row{PadButton::RightShoulder, Key::Digit3}, Row{PadButton::LeftShoulder, Key::Digit0},
                       Row{PadButton::Start, Key::Back}, Row{PadButton::Back, Key::Tab},
                       Row{PadButton::Guide, Key::Digit9}, Row{PadButton::DpadLeft, Key::Left},
                       Row{PadButton::DpadDown, Key::Down}, Row{PadButton::LeftStick, std::nullopt}}) {
    EXPECT_EQ(KeyForPadButton(static_cast<int>(r.button)), r.key) << static_cast<int>(r.button);
  }
  EXPECT_EQ(KeyForPadButton(99), std::nullopt);
}

TEST(Gamepad, TheStickPressesAndReleasesArrowsWithoutFlicker) {
  StickToKeys stick;
  auto only = [](const std::vector<InputEvent>& v, InputEvent::Type t, Key k) {
    return v.size() == 1 && v[0].type == t && v[0].key == k;
  };
  EXPECT_TRUE(stick.Move(0, 5000).empty()) << "resting off centre presses nothing";
  EXPECT_TRUE(only(stick.Move(0, 20000), InputEvent::Type::KeyDown, Key::Right));
  EXPECT_TRUE(stick.Move(0, 12000).empty()) << "between release and press: still held";
  EXPECT_TRUE(stick.Move(0, 30000).empty());
  // Straight across: the right arrow goes up before the left goes down.
  const std::vector<InputEvent> across = stick.Move(0, -32000);
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0].type, InputEvent::Type::KeyUp);
  EXPECT_EQ(across[0].key, Key::Right);
  EXPECT_EQ(across[1].key, Key::Left);
  EXPECT_TRUE(only(stick.Move(0, 0), InputEvent::Type::KeyUp, Key::Left));
  // The other axis is its own: down is positive.
  EXPECT_TRUE(only(stick.Move(1, 25000), InputEvent::Type::KeyDown, Key::Down));
  EXPECT_TRUE(stick.Move(2, 32000).empty()) << "the right stick is not read";
  // The triggers are the powers' keys.
  EXPECT_TRUE(only(stick.Move(5, 32767), InputEvent::Type::KeyDown, Key::Digit5));
  EXPECT_TRUE(only(stick.Move(5, 0), InputEvent::Type::KeyUp, Key::Digit5));
  EXPECT_TRUE(only(stick.Move(4, 30000), InputEvent::Type::KeyDown, Key::Digit4));
}

}  // namespace
}  // namespace cancha
