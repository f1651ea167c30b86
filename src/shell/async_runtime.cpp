#include "shell/async_runtime.hpp"

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>

#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

namespace korvel::shell {

namespace asio = boost::asio;

namespace detail {

struct TaskState {
  using Strand = asio::strand<asio::io_context::executor_type>;

  explicit TaskState(Strand s) : strand(std::move(s)) {}

  std::mutex mutex;
  // Emptied when the runtime shuts down: a strand must not outlive its io_context,
  // but a handle may.
  std::optional<Strand> strand;
  // Emitted only on the strand, where the task's operations run.
  asio::cancellation_signal signal;
  std::atomic<bool> finished{false};
};

}  // namespace detail

namespace {

void report_task_error(std::exception_ptr error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "async_runtime: a task ended with an error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "async_runtime: a task ended with an unknown error\n";
  }
}

// Marks the task ended and reports a failure. It keeps the state, and with it the
// signal that the task's cancellation slot points into, alive as long as the task
// runs. It names its slot itself instead of using bind_cancellation_slot: a bound
// handler makes co_spawn store a copy of the strand inside the signal, which then
// could not outlive the io_context the way a handle may.
struct TaskCompletion {
  using cancellation_slot_type = asio::cancellation_slot;

  std::shared_ptr<detail::TaskState> state;

  cancellation_slot_type get_cancellation_slot() const noexcept { return state->signal.slot(); }

  void operator()(std::exception_ptr error) const {
    state->finished = true;
    report_task_error(error);
  }
};

}  // namespace

void TaskHandle::abort() const {
  if (!state_) return;
  std::lock_guard lock(state_->mutex);
  if (!state_->strand || state_->finished) return;
  asio::post(*state_->strand, [state = state_] { state->signal.emit(asio::cancellation_type::terminal); });
}

bool TaskHandle::finished() const { return !state_ || state_->finished; }

AsyncRuntime::AsyncRuntime(std::size_t workers) : work_(asio::make_work_guard(context_)) {
  if (workers == 0) {
    workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4);
  }
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) {
    workers_.emplace_back([this] { context_.run(); });
  }
}

AsyncRuntime::~AsyncRuntime() {
  work_.reset();
  context_.stop();
  for (auto& worker : workers_) {
    worker.join();
  }
  std::lock_guard lock(tasks_mutex_);
  for (const auto& weak : tasks_) {
    if (auto state = weak.lock()) {
      std::lock_guard state_lock(state->mutex);
      state->strand.reset();
    }
  }
}

TaskHandle AsyncRuntime::spawn(asio::awaitable<void> task) {
  auto state = std::make_shared<detail::TaskState>(asio::make_strand(context_));
  {
    std::lock_guard lock(tasks_mutex_);
    std::erase_if(tasks_, [](const auto& weak) { return weak.expired(); });
    tasks_.push_back(state);
  }
  asio::co_spawn(*state->strand, std::move(task), TaskCompletion{state});
  return TaskHandle(std::move(state));
}

void AsyncRuntime::post(std::function<void()> work) {
  asio::post(context_, [work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& e) {
      std::cerr << "async_runtime: posted work failed: " << e.what() << '\n';
    } catch (...) {
      std::cerr << "async_runtime: posted work failed with an unknown error\n";
    }
  });
}

}  // namespace korvel::shell
