#pragma once
// The generic state machine the game's machines are built on.
//
// A state owns a map from transition to target state, a Reason step (decide
// whether to move) and an Act step (do the state's work); both take the
// machine's context arguments. The first state added is the current one; a
// transition the current state does not accept is ignored, and so is the
// null transition.
//
// Two flavours, chosen once per machine by its Options:
// - plain (movement machines): no entry or exit action runs;
// - with entry/exit (match event machine): PerformTransition runs the
//   current state's OnLeave first, then looks the transition up; when the
//   state refuses it, the machine stays and the exit action has run all the
//   same; otherwise the target becomes current and its OnEnter runs.
// A null transition can log a message (the match machine logs one).

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace cancha {

template <class StateId, class Transition, StateId kNullState, Transition kNullTransition, class... Args>
class FsmState {
 public:
  explicit FsmState(StateId id) : id_(id) {}
  virtual ~FsmState() = default;

  StateId id() const { return id_; }

  /// Ignored for null values and for a transition already mapped.
  void AddTransition(Transition t, StateId target) {
    if (t == kNullTransition || target == kNullState || map_.count(t)) return;
    map_.emplace(t, target);
  }
  void DeleteTransition(Transition t) {
    if (t == kNullTransition) return;
    map_.erase(t);
  }
  /// The target of `t`, or the null state when `t` is null or not accepted.
  StateId GetOutputState(Transition t) const {
    if (t == kNullTransition) return kNullState;
    auto it = map_.find(t);
    return it == map_.end() ? kNullState : it->second;
  }
  const std::map<Transition, StateId>& transitions() const { return map_; }

  virtual void Reason(Args...) {}
  virtual void Act(Args...) {}
  virtual void OnEnter() {}
  virtual void OnLeave() {}

 private:
  StateId id_;
  std::map<Transition, StateId> map_;
};


template <class StateId, class Transition, StateId kNullState, Transition kNullTransition, class... Args>
class FsmSystem {
 public:
  using State = FsmState<StateId, Transition, kNullState, kNullTransition, Args...>;

  struct Options {
    bool runEntryExit = false;          ///< run OnLeave/OnEnter around transitions
    std::string nullTransitionMessage;  ///< logged on a null transition when not empty
  };

  FsmSystem() = default;
  explicit FsmSystem(Options options) : options_(std::move(options)) {}

  /// The first state becomes current without its entry action; a state whose
  /// id is already present is ignored.
  void AddState(std::unique_ptr<State> s) {
    if (!s) return;
    if (states_.empty()) {
      current_ = s.get();
      currentId_ = s->id();
      states_.push_back(std::move(s));
      return;
    }
    for (const auto& e : states_) {
      if (e->id() == s->id()) return;
    }
    states_.push_back(std::move(s));
  }

  void DeleteState(StateId id) {
    if (id == kNullState) return;
    auto it = std::find_if(states_.begin(), states_.end(), [&](const auto& e) { return e->id() == id; });
    if (it == states_.end()) return;
    if (it->get() == current_) current_ = nullptr;
    states_.erase(it);
  }

  /// Performs `t` (see the banner). Returns true when the state changed.
  bool PerformTransition(Transition t) {
    if (t == kNullTransition) {
      if (!options_.nullTransitionMessage.empty()) Log(options_.nullTransitionMessage);
      return false;
    }
    if (!current_) return false;
    if (options_.runEntryExit) current_->OnLeave();
    const StateId target = current_->GetOutputState(t);
    if (target == kNullState) return false;
    State* next = Get(target);
    if (!next) return false;
    currentId_ = target;
    current_ = next;
    if (options_.runEntryExit) current_->OnEnter();
    return true;
  }

  State* CurrentState() const { return current_; }
  StateId CurrentStateID() const { return currentId_; }
  State* Get(StateId id) const {
    for (const auto& e : states_) {
      if (e->id() == id) return e.get();
    }
    return nullptr;
  }
  size_t size() const { return states_.size(); }

 private:
  Options options_;
  std::vector<std::unique_ptr<State>> states_;
  State* current_ = nullptr;
  StateId currentId_ = kNullState;
};

}  // namespace cancha
