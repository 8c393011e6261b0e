/*
 * Follows popups through opening and closing by scale, and message windows that close on a press
 * outside them. Popup::Open grows the widget from zero, Close shrinks it back, and inAction marks
 * the time in between, when further calls are ignored. The end of a close is announced through a
 * handler list shared by all popups, which message windows listen to in order to hide. Since that
 * list outlives any single UiSystem, handlers added here must be removed before a test ends.
 */
#include <gtest/gtest.h>

#include "platform/ui/popup.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

constexpr float kFrame = 1.0f / 60;

struct PopupFixture : ::testing::Test {
  UiSystem ui;
  UiDriver drive{ui};
  Widget* window;
  Popup* popup;
  void SetUp() override {
    window = &ui.root().Add<Panel>("window");
    window->size = {400, 300};
    window->inputEnabled = true;
    popup = &window->AddBehaviour<Popup>();
  }
  // Runs while the tree is still alive, so a window that is still listening counts as a leak; a
  // handler left behind would also be called by popups of later tests.
  void TearDown() override { ASSERT_EQ(Popup::OnClosePopupCount(), 0u) << "handlers leaked"; }
};

TEST_F(PopupFixture, OpenScalesFromZeroToTheFirstScaleAndCloseBackToZero) {
  // Set before Open, which remembers the current scale as the one to grow back to.
  window->localScale = {0.8f, 0.8f};
  popup->Open();
  EXPECT_TRUE(popup->inAction);
  EXPECT_EQ(window->localScale.x, 0.0f);
  drive.Frames(3);
  EXPECT_GT(window->localScale.x, 0.0f);
  EXPECT_LT(window->localScale.x, 0.8f);
  drive.Advance(popup->effectSpeed);
  EXPECT_FALSE(popup->inAction);
  EXPECT_EQ(window->localScale.x, 0.8f);

  int closes = 0;
  int id = Popup::AddOnClosePopup([&] { ++closes; });
  popup->Close();
  EXPECT_TRUE(popup->inAction);
  // One frame beyond the effect's length, so the scale-out is over and its close event has been
  // raised once.
  drive.Advance(popup->effectSpeed + kFrame);
  EXPECT_EQ(window->localScale.x, 0.0f);
  EXPECT_FALSE(popup->inAction);
  EXPECT_EQ(closes, 1);

  // Reopened: the remembered 0.8, not the 0 it was left at.
  popup->Open();
  drive.Advance(popup->effectSpeed + kFrame);
  EXPECT_EQ(window->localScale.x, 0.8f);
  EXPECT_EQ(popup->initialScale.y, 0.8f);
  Popup::RemoveOnClosePopup(id);
}

TEST_F(PopupFixture, CloseWhileOpeningIsIgnored) {
  int closes = 0;
  int id = Popup::AddOnClosePopup([&] { ++closes; });
  popup->Open();
  drive.Frames(2);
  // The popup is still in action after two frames, so this call is dropped, not queued: half a
  // second later the window is fully open and no close was announced.
  popup->Close();
  popup->Open();  // a second open is ignored too
  drive.Advance(0.5f);
  EXPECT_EQ(window->localScale.x, 1.0f);
  EXPECT_EQ(closes, 0);
  Popup::RemoveOnClosePopup(id);
}

TEST_F(PopupFixture, ScaleRunsOnUnscaledTimeAndEndsExactly) {
  drive.timeScale = 0.0f;  // paused game: menus still animate
  window->localScale = {1, 1};
  // Neither 0.37 nor 0.61 has an exact binary form, so equality holds only if the last step
  // assigns the target instead of adding up to it.
  TransformPopupExtension::Scale(*window, {0.37f, 0.61f}, 0.3f);
  drive.Advance(0.3f);
  EXPECT_EQ(window->localScale.x, 0.37f);
  EXPECT_EQ(window->localScale.y, 0.61f);
}

