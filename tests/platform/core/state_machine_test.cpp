// The generic state machine in both flavours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/state_machine.h"

namespace cancha {
namespace {

// Builds small machines of two states and checks which transitions they take, refuse or ignore.
// Build wires A and B, and each test then sends transitions and reads the current state, the
// return value and a log written by the states. The options choose between a plain flavour, which
// calls no entry or exit action, and one that does. S::C is never added and T::ToC never mapped,
// so they stand for the unknown cases.
enum class S { Null = 0, A, B, C };
enum class T { Null = 0, ToA, ToB, ToC };

using State = FsmState<S, T, S::Null, T::Null, std::vector<std::string>&>;
using Machine = FsmSystem<S, T, S::Null, T::Null, std::vector<std::string>&>;

struct Named : State {
  // Held as a plain pointer, so the vector must outlive the machine. The tests declare it first.
  std::vector<std::string>* log;
  std::string n;
  Named(S id, std::string name, std::vector<std::string>* l) : State(id), log(l), n(std::move(name)) {}
  void OnEnter() override { log->push_back("enter " + n); }
  void OnLeave() override { log->push_back("leave " + n); }
  void Act(std::vector<std::string>& out) override { out.push_back("act " + n); }
};

Machine Build(Machine::Options opt, std::vector<std::string>* log) {
  Machine m(std::move(opt));
  auto a = std::make_unique<Named>(S::A, "A", log);
  a->AddTransition(T::ToB, S::B);
  // The first mapping wins, so ToB still leads to B.
  a->AddTransition(T::ToB, S::C);  // already mapped: ignored
  a->AddTransition(T::Null, S::C);  // null: ignored
  auto b = std::make_unique<Named>(S::B, "B", log);
  b->AddTransition(T::ToA, S::A);
  // A goes in first because the first state added becomes the current one.
  m.AddState(std::move(a));
  m.AddState(std::move(b));
  // The name B2 would show in the log if this state had replaced B.
  m.AddState(std::make_unique<Named>(S::B, "B2", log));  // same id: ignored
  return m;
}

TEST(StateMachine, PlainFlavourAcceptsRefusesAndIgnoresNull) {
  std::vector<std::string> log;
  Machine m = Build({}, &log);
  EXPECT_EQ(m.CurrentStateID(), S::A) << "the first state added is the initial one";
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m.CurrentState()->GetOutputState(T::ToB), S::B);
  EXPECT_FALSE(m.PerformTransition(T::ToC));
  EXPECT_EQ(m.CurrentStateID(), S::A);
  EXPECT_TRUE(m.PerformTransition(T::ToB));
  EXPECT_EQ(m.CurrentStateID(), S::B);
  EXPECT_FALSE(m.PerformTransition(T::Null));
  EXPECT_TRUE(log.empty()) << "no entry or exit action in the plain flavour";
  std::vector<std::string> out;
  m.CurrentState()->Act(out);
  EXPECT_EQ(out, (std::vector<std::string>{"act B"}));
}

TEST(StateMachine, EntryExitFlavourRunsLeaveEvenWhenRefused) {
  std::vector<std::string> log;
  LogCapture capture;
  Machine m = Build({true, "FSM ERROR: NullTransition is not allowed for a real transition"}, &log);
  EXPECT_TRUE(m.PerformTransition(T::ToB));
  EXPECT_EQ(log, (std::vector<std::string>{"leave A", "enter B"}));
  log.clear();
  // B has no mapping for ToC. The exit action runs before the lookup fails, so OnLeave can be
  // called on a state that then stays current.
  EXPECT_FALSE(m.PerformTransition(T::ToC));
  EXPECT_EQ(log, (std::vector<std::string>{"leave B"})) << "refused: exit ran, no entry";
  EXPECT_EQ(m.CurrentStateID(), S::B);
  log.clear();
  // Null is turned down before the exit action, unlike an unmapped transition, and logs the
  // message given in the options.
  EXPECT_FALSE(m.PerformTransition(T::Null));
  EXPECT_TRUE(log.empty()) << "null: nothing runs";
  EXPECT_TRUE(capture.Contains("FSM ERROR: NullTransition is not allowed for a real transition"));
}

TEST(StateMachine, DeleteStateAndTransition) {
  std::vector<std::string> log;
  Machine m = Build({}, &log);
  m.CurrentState()->DeleteTransition(T::ToB);
  // A transition that is not mapped reads as S::Null, the same value that marks no state.
  EXPECT_EQ(m.CurrentState()->GetOutputState(T::ToB), S::Null);
  // Deleting the null id changes nothing; the size of 1 below comes from removing B alone.
  m.DeleteState(S::Null);
  m.DeleteState(S::B);
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(m.Get(S::B), nullptr);
}

}  // namespace
}  // namespace cancha
