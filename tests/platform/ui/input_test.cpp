/*
 * Drives whole UiSystem trees with pointer, key and text input and checks which widget reacts.
 * Some tests call PointerDown, PointerMove and PointerUp themselves to control each step; others
 * go through UiDriver, which finds a widget by name, path or function value and performs the
 * gesture on it. Results come back through callbacks that write to local counters, or through the
 * state of the widget. The driver holds on to the UiSystem, so the system is declared first.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

// Counts the frames during which its button is held down.
struct Counter : Behaviour {
  int* frames;
  explicit Counter(int* f) : frames(f) {}
  void Update(float, float) override {
    // The cast is unchecked, so this behaviour may be attached to a Button and to nothing else.
    if (static_cast<Button&>(widget()).isPressed()) ++*frames;
  }
};

// Three overlapping buttons at the origin; each row sets their depths and
// flags and names the one a press must reach.
struct PickCase {
  const char* what;
  int depth[3];
  bool active[3];
  bool input[3];
  int expected;  // index, or -1 for none
};

class PointerPicking : public ::testing::TestWithParam<PickCase> {};

// The tap at (10, 10) falls inside the three 100 x 100 buttons alike, so depth, order in the tree
// and the two flags alone decide who gets it. The index is captured by value because the loop
// variable is gone by the time the click runs.
TEST_P(PointerPicking, TopmostActiveInputEnabledByDepthLaterWinsTies) {
  const PickCase& c = GetParam();
  UiSystem ui;
  Button* b[3];
  int pressed = -1;
  for (int i = 0; i < 3; ++i) {
    b[i] = &ui.root().Add<Button>("b" + std::to_string(i));
    b[i]->size = {100, 100};
    b[i]->depth = c.depth[i];
    b[i]->inputEnabled = c.input[i];
    b[i]->SetActive(c.active[i]);
    b[i]->onClick = [&pressed, i](Button&) { pressed = i; };
  }
  UiDriver drive{ui};
  drive.TapAt({10, 10});
  EXPECT_EQ(pressed, c.expected) << c.what;
}

// With depths 7, 7, 1 the first two tie and the later one, index 1, wins. In the last row the
// first button has input but is inactive, while the other two are active without input, so nobody
// qualifies and pressed keeps its -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerPicking,
    ::testing::Values(PickCase{"highest depth", {5, 9, 1}, {true, true, true}, {true, true, true}, 1},
                      PickCase{"tie: later in tree", {3, 3, 3}, {true, true, true}, {true, true, true}, 2},
                      PickCase{"tie among top two", {7, 7, 1}, {true, true, true}, {true, true, true}, 1},
                      PickCase{"top one inactive", {1, 2, 9}, {true, true, false}, {true, true, true}, 1},
                      PickCase{"top one without collider", {1, 2, 9}, {true, true, true}, {true, true, false}, 1},
                      PickCase{"negative depths", {-1, -5, -3}, {true, true, true}, {true, true, true}, 0},
                      PickCase{"none can take it", {1, 2, 3}, {false, true, true}, {true, false, false}, -1}));

TEST(PointerRouting, ClickNeedsPressAndReleaseOverTheSameButton) {
  UiSystem ui;
  auto& b = ui.root().Add<Button>("b");
  int presses = 0, releases = 0, clicks = 0;
  b.onPress = [&](Button&) { ++presses; };
  b.onRelease = [&](Button&) { ++releases; };
  b.onClick = [&](Button&) { ++clicks; };
  // Pointer calls take design coordinates, while widgets are placed around the centre of the root;
  // ToDesign converts from the second to the first.
  ui.PointerDown(ToDesign({0, 0}));
  EXPECT_TRUE(b.isPressed());
  ui.PointerMove(ToDesign({3, 0}));  // a wobble below the drag threshold
  ui.PointerUp(ToDesign({3, 0}));
  EXPECT_EQ(clicks, 1);
  ui.PointerDown(ToDesign({0, 0}));
  // The button that took the press still hears of the release wherever it happens, so a pressed
  // look can be undone; the click alone depends on where the pointer is let go.
  ui.PointerUp(ToDesign({500, 300}));  // slid off before letting go
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(clicks, 1);
  // A button that is not interactable gets neither onPress nor onClick, so both counts stay as
  // they were.
  b.interactable = false;
  UiDriver drive{ui};
  drive.Press("b");
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, ModalBlockerSwallowsPressesBelowIt) {
  UiSystem ui;
  UiDriver drive{ui};
  int clicks = 0, taps = 0;
  ui.root().Add<Button>("under").onClick = [&](Button&) { ++clicks; };
  auto& blocker = ui.root().Add<ModalBlocker>("blocker");
  blocker.onTap = [&] { ++taps; };
  // Press performs the tap at the place of the named button and reports whether it got there. Here
  // it returns false, yet the tap did happen: the blocker, later in the tree, received it and
  // counted one.
  EXPECT_FALSE(drive.Press("under"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(taps, 1);
  blocker.SetActive(false);
  EXPECT_TRUE(drive.Press("under"));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, ButtonDestroyingItselfInItsClickIsSafe) {
  UiSystem ui;
  UiDriver drive{ui};
  auto& row = ui.root().Add<Button>("row");
  // The widget goes away while its own callback is running, so the dispatch must not depend on it
  // still being in the tree after onClick returns.
  row.onClick = [](Button& self) { self.Destroy(); };
  drive.Press("row");
  EXPECT_EQ(ui.root().childCount(), 0u);
}

TEST(Toggles, RadioGroupKeepsOneOn) {
  UiSystem ui;
  UiDriver drive{ui};
  Toggle* t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = &ui.root().Add<Toggle>("t" + std::to_string(i));
    // Sharing a group number ties the three together: lighting one puts out the others, and
    // pressing the lit one changes nothing. The toggle left out of the group flips on each press,
    // so two presses bring it back to off.
    t[i]->group = 1;
    // Gives x of -250, 0 and 250, far enough apart for each press to reach its own toggle.
    t[i]->localPosition = {i * 250.0f - 250, 0};
  }
  auto& free = ui.root().Add<Toggle>("free");
  free.localPosition = {0, -200};
  drive.Press("t0");
  drive.Press("t2");
  EXPECT_FALSE(t[0]->value());
  EXPECT_TRUE(t[2]->value());
  drive.Press("t2");
  EXPECT_TRUE(t[2]->value()) << "the lit radio button stays lit";
  drive.Press("free");
  drive.Press("free");
  EXPECT_FALSE(free.value());
  EXPECT_TRUE(t[2]->value());
}

TEST(BackKey, NewestListenerFirstAndConsumes) {
  UiSystem ui;
  UiDriver drive{ui};
  std::vector<std::string> calls;
  // Returning true consumes the key, so the first Back stops at the panel. Once the panel's
  // listener is removed by its id, the second Back reaches the menu, hence the order panel, menu.
  ui.AddBackListener([&] { calls.push_back("menu"); return true; });
  int panel = ui.AddBackListener([&] { calls.push_back("panel"); return true; });
  drive.Back();
  ui.RemoveBackListener(panel);
  drive.Back();
  EXPECT_EQ(calls, (std::vector<std::string>{"panel", "menu"}));
}

struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};
class JoystickKeys : public ::testing::TestWithParam<AxisCase> {};

// Held keys add up per axis and the sum is clamped: Left with Right gives 0, and D with Right
// gives 1, not 2. Letting go of the same keys must bring both axes back to exactly 0, with nothing
// left over from the doubled ones.
TEST_P(JoystickKeys, ArrowsAndWasdDriveTheAxes) {
  UiSystem ui;
  for (Key k : GetParam().held) ui.KeyDown(k);
  EXPECT_EQ(ui.GetAxis("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(ui.GetAxis("Vertical"), GetParam().vertical);
  for (Key k : GetParam().held) ui.KeyUp(k);
  EXPECT_EQ(ui.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(ui.GetAxis("Vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, JoystickKeys,
                         ::testing::Values(AxisCase{{}, 0, 0}, AxisCase{{Key::Right}, 1, 0},
                                           AxisCase{{Key::A}, -1, 0}, AxisCase{{Key::W}, 0, 1},
                                           AxisCase{{Key::Down}, 0, -1},
                                           AxisCase{{Key::Left, Key::Up}, -1, 1},
                                           AxisCase{{Key::Left, Key::Right}, 0, 0},
                                           AxisCase{{Key::D, Key::Right, Key::S}, 1, -1}));

TEST(JoystickWidget, DragGivesClampedAxesAndReleaseRecentres) {
  UiSystem ui;
  auto& j = ui.root().Add<Joystick>("joy");
  j.localPosition = {-400, -200};
  j.radius = 80;
  ui.PointerDown(ToDesign({-400, -200}));
  // 40 units from the centre over a radius of 80 gives 0.5.
  ui.PointerMove(ToDesign({-360, -200}));  // half the radius right
  EXPECT_FLOAT_EQ(ui.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(ui.GetAxis("Vertical"), 0.0f);
  // 200 units up over a radius of 80 would be 2.5 without the clamp.
  ui.PointerMove(ToDesign({-400, 0}));  // far above: clamped to 1
  EXPECT_FLOAT_EQ(ui.GetAxis("Vertical"), 1.0f);
  ui.KeyDown(Key::Up);  // keys add up but stay within [-1, 1]
  EXPECT_FLOAT_EQ(ui.GetAxis("Vertical"), 1.0f);
  ui.KeyUp(Key::Up);
  ui.PointerUp(ToDesign({-400, 0}));
  EXPECT_EQ(ui.GetAxis("Vertical"), 0.0f);
  // An axis name nobody provides reads as 0 rather than failing.
  EXPECT_EQ(ui.GetAxis("Sideways"), 0.0f);
}

TEST(TextInputTest, TapFocusesTypingStopsAtMaxLengthInCodePoints) {
  UiSystem ui;
  UiDriver drive{ui};
  auto& in = ui.root().Add<TextInput>("name");
  in.maxLength = 5;
  std::string submitted;
  in.onSubmit = [&](TextInput& t) { submitted = t.text(); };
  drive.Type("ignored");  // no focus yet
  EXPECT_EQ(in.text(), "");
  drive.Press("name");
  EXPECT_TRUE(ui.wantsTextInput());
  // Two code points are in after this line. The next call has room for three more, so ñez fits and
  // the exclamation marks are dropped; a limit counted in bytes would have cut the name short,
  // since each Ñ or ñ takes two.
  drive.Type("Ñu\x01");  // a control character never gets in
  drive.Type("ñez!!!");
  EXPECT_EQ(in.text(), "Ñuñez");
  // W would push the vertical axis to 1 if the field did not have the focus.
  ui.KeyDown(Key::W);  // letters typed are not joystick moves
  EXPECT_EQ(ui.GetAxis("Vertical"), 0.0f);
  ui.KeyUp(Key::W);
  drive.PressKey(Key::Backspace);
  EXPECT_EQ(in.text(), "Ñuñe");
  // Enter submits the text as it stands and gives up the focus.
  drive.PressKey(Key::Enter);
  EXPECT_EQ(submitted, "Ñuñe");
  EXPECT_FALSE(ui.wantsTextInput());
}

TEST(Driver, PressesByFunctionValueAndHoldsForFrames) {
  UiSystem ui;
  UiDriver drive{ui};
  std::vector<int> clicked;
  for (int v : {3, 7, 7}) {
    auto& b = ui.root().Add<Button>("bt" + std::to_string(v));
    b.functionValue = v;
    b.localPosition = {0, 0};  // the 7s overlap: the hidden one must not matter
    b.onClick = [&clicked](Button& self) { clicked.push_back(self.functionValue); };
  }
  ui.root().Child(1)->SetActive(false);  // the first 7 is hidden: the second one answers
  // Children 1 and 2 both carry the value 7; the search has to skip the hidden one and return the
  // other.
  EXPECT_EQ(drive.FindButton(7), ui.root().Child(2));
  EXPECT_TRUE(drive.PressFunction(7));
  EXPECT_FALSE(drive.PressFunction(99));
  int framesHeld = 0;
  auto& hold = ui.root().Add<Button>("hold");
  hold.localPosition = {0, 200};
  hold.AddBehaviour<Counter>(&framesHeld);
  // The Counter adds one for each Update that sees the button pressed, so the result shows that
  // the press lasts exactly the frames asked for, with none extra for the release.
  EXPECT_TRUE(drive.Hold("hold", 10));
  EXPECT_EQ(framesHeld, 10);
  EXPECT_EQ(clicked, (std::vector<int>{7}));
}

TEST(Driver, ReadsTextsSpritesFillsAndVisibility) {
  UiSystem ui;
  UiDriver drive{ui};
  auto& card = ui.root().Add<Widget>("card");
  card.Add<Label>("lbNombre").SetText("Paco");
  auto& bar = card.Add<Sprite>("spEnergia");
  bar.SetSprite("gestion", "barra");
  bar.fillMethod = FillMethod::Horizontal;
  bar.fillAmount = 0.25f;
  EXPECT_EQ(drive.Text("card/lbNombre"), "Paco");
  // A bare name is found at depth too, so the path is optional. Visibility takes the ancestors
  // into account: a card with alpha 0 or switched off hides its children although their own
  // settings are untouched. A name that is not found reads as an empty text.
  EXPECT_EQ(drive.SpriteName("spEnergia"), "barra");
  EXPECT_EQ(drive.Fill("card/spEnergia"), 0.25f);
  EXPECT_TRUE(drive.Visible("card/spEnergia"));
  card.alpha = 0.0f;
  EXPECT_FALSE(drive.Visible("card/spEnergia"));
  card.alpha = 1.0f;
  card.SetActive(false);
  EXPECT_FALSE(drive.Visible("lbNombre"));
  EXPECT_EQ(drive.Text("nothing"), "");
}

}  // namespace
}  // namespace cancha::ui
