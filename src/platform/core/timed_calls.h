#pragma once
// Delayed and repeated calls by name (Invoke, InvokeRepeating, CancelInvoke,
// IsInvoking). They count scaled time, so a pause holds them. Due calls run
// in due-time order, ties in the order they were scheduled; several pending
// calls of one name are allowed. A call scheduled while due calls run waits
// at least until the next frame.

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
  /// Calls `fn` once, `delay` scaled seconds after `now`.
  void Invoke(const Component* owner, std::string name, double now, float delay, std::function<void()> fn);
  /// Calls `fn` after `delay`, then every `rate` seconds (rate <= 0: every frame).
  void InvokeRepeating(const Component* owner, std::string name, double now, float delay, float rate,
                       std::function<void()> fn);
  /// Cancels every pending call of `owner` with that name.
  void Cancel(const Component* owner, std::string_view name);
  /// Cancels every pending call of `owner`.
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;
  /// Runs every call due at `now` (in order), catching up repeated ones.
  void Run(double now);
  /// Earliest due time of any pending call; a large number when none.
  double NextDue() const;
  size_t Count() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 public:
  /// One pending call (exposed only so the ordering helper can name it).
  struct Call {
    uint64_t seq;
    const Component* owner;
    std::string name;
    double due;
    double rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled;
  };

 private:
  void Insert(std::unique_ptr<Call> call);
  // Boxed so a running call keeps its place while it schedules others.
  std::vector<std::unique_ptr<Call>> calls_;
  uint64_t nextSeq_ = 1;
  double lowestDue_ = 1e300;  // no pending call is due before this (a lower bound)
};

}  // namespace cancha
