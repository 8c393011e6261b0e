// The timed-call queue on its own: order across periods in one long frame,
// calls made while calls run, cancelling from inside, and many cancelled
// calls leaving the live ones in order.
#include "platform/core/timed_calls.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace cancha {
namespace {

// Owners are only compared, never used: any distinct addresses do.
const Component* const kA = reinterpret_cast<const Component*>(0x10);
const Component* const kB = reinterpret_cast<const Component*>(0x20);
const Component* const kC = reinterpret_cast<const Component*>(0x30);
const Component* const kD = reinterpret_cast<const Component*>(0x40);

TEST(TimedCalls, LongFrameRunsEveryTurnInDueThenScheduleOrder) {
  TimedCalls calls;
  std::vector<std::string> log;
  calls.InvokeRepeating(kA, "fast", 0.0, 0.0f, 0.125f, [&] { log.push_back("fast"); });
  calls.InvokeRepeating(kB, "slow", 0.0, 0.25f, 1.0f, [&] { log.push_back("slow"); });
  calls.Invoke(kA, "once", 0.0, 0.25f, [&] { log.push_back("once"); });
  calls.Run(0.0);
  EXPECT_EQ(log, (std::vector<std::string>{"fast"}));
  log.clear();
  // One frame reaching 0.375 s: the fast call catches up its turns at
  // 0.125, 0.25 and 0.375; at 0.25 the calls scheduled first go first.
  calls.Run(0.375);
  EXPECT_EQ(log, (std::vector<std::string>{"fast", "fast", "slow", "once", "fast"}));
  EXPECT_EQ(calls.Count(), 2u);
  EXPECT_EQ(calls.NextDue(), 0.5);
}

TEST(TimedCalls, CallsMadeOrCancelledWhileRunning) {
  TimedCalls calls;
  std::vector<std::string> log;
  calls.InvokeRepeating(kA, "self", 0.0, 0.0f, 0.1f, [&] {
    log.push_back("self");
    calls.Cancel(kA, "self");  // a repeated call may end itself
    calls.Invoke(kB, "now", 0.0, 0.0f, [&] { log.push_back("now"); });
  });
  calls.Invoke(kB, "later", 0.0, 0.0f, [&] { log.push_back("later"); });
  calls.Run(0.0);
  // "now" was made while calls ran: it waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"self", "later"}));
  EXPECT_TRUE(calls.IsInvoking(kB, "now"));
  EXPECT_FALSE(calls.IsInvoking(kA));
  log.clear();
  calls.Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  EXPECT_EQ(calls.Count(), 0u);

  // Clearing from inside a call stops everything else that was due.
  calls.Invoke(kA, "clear", 1.0, 0.0f, [&] { calls.Clear(); });
  calls.Invoke(kA, "after", 1.0, 0.0f, [&] { log.push_back("after"); });
  calls.Run(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
  EXPECT_EQ(calls.Count(), 0u);
}

TEST(TimedCalls, ManyCancelledCallsLeaveTheLiveOnesInOrder) {
  TimedCalls calls;
  std::vector<int> ran;
  for (int i = 0; i < 200; ++i) {
    const Component* owner = i % 4 == 0 ? kA : kB;
    calls.Invoke(owner, "n", 0.0, static_cast<float>(200 - i) * 0.01f, [&ran, i] { ran.push_back(i); });
  }
  calls.CancelAll(kB);  // three in four go
  EXPECT_EQ(calls.Count(), 50u);
  calls.Run(10.0);
  ASSERT_EQ(ran.size(), 50u);
  for (size_t k = 1; k < ran.size(); ++k) EXPECT_GT(ran[k - 1], ran[k]) << "latest scheduled is due first";
  EXPECT_EQ(calls.NextDue(), std::numeric_limits<double>::max());
}

// Done calls are used again: what a call holds goes when it is done, and a
// reused call answers to its new name and owner only.
TEST(TimedCalls, ReusedCallsHoldNothingOfTheirLastUse) {
  TimedCalls calls;
  auto held = std::make_shared<int>(1);
  const std::weak_ptr<int> watch = held;
  int ran = 0;
  calls.Invoke(kA, "a name too long to sit inside a string", 0.0, 0.0f, [held, &ran] { ran += *held; });
  calls.Invoke(kA, "cancelled before its turn", 0.0, 0.5f, [held] {});
  held.reset();
  calls.Cancel(kA, "cancelled before its turn");
  calls.Run(0.0);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(calls.NextDue(), std::numeric_limits<double>::max());  // drops the cancelled one
  EXPECT_TRUE(watch.expired()) << "a done or dropped call keeps nothing alive";
  for (int round = 0; round < 3; ++round) {
    calls.Invoke(kB, "x", 1.0 + round, 0.0f, [&ran] { ran += 10; });
    EXPECT_TRUE(calls.IsInvoking(kB, "x"));
    EXPECT_FALSE(calls.IsInvoking(kA));
    EXPECT_FALSE(calls.IsInvoking(kB, "a name too long to sit inside a string"));
    calls.Run(1.0 + round);
  }
  EXPECT_EQ(ran, 31);
  EXPECT_EQ(calls.Count(), 0u);
}

// Repeated calls made together for one moment and period share one place in
// the queue (every player's tick); they must still run exactly as separate
// calls would, whatever is cancelled or made around them.
TEST(TimedCalls, CallsMadeTogetherRunAsTheyWouldOneByOne) {
  TimedCalls calls;
  std::vector<std::string> log;
  auto tick = [&](const char* who) { return [&log, who] { log.push_back(who); }; };
  calls.InvokeRepeating(kA, "tick", 0.0, 0.0f, 0.25f, tick("a"));
  calls.InvokeRepeating(kB, "tick", 0.0, 0.0f, 0.25f, tick("b"));
  calls.InvokeRepeating(kC, "tick", 0.0, 0.0f, 0.25f, tick("c"));
  calls.Invoke(kD, "once", 0.0, 0.25f, tick("once"));
  calls.InvokeRepeating(kD, "slow", 0.0, 0.25f, 0.5f, tick("slow"));
  calls.InvokeRepeating(kD, "tick", 0.0, 0.0f, 0.25f, tick("d"));  // made after others: its own place
  EXPECT_EQ(calls.Count(), 6u);
  calls.Run(0.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  log.clear();
  // A long frame: each turn at 0.25 in schedule order, then the turn at 0.5.
  calls.Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "once", "slow", "d", "a", "b", "c", "d"}));
  log.clear();

