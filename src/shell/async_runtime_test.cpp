#include "shell/async_runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace korvel::shell {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

bool finishes_within(const TaskHandle& handle, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!handle.finished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(2ms);
  }
  return handle.finished();
}

// Waits on a timer for `wait`; records how the wait ended.
asio::awaitable<void> sleeper(std::chrono::steady_clock::duration wait, std::promise<boost::system::error_code>& ended) {
  asio::steady_timer timer(co_await asio::this_coro::executor, wait);
  auto [ec] = co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
  ended.set_value(ec);
}

TEST(AsyncRuntime, PostedWorkRunsOnAWorkerAndAFailureDoesNotStopTheRuntime) {
  AsyncRuntime runtime(2);
  ::testing::internal::CaptureStderr();
  runtime.post([] { throw std::runtime_error("boom"); });
  std::promise<std::thread::id> ran_on;
  runtime.post([&] { ran_on.set_value(std::this_thread::get_id()); });
  auto future = ran_on.get_future();
  ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
  EXPECT_NE(future.get(), std::this_thread::get_id());
  // The failing work ran first on one of the workers; give its line a moment.
  std::this_thread::sleep_for(20ms);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("async_runtime: posted work failed: boom"),
            std::string::npos);
}

TEST(AsyncRuntime, AbortEndsATaskAtItsWaitingPoint) {
  AsyncRuntime runtime(2);
  std::promise<boost::system::error_code> ended;
  TaskHandle handle = runtime.spawn(sleeper(1h, ended));
  auto result = ended.get_future();
  EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout);
  EXPECT_FALSE(handle.finished());

  handle.abort();
  ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(result.get(), asio::error::operation_aborted);
  EXPECT_TRUE(finishes_within(handle, 5s));
  handle.abort();  // a second abort of an ended task does nothing
}

TEST(AsyncRuntime, AbortBeforeTheTaskFirstWaitsStillEndsIt) {
  AsyncRuntime runtime(2);
  std::promise<boost::system::error_code> ended;
  TaskHandle handle = runtime.spawn(sleeper(1h, ended));
  handle.abort();
  // Either the wait is cancelled or the task is stopped at it; it never sleeps on.
  EXPECT_TRUE(finishes_within(handle, 5s));
}

TEST(AsyncRuntime, DroppingTheHandleLeavesTheTaskRunning) {
  AsyncRuntime runtime(2);
  std::promise<boost::system::error_code> ended;
  auto result = ended.get_future();
  { TaskHandle dropped = runtime.spawn(sleeper(30ms, ended)); }
  ASSERT_EQ(result.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(result.get(), boost::system::error_code{});
}

TEST(AsyncRuntime, AHandleMayOutliveItsRuntime) {
  std::promise<boost::system::error_code> ended;
  TaskHandle handle;
  {
    AsyncRuntime runtime(1);
    handle = runtime.spawn(sleeper(1h, ended));
  }
  handle.abort();  // no runtime left to ask: nothing happens
  SUCCEED();
}

}  // namespace
}  // namespace korvel::shell
