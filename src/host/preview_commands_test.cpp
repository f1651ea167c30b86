/*
 * Runs the preview commands over real loopback sockets and a runtime with two workers, and judges
 * them by what a client on the port sees. The fixture's state is shared by the starts and stops of
 * one test, so each start meets what the one before it left. Failures and overlapping starts are
 * staged by replacing single ListenerSteps, with the remaining steps left real.
 */
#include "host/preview_commands.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "preview/loopback_test_client.hpp"
#include "preview/test_game_folder.hpp"

namespace korvel::host {
namespace {

namespace http = boost::beast::http;
using preview::testing::becomes_refused;
using preview::testing::fetch;
using preview::testing::fetch_in_background;
using preview::testing::still_held;

class PreviewCommands : public ::testing::Test {
 protected:
  PreviewCommands() {
    // The titles differ so that a reply's body tells which folder was served.
    folder.write("index.html", "<title>First</title>");
    other.write("index.html", "<title>Second</title>");
  }

  // Tells whether a task is stored, not whether it still runs; it takes the same mutex as the
  // commands.
  bool has_server() {
    std::lock_guard lock(state.mutex);
    return state.server_task.has_value();
  }

  std::uint16_t start(const preview::testing::TestGameFolder& game) {
    auto port = start_game_preview(game.game().string(), state, runtime);
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; a failed
    // start then answers port 0.
    EXPECT_TRUE(port.has_value()) << (port ? "" : port.error());
    return port.value_or(0);
  }

