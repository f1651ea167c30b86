#pragma once
// Holds a preview server's answers until the folder it serves is filled, so the game's
// window can open, and send its first request, while the build is still being written.
// Settled once, from any thread: filled, or failed (the fill failed, was given up, or
// its server was stopped).
#include <functional>
#include <mutex>
#include <vector>

namespace korvel::preview {

class FillGate {
 public:
  enum class State { filling, filled, failed };

  State state() const;

  // The first call settles the gate and wakes every waiter; later ones change nothing.
  void settle(bool filled);

  // Calls `wake` once the gate has settled: on the settling thread, or here at once when
  // it has already. `wake` must not call back into the gate.
  void when_settled(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  State state_ = State::filling;
  std::vector<std::function<void()>> waiters_;
};

}  // namespace korvel::preview
