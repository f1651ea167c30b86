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
  address.sin_port = 0;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.get(), SOMAXCONN) != 0) {
    return std::unexpected(last_error());
  }
  return socket;
}

std::error_code set_socket_nonblocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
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

// Takes the handle out under the lock and aborts it; the abort is a request and
// does not wait for the old task to end.
void abort_running_server(PreviewState& state) {
  std::optional<shell::TaskHandle> previous;
  {
    std::lock_guard lock(state.mutex);
    previous = std::exchange(state.server_task, std::nullopt);
  }
  if (previous) {
    previous->abort();
  }
}

}  // namespace

const ListenerSteps& system_listener_steps() {
  static const ListenerSteps steps{bind_loopback_socket, set_socket_nonblocking, socket_local_port};
  return steps;
}

std::expected<std::uint16_t, std::string> start_game_preview(const std::string& game_dir, PreviewState& state,
                                                             shell::AsyncRuntime& runtime,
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
  const auto port = steps.local_port(socket->get());
  if (!port) {
    return std::unexpected("local_addr failed: " + port.error().message());
  }

  shell::TaskHandle task = runtime.spawn(preview::preview_server_task(game_dir, std::move(*socket)));

  std::optional<shell::TaskHandle> stored_meanwhile;
  {
    std::lock_guard lock(state.mutex);
    stored_meanwhile = std::exchange(state.server_task, std::move(task));
  }
  // Another start stored its server while this one bound: stop that one too, or it
  // would serve on out of reach of any stop.
  if (stored_meanwhile) {
    stored_meanwhile->abort();
  }
  return *port;
}

nlohmann::json stop_game_preview(PreviewState& state) {
  abort_running_server(state);
  return nullptr;
}

}  // namespace korvel::host
