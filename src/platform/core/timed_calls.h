#pragma once
// Delayed and repeated calls by name (Invoke, InvokeRepeating, CancelInvoke,
// IsInvoking). They count scaled time, so a pause holds them. Due calls run
// in due-time order, ties in the order they were scheduled; several pending
// calls of one name are allowed. A call scheduled while due calls run waits
// at least until the next frame.
//
// Pending calls sit in one array sorted on (due, schedule order), read from
// a moving front. A repeated call that has run goes back near the end (the
// next turn of a short period is about the latest thing pending), so places
// are looked for from the back and little ever moves. A cancelled call is
// only marked and is dropped when it reaches the front (or when the marked
// ones outnumber the live ones). Calls that are done go to a short list of
// spares and are used again, name buffer and all, so a steady game of
// scheduling and running calls allocates nothing.
//
// Repeated calls made one right after another for the same moment and
// period (every player's tick, set going as the players start) ride as one
// train: the queue holds the first, the others follow it in schedule order.
// No other call can come between them in the order (their schedule numbers
// are consecutive and their due times stay equal), so a train runs exactly
// as its calls would one by one, for one place in the queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cancha {

class Component;

class TimedCalls {
 public:
  TimedCalls() = default;
  TimedCalls(const TimedCalls&) = delete;
  TimedCalls& operator=(const TimedCalls&) = delete;
  ~TimedCalls();

  /// Calls `fn` once, `delay` scaled seconds after `now`.
  void Invoke(const Component* owner, std::string_view name, double now, float delay, std::function<void()> fn);
  /// Calls `fn` after `delay`, then every `rate` seconds (rate <= 0: every frame).
  void InvokeRepeating(const Component* owner, std::string_view name, double now, float delay, float rate,
                       std::function<void()> fn);
  /// Cancels every pending call of `owner` with that name.
  void Cancel(const Component* owner, std::string_view name);
  /// Cancels every pending call of `owner`.
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;
  /// Runs every call due at `now` (in order), catching up repeated ones.
  void Run(double now);
  /// Calls run so far (a frame that ran none changed nothing through them).
  uint64_t runs() const { return runs_; }
  /// Earliest due time of any pending call; a large number when none.
  double NextDue() const;
  /// Pending calls that have not been cancelled.
  size_t Count() const { return (queue_.size() - head_) + fresh_.size() + followers_ - cancelled_; }
  void Clear();

 private:
  struct Call {
    uint64_t seq;
    const Component* owner;
    std::string name;
    double due;
    double rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled;
    Call* next;  // the next call of its train (owned by the train's first)
  };
  using Box = std::unique_ptr<Call>;
  // An entry keeps its order key beside the call, so finding a place reads
  // only the array itself. Plain data, so entries move as bytes; the queue
  // owns the calls its entries point to.
  struct Entry {
    double due;
    uint64_t seq;
    Call* call;
  };

  Box Make(const Component* owner, std::string_view name, double due, double rate, std::function<void()> fn);
  // A call that is done: its function (and what it holds) goes now, the box is kept.
  void Recycle(Box call) const;
  void Add(Box call);
  // Const like PopFront: the queue is mutable, so the const look-ups can
  // settle a cancelled front.
  void Insert(Box call) const;
  Box PopFront() const;
  bool Empty() const { return head_ == queue_.size(); }
  const Entry& Front() const { return queue_[head_]; }
  void MarkCancelled(Call& c);
  // The first live follower of a cancelled first call, taken off its train
  // to stand in its place (same due time, its own schedule number); nullptr
  // when none is left.
  Call* TakeHeir(Call& first) const;
  // A cancelled first call hands the train's place to its heir.
  void PassOnTrain(Call& first) const;
  // Drops the cancelled followers of a train.
  void DropCancelledFollowers(Call& first) const;
  static void DeleteTrain(Call* first);
  void EndTrain() const { trainFirst_ = trainLast_ = nullptr; }
  // Drops cancelled calls from the front; the usual front is live.
  void DropCancelledFront() const {
    if (!Empty() && Front().call->cancelled) DropCancelledFrontNow();
  }
  void DropCancelledFrontNow() const;
  template <class Pred>
  void CancelWhere(Pred pred);
  template <class Pred>
  bool AnyLive(Pred pred) const;

  // Calls live on the heap, so a running call keeps its address while entries move.
  // Mutable: the const look-ups drop cancelled calls from the front.
  mutable std::vector<Entry> queue_;  // pending from head_ on, in order
  mutable size_t head_ = 0;
  std::vector<Box> fresh_;        // scheduled while Run is running; join the queue after it
  mutable size_t cancelled_ = 0;  // marked calls still held in queue_ or fresh_, followers included
  mutable size_t followers_ = 0;  // calls riding in a train behind its first
  // The train a repeated call made now may join: nothing else was made
  // since its last call, and its first has not run.
  mutable Call* trainFirst_ = nullptr;
  mutable Call* trainLast_ = nullptr;
  mutable std::vector<Box> spare_;  // done calls kept for reuse
  static constexpr size_t kMaxSpare = 64;
  uint64_t nextSeq_ = 1;
  uint64_t runs_ = 0;
  bool running_ = false;
};

}  // namespace cancha
