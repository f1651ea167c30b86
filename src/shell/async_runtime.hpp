#pragma once
// The shell's asynchronous runtime: one Boost.Asio io_context run by a few worker
// threads. Work is either posted (detached, fire and forget) or spawned as a
// coroutine task whose handle can abort it. Every task runs on a strand of its
// own, so its coroutine never runs on two threads at once.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace korvel::shell {

namespace detail {
struct TaskState;
}

// A spawned task. abort() asks the task to stop and returns at once: the task ends
// at its next waiting point (an awaited operation is cancelled). Dropping the
// handle without abort() leaves the task running. Copies share one task.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

  void abort() const;
  // True once the task's coroutine has returned (or thrown).
  bool finished() const;
  explicit operator bool() const { return state_ != nullptr; }

 private:
  std::shared_ptr<detail::TaskState> state_;
};

class AsyncRuntime {
 public:
  // `workers` threads; 0 picks a few, by the machine.
  explicit AsyncRuntime(std::size_t workers = 0);
  // Stops the workers; tasks still waiting are destroyed without running on.
  ~AsyncRuntime();
  AsyncRuntime(const AsyncRuntime&) = delete;
  AsyncRuntime& operator=(const AsyncRuntime&) = delete;

  // Starts `task` on a new strand. The coroutine does not start before this returns.
  TaskHandle spawn(boost::asio::awaitable<void> task);
  // Runs `work` once on a worker thread. An exception it throws is reported on the
  // standard error stream, not passed on.
  void post(std::function<void()> work);

  boost::asio::io_context& context() { return context_; }

 private:
  boost::asio::io_context context_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::vector<std::thread> workers_;
  std::mutex tasks_mutex_;
  std::vector<std::weak_ptr<detail::TaskState>> tasks_;
};

}  // namespace korvel::shell
