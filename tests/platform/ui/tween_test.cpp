/*
 * Tests easing curves and the tweens that use them to move, scale, rotate and fade widgets. A
 * Widget's Tween call registers the animation with its UiSystem, and each Update advances it by
 * scaled or unscaled time until it lands on its target and calls onComplete. The cases use uneven
 * frame lengths, delays, loops, cancelling, destruction and replacement, and compare final values
 * exactly where the tween must assign its target.
 */
#include <gtest/gtest.h>

#include "platform/ui/tween.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace cancha::ui {
namespace {

class EaseEndpoints : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEndpoints, StartAtZeroEndAtOneAndStayFinite) {
  Ease e = GetParam();
  EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
  // Progress outside 0 to 1 is clamped before the curve is applied; a long frame would otherwise
  // carry a value past its target.
  EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
  for (float t = 0.05f; t < 1.0f; t += 0.05f) EXPECT_TRUE(std::isfinite(EaseValue(e, t)));
}

INSTANTIATE_TEST_SUITE_P(All, EaseEndpoints,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                                           Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack,
                                           Ease::InOutBack, Ease::OutBounce));

TEST(EaseShape, BackCurvesOvershootAndSineIsSymmetric) {
  // Leaving the 0 to 1 range midway is what these curves are for, so the clamp applies to the
  // input and not to the result.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.25f) + EaseValue(Ease::InOutSine, 0.75f), 1.0f, 1e-6f);
}

// Frame lengths that never add up to the duration exactly, as in a real run.
struct TweenCase {
  const char* what;
  Ease ease;
  float duration;
  float frame;
};

class TweenLandsExactly : public ::testing::TestWithParam<TweenCase> {};

TEST_P(TweenLandsExactly, OnTargetInTheFrameTimeRunsOutAndCompletesOnce) {
  const TweenCase& c = GetParam();
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  w.localPosition = {3.3f, -7.1f};
  int done = 0;
  TweenOptions o;
  o.ease = c.ease;
  o.onComplete = [&] { ++done; };
  const Vec2 target{123.456f, -98.765f};
  w.TweenMove(target, c.duration, o);
  float t = 0;
  // Runs the frames before the last one. For 0.2 s at 1/60 that is 11 updates, and the twelfth,
  // after the loop, must finish. The margin of 1e-4 absorbs rounding in the sum; without it the
  // loop could take the finishing frame too and fail on done. A frame longer than the duration, or
  // a duration of zero, skips the loop altogether.
  while (t + c.frame < c.duration - 1e-4f) {
    ui.Update(c.frame, c.frame);
    t += c.frame;
    EXPECT_EQ(done, 0) << c.what << " at " << t;
  }
  ui.Update(c.frame, c.frame);
  EXPECT_EQ(w.localPosition.x, target.x) << c.what;
  EXPECT_EQ(w.localPosition.y, target.y) << c.what;
  EXPECT_EQ(done, 1);
  // A further frame must not call onComplete again.
  ui.Update(c.frame, c.frame);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(w.IsTweening());
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLandsExactly,
                         ::testing::Values(TweenCase{"linear 1/60", Ease::Linear, 0.2f, 1.0f / 60},
                                           TweenCase{"in-out sine 1/60", Ease::InOutSine, 0.2f, 1.0f / 60},
                                           TweenCase{"out back 1/30", Ease::OutBack, 0.5f, 1.0f / 30},
                                           TweenCase{"long frame", Ease::OutQuad, 0.1f, 0.25f},
                                           TweenCase{"zero duration", Ease::InSine, 0.0f, 1.0f / 60}));

TEST(TweenTime, UnscaledTweenRunsWhilePausedAndScaledOneWaits) {
  UiSystem ui;
  auto& a = ui.root().Add<Widget>("a");
  auto& b = ui.root().Add<Widget>("b");
  TweenOptions unscaled;
  unscaled.unscaledTime = true;
  a.TweenScale({2, 2}, 0.5f, unscaled);
  b.TweenScale({2, 2}, 0.5f, {});
  // 40 frames are about 0.67 s, more than the 0.5 s tween needs, yet the scaled one has not left
  // its start.
  for (int i = 0; i < 40; ++i) ui.Update(0.0f, 1.0f / 60);  // time scale 0
  EXPECT_EQ(a.localScale.x, 2.0f);
  EXPECT_EQ(b.localScale.x, 1.0f);
  EXPECT_TRUE(b.IsTweening());
}