  preview::testing::TestGameFolder folder;
  preview::testing::TestGameFolder other;
  // Declared before the runtime so it is destroyed after the workers have stopped.
  PreviewState state;
  shell::AsyncRuntime runtime{2};
};

TEST_F(PreviewCommands, StartServesTheFolderOnTheAnsweredPort) {
  const auto port = start(folder);
  ASSERT_NE(port, 0);
  const auto reply = fetch(port, "GET", "/");
  EXPECT_EQ(reply.result(), http::status::ok);
  EXPECT_EQ(reply.body(), "<title>First</title>");
  EXPECT_TRUE(has_server());
}

TEST_F(PreviewCommands, AStartAwaitingItsFillHoldsAnswersUntilTheFillForItsPortEnds) {
  const auto port = start_game_preview(folder.game().string(), state, runtime, true);
  ASSERT_TRUE(port.has_value());
  // The request has to wait in the background, since this thread is the one that settles the gate.
  auto held = fetch_in_background(*port);
  EXPECT_TRUE(still_held(held));
  // A fill for another server, an earlier one, is not this server's.
  game_preview_filled(state, static_cast<std::uint16_t>(*port + 1), true);
  EXPECT_TRUE(still_held(held));
  game_preview_filled(state, *port, true);
  EXPECT_EQ(held.get(), http::status::ok);
}

TEST_F(PreviewCommands, AStopOrARestartAnswersTheRequestsHeldForTheFill503) {
  const auto first = start_game_preview(folder.game().string(), state, runtime, true);
  ASSERT_TRUE(first.has_value());
  auto held_by_restart = fetch_in_background(*first);
  EXPECT_TRUE(still_held(held_by_restart));
  // The restart settles the first gate as failed while taking the old server out. The new one
  // awaits a fill as well, so the stop below also has a request to fail.
  const auto second = start_game_preview(other.game().string(), state, runtime, true);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(held_by_restart.get(), http::status::service_unavailable);

  auto held_by_stop = fetch_in_background(*second);
  EXPECT_TRUE(still_held(held_by_stop));
  stop_game_preview(state);
  EXPECT_EQ(held_by_stop.get(), http::status::service_unavailable);
}

TEST_F(PreviewCommands, ARestartReplacesTheServerAndTheOldPortRefuses) {
  const auto first = start(folder);
  const auto second = start(other);
  EXPECT_NE(first, second);
  // The abort is a request that the start does not wait for, so the old port need not refuse at
  // the moment the second start returns.
  EXPECT_TRUE(becomes_refused(first));
  EXPECT_EQ(fetch(second, "GET", "/").body(), "<title>Second</title>");
}

TEST_F(PreviewCommands, StopEndsTheServerAndTwoStopsBothAnswerNull) {
  const auto port = start(folder);
  EXPECT_EQ(stop_game_preview(state), nullptr);
  EXPECT_FALSE(has_server());
  EXPECT_TRUE(becomes_refused(port));
  // The second stop swaps an empty server for an empty one, so there is no task to abort and no
  // gate to settle.
  EXPECT_EQ(stop_game_preview(state), nullptr);
  EXPECT_FALSE(has_server());
}

TEST_F(PreviewCommands, AFolderThatDoesNotExistStartsAndAnswers404) {
  // A start does not check the folder; that it is missing shows only in the replies.
  auto port = start_game_preview((folder.outside() / "missing").string(), state, runtime);
  ASSERT_TRUE(port.has_value());
  EXPECT_EQ(fetch(*port, "GET", "/").result(), http::status::not_found);
  EXPECT_EQ(fetch(*port, "GET", "/index.html").body(), "");
}

// One failing step with its error and the expected start of the answer. The prefix is a
// std::string so that the C string from strerror can be appended to it.
struct FailureCase {
  const char* name;
  int failing_step;  // 0 bind, 1 set_nonblocking, 2 local_addr
  int error;
  std::string prefix;
};

TEST_F(PreviewCommands, ASocketStepThatFailsAnswersItsTextAndLeavesNoServer) {
  const FailureCase cases[] = {
      {"bind", 0, EADDRINUSE, "bind failed: "},
      {"set_nonblocking", 1, EBADF, "set_nonblocking failed: "},
      {"local_addr", 2, ENOTSOCK, "local_addr failed: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto running = start(folder);  // a server from before the failing start

    // A copy, as the system steps are one shared constant; only the step under test is replaced
    // below.
    ListenerSteps steps = system_listener_steps();
    std::uint16_t failed_socket_port = 0;
    if (c.failing_step == 0) {
      steps.bind_loopback = [&]() -> std::expected<preview::ListeningSocket, std::error_code> {
        return std::unexpected(std::error_code(c.error, std::system_category()));
      };
    } else {
      // Bind for real, so the test can see that the failed start closed its socket.
      steps.bind_loopback = [&] {
        // Goes to the system steps directly, because `steps.bind_loopback` is by now this very
        // lambda and would call itself without end.
        auto socket = system_listener_steps().bind_loopback();
        // Noted before the socket is handed over, as the failed start answers no port.
        if (socket) failed_socket_port = system_listener_steps().local_port(socket->get()).value_or(0);
        return socket;
      };
    }
    if (c.failing_step == 1) {
      steps.set_nonblocking = [&](int) { return std::error_code(c.error, std::system_category()); };
    }
    if (c.failing_step == 2) {
      steps.local_port = [&](int) -> std::expected<std::uint16_t, std::error_code> {
        return std::unexpected(std::error_code(c.error, std::system_category()));
      };
    }

    const auto answer = start_game_preview(other.game().string(), state, runtime, false, steps);
    ASSERT_FALSE(answer.has_value());
    // For the first case this is "bind failed: " followed by the system's text for EADDRINUSE.
    EXPECT_EQ(answer.error(), c.prefix + std::strerror(c.error));
    EXPECT_FALSE(has_server());
    EXPECT_TRUE(becomes_refused(running));
    // Stays 0 in the bind case, where no socket was opened. In the others the start closes its own
    // socket before it returns, so the port is expected to refuse at once, with no task to wind
    // down as for `running`.
    if (failed_socket_port != 0) {
      EXPECT_TRUE(preview::testing::refuses_connections(failed_socket_port));
    }
  }
}

TEST_F(PreviewCommands, AServerStoredByAnotherStartMeanwhileIsStoppedToo) {
  std::uint16_t overtaken = 0;
  ListenerSteps steps = system_listener_steps();
  // Another start runs to its end while this one is between its two lock steps.
  steps.bind_loopback = [&] {
    // By now the outer start has emptied the state and holds no lock, so the inner one can store
    // its server. The outer start later gets that server back from its swap and aborts it. The
    // inner call uses the default steps and so does not come back into this lambda.
    overtaken = start_game_preview(other.game().string(), state, runtime).value_or(0);
    return system_listener_steps().bind_loopback();
  };
  const auto port = start_game_preview(folder.game().string(), state, runtime, false, steps);
  ASSERT_TRUE(port.has_value());
  ASSERT_NE(overtaken, 0);
  EXPECT_TRUE(becomes_refused(overtaken));
  EXPECT_EQ(fetch(*port, "GET", "/").body(), "<title>First</title>");

  stop_game_preview(state);
  EXPECT_TRUE(becomes_refused(*port));
}

}  // namespace
}  // namespace korvel::host