  // The first of them cancelled: the others keep their places.
  calls.Cancel(kA, "tick");
  EXPECT_FALSE(calls.IsInvoking(kA));
  EXPECT_TRUE(calls.IsInvoking(kB, "tick"));
  EXPECT_TRUE(calls.IsInvoking(kC));
  EXPECT_EQ(calls.Count(), 4u);
  calls.Run(0.75);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "slow", "d"}));
  log.clear();

  // One cancelled from inside another's turn is skipped in that same turn.
  calls.Cancel(kB, "tick");
  calls.InvokeRepeating(kA, "tick", 1.0, 0.0f, 0.25f, [&] {
    log.push_back("a2");
    calls.Cancel(kC, "tick");
  });
  calls.InvokeRepeating(kC, "tick", 1.0, 0.0f, 0.25f, tick("c2"));
  calls.InvokeRepeating(kB, "tick", 1.0, 0.0f, 0.25f, tick("b2"));
  EXPECT_EQ(calls.Count(), 6u);  // c, d, slow and the three new ones
  calls.Run(1.0);
  // b's place passes to c; a2 cancels both of kC's calls, so c2 is skipped.
  EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "a2", "b2"}));
  EXPECT_FALSE(calls.IsInvoking(kC));
  EXPECT_EQ(calls.Count(), 4u);  // d, slow, a2, b2
  log.clear();

  // Clearing from inside a turn stops the rest of it.
  calls.Clear();
  calls.InvokeRepeating(kA, "tick", 2.0, 0.0f, 0.25f, [&] {
    log.push_back("clear");
    calls.Clear();
  });
  calls.InvokeRepeating(kB, "tick", 2.0, 0.0f, 0.25f, tick("never"));
  calls.Run(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(calls.Count(), 0u);
  calls.Run(3.0);
  EXPECT_EQ(log, (std::vector<std::string>{"clear"}));

  // Most of a long train cancelled at once, its first among them: the rest
  // keep their order.
  std::vector<int> ran;
  std::vector<std::unique_ptr<int>> owners;
  for (int i = 0; i < 40; ++i) {
    owners.push_back(std::make_unique<int>(i));
    const auto* owner = reinterpret_cast<const Component*>(owners.back().get());
    calls.InvokeRepeating(owner, "tick", 4.0, 0.0f, 1.0f, [&ran, i] { ran.push_back(i); });
  }
  for (int i = 0; i < 40; ++i) {
    if (i % 8 != 3) calls.CancelAll(reinterpret_cast<const Component*>(owners[i].get()));
  }
  EXPECT_EQ(calls.Count(), 5u);
  calls.Run(5.0);
  EXPECT_EQ(ran, (std::vector<int>{3, 11, 19, 27, 35, 3, 11, 19, 27, 35}));
}

}  // namespace
}  // namespace cancha
