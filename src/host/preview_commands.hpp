#pragma once
// The preview commands over PreviewState. start_game_preview runs on a worker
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
// or "local_addr failed: " followed by the system's error text. With `await_fill`
// the new server holds its answers until game_preview_filled settles its fill, so
// its window may open before the folder is written.
std::expected<std::uint16_t, std::string> start_game_preview(const std::string& game_dir, PreviewState& state,
                                                             shell::AsyncRuntime& runtime, bool await_fill = false,
                                                             const ListenerSteps& steps = system_listener_steps());

// The fill of the folder of the server on `port` has ended: its held answers are let
// through when `filled`, answered 503 otherwise. A server no longer running is left be.
void game_preview_filled(PreviewState& state, std::uint16_t port, bool filled);

// Aborts the running preview server, if any; answers it held are 503. Answers null;
// it cannot fail.
nlohmann::json stop_game_preview(PreviewState& state);

}  // namespace korvel::host
