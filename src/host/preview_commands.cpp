/*
 * Keeps one preview server at a time in a PreviewState. A start takes out and aborts the stored
 * server, runs the three listener steps, spawns the serving task and swaps it into the state; a
 * stop swaps in an empty server instead. Task, gate and port change together under the state's
 * mutex, while aborting and settling happen after it is released. The end of a fill finds its
 * server by port.
 */
#include "host/preview_commands.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <utility>

namespace korvel::host {
namespace {

std::error_code last_error() { return {errno, std::system_category()}; }

std::expected<preview::ListeningSocket, std::error_code> bind_loopback_socket() {
  preview::ListeningSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket) {
    return std::unexpected(last_error());
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 lets the system choose, so the number is known only after the bind and has to be read
  // back with socket_local_port.
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.get(), SOMAXCONN) != 0) {
    // The error is read before `socket` is destroyed, since closing it could change errno.
    return std::unexpected(last_error());
  }
  return socket;
}

std::error_code set_socket_nonblocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  // F_SETFL replaces the whole set of status flags, so O_NONBLOCK is added to those just read.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    return last_error();
  }
  return {};
}

std::expected<std::uint16_t, std::error_code> socket_local_port(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return std::unexpected(last_error());
  }
  return ntohs(address.sin_port);
}

struct RunningServer {
  std::optional<shell::TaskHandle> task;
  std::shared_ptr<preview::FillGate> gate;
};

// A server taken out of the state: its task aborted (a request, not waited for) and
// the answers it holds released as failed, since its fill is given up.
void abort_server(RunningServer server) {
  if (server.task) server.task->abort();
  if (server.gate) server.gate->settle(false);
}

// Hands the previous server back instead of aborting it here, so that the lock covers the swap
// alone.
RunningServer exchange_server(PreviewState& state, RunningServer next, std::uint16_t port) {
  std::lock_guard lock(state.mutex);
  RunningServer previous{std::exchange(state.server_task, std::move(next.task)),
                         std::exchange(state.fill_gate, std::move(next.gate))};
  state.port = port;
  return previous;
}

void abort_running_server(PreviewState& state) { abort_server(exchange_server(state, {}, 0)); }

}  // namespace

const ListenerSteps& system_listener_steps() {
  static const ListenerSteps steps{bind_loopback_socket, set_socket_nonblocking, socket_local_port};
  return steps;
}

std::expected<std::uint16_t, std::string> start_game_preview(const std::string& game_dir, PreviewState& state,
                                                             shell::AsyncRuntime& runtime, bool await_fill,
                                                             const ListenerSteps& steps) {
  // The old server goes first, so a start that fails below leaves none running.
  abort_running_server(state);

  auto socket = steps.bind_loopback();
  if (!socket) {
    return std::unexpected("bind failed: " + socket.error().message());
  }
  if (const auto ec = steps.set_nonblocking(socket->get())) {
    return std::unexpected("set_nonblocking failed: " + ec.message());
  }
  // Asked while this function still owns the socket, which moves into the server task below.
  const auto port = steps.local_port(socket->get());
  if (!port) {
    return std::unexpected("local_addr failed: " + port.error().message());
  }

  auto gate = await_fill ? std::make_shared<preview::FillGate>() : nullptr;
  shell::TaskHandle task = runtime.spawn(preview::preview_server_task(game_dir, std::move(*socket), {}, gate));

  // Another start stored its server while this one bound: stop that one too, or it
  // would serve on out of reach of any stop.
  abort_server(exchange_server(state, {std::move(task), std::move(gate)}, *port));
  return *port;
}

void game_preview_filled(PreviewState& state, std::uint16_t port, bool filled) {
  std::shared_ptr<preview::FillGate> gate;
  {
    std::lock_guard lock(state.mutex);
    // A late report for a replaced server carries another port and is dropped. The copied pointer
    // keeps the gate alive after the unlock, even if a restart takes the server out meanwhile.
    if (state.server_task && state.port == port) gate = state.fill_gate;
  }
  if (gate) gate->settle(filled);
}

nlohmann::json stop_game_preview(PreviewState& state) {
  abort_running_server(state);
  return nullptr;
}

}  // namespace korvel::host
