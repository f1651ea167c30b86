/*
 * Keeps callbacks under a mutex until the one settling call, then runs them.
 */
#include "preview/fill_gate.hpp"

#include <utility>

namespace korvel::preview {

FillGate::State FillGate::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void FillGate::settle(bool filled) {
  std::vector<std::function<void()>> waiters;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::filling) return;
    state_ = filled ? State::filled : State::failed;
    waiters = std::exchange(waiters_, {});
  }
  // Run after the lock is released, so a slow callback does not block state() or when_settled() on
  // other threads.
  for (auto& wake : waiters) wake();
}

void FillGate::when_settled(std::function<void()> wake) {
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::filling) {
      waiters_.push_back(std::move(wake));
      return;
    }
  }
  wake();
}

}  // namespace korvel::preview
