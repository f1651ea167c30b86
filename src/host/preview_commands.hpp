#pragma once
// The two preview commands over PreviewState. start_game_preview runs on a worker
// of the asynchronous runtime and never waits; stop_game_preview runs inline on the
// thread that received the command.
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "host/preview_state.hpp"
#include "preview/preview_server.hpp"
#include "shell/async_runtime.hpp"

namespace korvel::host {

// The socket steps of a start, replaceable so a test can make one of them fail.
struct ListenerSteps {
  // A TCP socket bound to 127.0.0.1 on a port the system picks, listening.
  std::function<std::expected<preview::ListeningSocket, std::error_code>()> bind_loopback;
  std::function<std::error_code(int fd)> set_nonblocking;
  std::function<std::expected<std::uint16_t, std::error_code>(int fd)> local_port;
};

// The steps over the system's sockets.
const ListenerSteps& system_listener_steps();

// Replaces any running preview server with a new one serving `game_dir` on a fresh
// loopback port; answers the port, or "bind failed: ", "set_nonblocking failed: "
// or "local_addr failed: " followed by the system's error text.
std::expected<std::uint16_t, std::string> start_game_preview(const std::string& game_dir, PreviewState& state,
                                                             shell::AsyncRuntime& runtime,
                                                             const ListenerSteps& steps = system_listener_steps());

// Aborts the running preview server, if any. Answers null; it cannot fail.
nlohmann::json stop_game_preview(PreviewState& state);

}  // namespace korvel::host