// Message window: a popup with a NotificationWindow, opened by activation.
struct MessageFixture : PopupFixture {
  NotificationWindow* note;
  void SetUp() override {
    PopupFixture::SetUp();
    // Switched off before the NotificationWindow is added, so that the activation below is what
    // opens the popup, with its button already in place.
    window->SetActive(false);
    note = &window->AddBehaviour<NotificationWindow>();
    auto& ok = window->Add<Button>("ok");
    ok.localPosition = {0, -100};
    window->SetActive(true);
    // Lets the opening finish; a tap during it would find the popup in action.
    drive.Advance(0.3f);
  }
  void TearDown() override {
    // Deactivating takes the window's handler off the shared list, which the base class then
    // expects to be empty.
    window->SetActive(false);
    PopupFixture::TearDown();
  }
};

struct TapCase {
  const char* what;
  Vec2 at;
  bool closes;
};
class MessageTap : public MessageFixture, public ::testing::WithParamInterface<TapCase> {};

// The window is 400 x 300 around the origin, so (-199, 149) is inside its corner by one unit and
// (201, 0) is outside its edge by one. When it closes, it stays active until it has shrunk to zero
// and is switched off after that.
TEST_P(MessageTap, InsideKeepsItOutsideClosesItWithTheScaleOut) {
  const TapCase& c = GetParam();
  ASSERT_EQ(window->localScale.x, 1.0f);
  drive.TapAt(c.at);
  if (!c.closes) {
    drive.Advance(0.5f);
    EXPECT_TRUE(window->activeSelf()) << c.what;
    EXPECT_EQ(window->localScale.x, 1.0f);
    return;
  }
  EXPECT_TRUE(popup->inAction) << c.what << ": the scale-out runs first";
  EXPECT_TRUE(window->activeSelf());
  drive.Advance(0.3f);
  EXPECT_FALSE(window->activeSelf()) << c.what;
  EXPECT_EQ(window->localScale.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Taps, MessageTap,
                         ::testing::Values(TapCase{"centre", {0, 0}, false},
                                           TapCase{"on its button", {0, -100}, false},
                                           TapCase{"just inside the corner", {-199, 149}, false},
                                           TapCase{"just outside", {201, 0}, true},
                                           TapCase{"far away", {-600, 300}, true}));

TEST_F(MessageFixture, InTheMatchAnyPressCloses) {
  // The centre tap that normally leaves the window open closes it with this flag set.
  note->inMatchScene = true;
  drive.TapAt({0, 0});
  drive.Advance(0.3f);
  EXPECT_FALSE(window->activeSelf());
}

TEST_F(MessageFixture, AnyPopupClosingHidesEveryMessageWindow) {
  auto& other = ui.root().Add<Panel>("other");
  auto& otherPopup = other.AddBehaviour<Popup>();
  otherPopup.Open();
  drive.Advance(0.3f);
  otherPopup.Close();
  drive.Advance(0.3f);
  EXPECT_FALSE(window->activeSelf()) << "the close event is shared";
  EXPECT_TRUE(other.activeSelf()) << "a plain popup is only scaled, not hidden";
}

TEST_F(MessageFixture, ReopeningAfterAHideOpensAgainEvenIfAnEffectWasCutShort) {
  drive.TapAt({-600, 300});
  drive.Frames(2);  // mid scale-out
  // Hides the window at once, with the scale-out unfinished. If the popup were still marked in
  // action on the next activation, its Open would be ignored and the window would stay at a
  // partial scale.
  note->Disable();
  EXPECT_FALSE(window->activeSelf());
  window->SetActive(true);
  drive.Advance(0.3f);
  EXPECT_EQ(window->localScale.x, 1.0f);
  EXPECT_FALSE(popup->inAction);
}

TEST(MessageWindowLifetime, TreeDestroyedWithTheWindowOpenLeavesNoHandler) {
  size_t before = Popup::OnClosePopupCount();
  {
    UiSystem ui;
    auto& w = ui.root().Add<Panel>("w");
    w.AddBehaviour<Popup>();
    w.AddBehaviour<NotificationWindow>();
    // Attaching to an active widget is enough to register one handler. Destroying the tree has to
    // remove it, since nothing deactivates the window first.
    EXPECT_EQ(Popup::OnClosePopupCount(), before + 1);
  }
  EXPECT_EQ(Popup::OnClosePopupCount(), before);
  Popup::RaiseOnClosePopup();  // would reach freed memory before the fix
}

}  // namespace
}  // namespace cancha::ui