TEST(TweenTime, DelayCountsOnTheTweensOwnTime) {
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  TweenOptions o;
  o.delay = 0.5f;
  w.TweenAlpha(0.0f, 0.5f, o);
  ui.Update(0.4f, 0.4f);
  EXPECT_EQ(w.alpha, 1.0f);
  ui.Update(0.3f, 0.3f);  // 0.2 s past the delay: the frame's rest counts
  // 0.7 s minus the delay of 0.5 leaves 0.2 of 0.5 s, or 40 % of the way from 1 to 0.
  EXPECT_NEAR(w.alpha, 0.6f, 1e-5f);
  ui.Update(0.5f, 0.5f);
  EXPECT_EQ(w.alpha, 0.0f);
}

TEST(TweenLoops, PulseGoesAndComesBackForeverAndCancelStopsIt) {
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  w.Pulse({1.2f, 1.2f}, 1.0f);  // half a second each way
  ui.Update(0.25f, 0.25f);
  // Halfway through the first leg: 1 + 0.2 x 0.5 = 1.1. The same value returns at 0.75 s, halfway
  // through the leg back.
  EXPECT_NEAR(w.localScale.x, 1.1f, 1e-4f);
  ui.Update(0.25f, 0.5f - 0.25f);
  ui.Update(0.25f, 0.25f);
  EXPECT_NEAR(w.localScale.x, 1.1f, 1e-3f) << "on its way back";
  for (int i = 0; i < 100; ++i) ui.Update(0.1f, 0.1f);
  EXPECT_TRUE(w.IsTweening());
  w.CancelTweens();
  EXPECT_FALSE(w.IsTweening());
  // Cancelling leaves the scale wherever the pulse had brought it; it is not put back to 1.
  float frozen = w.localScale.x;
  ui.Update(0.1f, 0.1f);
  EXPECT_EQ(w.localScale.x, frozen);
}

TEST(TweenCancel, ByTargetLeavesOthersAndJumpToEndCompletes) {
  UiSystem ui;
  auto& a = ui.root().Add<Widget>("a");
  auto& b = ui.root().Add<Widget>("b");
  int doneA = 0, doneB = 0;
  TweenOptions oa, ob;
  oa.onComplete = [&] { ++doneA; };
  ob.onComplete = [&] { ++doneB; };
  a.TweenMove({10, 0}, 1.0f, oa);
  b.TweenMove({10, 0}, 1.0f, ob);
  ui.Update(0.5f, 0.5f);
  // a stops at x 5, half of its 10 units, and stays there during the later Update. With jumpToEnd,
  // b takes its final value at once and does call onComplete.
  ui.tweens().Cancel(&a);
  EXPECT_EQ(doneA, 0) << "cancelled tweens do not complete";
  b.CancelTweens(/*jumpToEnd=*/true);
  EXPECT_EQ(b.localPosition.x, 10.0f);
  EXPECT_EQ(doneB, 1);
  ui.Update(1.0f, 1.0f);
  EXPECT_NEAR(a.localPosition.x, 5.0f, 1e-5f);
}

TEST(TweenCancel, DestroyedWidgetTakesItsTweensWithIt) {
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  bool called = false;
  TweenOptions o;
  o.onComplete = [&] { called = true; };
  w.TweenRotate(90, 0.2f, o);
  // Destroyed before the first Update: the tween must be dropped without completing, as it would
  // otherwise write to a widget that is gone.
  w.Destroy();
  ui.Update(0.5f, 0.5f);
  EXPECT_EQ(ui.tweens().size(), 0u);
  EXPECT_FALSE(called);
}

TEST(TweenReplace, NewTweenOfTheSamePropertyReplacesTheOld) {
  UiSystem ui;
  auto& w = ui.root().Add<Widget>("w");
  w.TweenMove({100, 0}, 1.0f, {});
  ui.Update(0.5f, 0.5f);
  // Starts from x 50, where the first tween had got to. Were the old one still running, it would
  // reach its own end in the same Update and pull x towards 100.
  w.TweenMove({0, 0}, 0.5f, {});
  w.TweenAlpha(0.5f, 0.5f, {});  // another property runs alongside
  ui.Update(0.5f, 0.5f);
  EXPECT_EQ(w.localPosition.x, 0.0f);
  EXPECT_EQ(w.alpha, 0.5f);
}

}  // namespace
}  // namespace cancha::ui
