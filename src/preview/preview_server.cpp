#include "preview/preview_server.hpp"

#include <signal.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>

namespace korvel::preview {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t request_body_limit = 64 * 1024;
constexpr std::uint32_t request_header_limit = 16 * 1024;
// One sendfile call sends at most this much, so one large file does not keep a
// worker from the other connections of its thread.
constexpr std::size_t sendfile_slice = 1 << 20;

struct ServerState {
  ServedFolder folder;
  std::uint16_t port = 0;
  ServerLimits limits;
  std::shared_ptr<FillGate> gate;
  std::atomic<std::size_t> open_connections{0};

  ServerState(const std::string& root, std::uint16_t own_port, ServerLimits server_limits,
              std::shared_ptr<FillGate> fill_gate)
      : folder(root), port(own_port), limits(server_limits), gate(std::move(fill_gate)) {}
};

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool is_http_parse_error(const beast::error_code& ec) {
  return ec.category() == beast::http::make_error_code(beast::http::error::bad_target).category() &&
         ec != beast::http::error::end_of_stream;
}

// Disconnects and time-outs are how connections end; anything else is worth a line.
bool is_ordinary_disconnect(const beast::error_code& ec) {
  return ec == beast::http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
         ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
         ec == asio::error::operation_aborted || ec == asio::error::not_connected ||
         ec == asio::error::bad_descriptor;
}

// One connection: its socket, the one read buffer and the one head buffer it keeps
// for all its requests, and the deadline its watchdog enforces by closing the socket.
struct Connection {
  Connection(tcp::socket s, std::shared_ptr<ServerState> server_state)
      : socket(std::move(s)), watchdog(socket.get_executor()), state(std::move(server_state)) {
    deadline = Clock::now() + state->limits.idle;
  }
  ~Connection() { state->open_connections.fetch_sub(1, std::memory_order_relaxed); }

  // With equal limits deadlines only move later and the watchdog just re-arms when
  // it wakes; a deadline moved earlier than the armed one wakes it now.
  void allow(std::chrono::milliseconds time) {
    deadline = Clock::now() + time;
    if (deadline < armed) watchdog.cancel();
  }

  tcp::socket socket;
  asio::steady_timer watchdog;
  Clock::time_point deadline;
  Clock::time_point armed = Clock::time_point::max();
  beast::flat_buffer buffer;
  std::string head;
  std::shared_ptr<ServerState> state;
};

// Closes the socket once its deadline has passed; a pending read, write or wait then
// ends with operation_aborted. The deadline moves on with each step of the
// connection, so the timer only wakes to re-arm.
asio::awaitable<void> watch(std::shared_ptr<Connection> c) {
  while (c->socket.is_open()) {
    c->armed = c->deadline;
    c->watchdog.expires_at(c->armed);
    auto [ec] = co_await c->watchdog.async_wait(asio::as_tuple(asio::use_awaitable));
    if (!c->socket.is_open()) break;
    if (Clock::now() >= c->deadline) {
      beast::error_code ignored;
      c->socket.shutdown(tcp::socket::shutdown_both, ignored);
      c->socket.close(ignored);
      break;
    }
  }
}

// Repeats `step` (one non-blocking send of at most the bytes left; answers what it
// sent, or -1 with errno) until `total` bytes are out, waiting for room whenever the
// socket is full. Each step that moves bytes gives the connection more time.
template <class Step>
asio::awaitable<beast::error_code> send_all(Connection& c, std::uint64_t total, Step step) {
  while (total > 0) {
    const ssize_t n = step(total);
    if (n > 0) {
      total -= static_cast<std::uint64_t>(n);
      c.allow(c.state->limits.write_stall);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      auto [ec] = co_await c.socket.async_wait(tcp::socket::wait_write, asio::as_tuple(asio::use_awaitable));
      if (ec) co_return ec;
      continue;
    }
    // Nothing sent without an error: the file shrank after its size was announced;
    // the answer cannot be completed and the connection is closed.
    co_return n == 0 ? beast::error_code(http::error::short_read) : beast::error_code(errno, beast::system_category());
  }
  co_return beast::error_code{};
}

// The head: `more` says a body follows, so the kernel may put both in one packet.
asio::awaitable<beast::error_code> send_text(Connection& c, std::string_view text, bool more) {
  const int flags = MSG_NOSIGNAL | (more ? MSG_MORE : 0);
  co_return co_await send_all(c, text.size(), [&](std::uint64_t left) {
    return ::send(c.socket.native_handle(), text.data() + (text.size() - left), left, flags);
  });
}

// The body, from the kernel's page cache to the socket, never through this
// process's memory.
asio::awaitable<beast::error_code> send_file(Connection& c, const Answer& answer) {
  off_t offset = answer.offset;
  co_return co_await send_all(c, answer.body_length, [&](std::uint64_t left) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(left, sendfile_slice));
    return ::sendfile(c.socket.native_handle(), answer.file.get(), &offset, wanted);
  });
}

asio::awaitable<beast::error_code> send_answer(Connection& c, const Answer& answer) {
  c.head.clear();
  write_answer_head(answer, c.head);
  c.allow(c.state->limits.write_stall);
  if (auto ec = co_await send_text(c, c.head, answer.body_length > 0)) co_return ec;
  if (answer.body_length > 0) co_return co_await send_file(c, answer);
  co_return beast::error_code{};
}

// True once the folder may be served: there is no gate or its fill is in. A request
// waits here while it is filling, up to its limit.
asio::awaitable<bool> folder_filled(Connection& c) {
  FillGate* gate = c.state->gate.get();
  if (gate == nullptr) co_return true;
  if (gate->state() == FillGate::State::filling) {
    const auto wait = c.state->limits.fill_wait;
    c.allow(wait + c.state->limits.write_stall);
    auto timer = std::make_shared<asio::steady_timer>(c.socket.get_executor(), wait);
    // The gate keeps no executor, which must not outlive its io_context, only the
    // timer's weak handle; moving the expiry, unlike a cancel, also ends a wait that
    // begins after it.
    gate->when_settled([held = std::weak_ptr(timer)] {
      if (auto t = held.lock()) {
        asio::post(t->get_executor(), [held] {
          if (auto waiting = held.lock()) waiting->expires_at(Clock::time_point::min());
        });
      }
    });
    co_await timer->async_wait(asio::as_tuple(asio::use_awaitable));
  }
  co_return gate->state() == FillGate::State::filled;
}

asio::awaitable<Answer> answer_held_request(Connection& c, const Request& request) {
  if (auto refusal = preview_request_refusal(c.state->port, request)) co_return std::move(*refusal);
  if (!co_await folder_filled(c)) co_return empty_answer(http::status::service_unavailable, request);
  co_return serve_static_file(c.state->folder, request);
}

asio::awaitable<void> serve_connection(std::shared_ptr<Connection> c) {
  const ServerLimits& limits = c->state->limits;
  for (;;) {
    // Idle until the next request begins, then the time to receive it: one deadline
    // for both, so waiting for a request costs no step of its own.
    c->allow(c->buffer.size() == 0 ? limits.idle + limits.read : limits.read);
    http::request_parser<http::string_body> parser;
    parser.body_limit(request_body_limit);
    parser.header_limit(request_header_limit);
    auto [read_ec, read_bytes] =
        co_await http::async_read(c->socket, c->buffer, parser, asio::as_tuple(asio::use_awaitable));
    if (read_ec) {
      if (is_http_parse_error(read_ec)) {
        // The stream is out of step after a bad request: answer it and close.
        Answer refusal;
        refusal.status = http::status::bad_request;
        refusal.keep_alive = false;
        co_await send_answer(*c, refusal);
      } else if (!is_ordinary_disconnect(read_ec)) {
        std::cerr << "preview_server: reading a request failed: " << read_ec.message() << '\n';
      }
      break;
    }
    const Request request = parser.release();
    const Answer answer = co_await answer_held_request(*c, request);
    if (auto write_ec = co_await send_answer(*c, answer)) {
      if (!is_ordinary_disconnect(write_ec)) {
        std::cerr << "preview_server: sending a response failed: " << write_ec.message() << '\n';
      }
      break;
    }
    if (!answer.keep_alive) break;
  }
  beast::error_code ignored;
  c->socket.shutdown(tcp::socket::shutdown_send, ignored);
  c->socket.close(ignored);
  c->armed = Clock::time_point::min();
  c->watchdog.cancel();
}

void log_connection_error(std::exception_ptr error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "preview_server: connection ended by an error: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "preview_server: connection ended by an unknown error\n";
  }
}

// Connections get a strand of their own on the same io_context, so they are
// served in parallel and never wait on the accepting task.
asio::any_io_executor connection_executor(const asio::any_io_executor& task_executor) {
  using IoExecutor = asio::io_context::executor_type;
  if (const auto* strand = task_executor.target<asio::strand<IoExecutor>>()) {
    return asio::make_strand(strand->get_inner_executor());
  }
  if (const auto* plain = task_executor.target<IoExecutor>()) {
    return asio::make_strand(*plain);
  }
  return task_executor;
}

bool is_transient_accept_error(const beast::error_code& ec) {
  return ec == asio::error::connection_aborted || ec == asio::error::connection_reset ||
         ec == asio::error::interrupted || ec == asio::error::try_again || ec == asio::error::would_block ||
         ec == asio::error::network_down || ec == asio::error::network_unreachable ||
         ec == asio::error::host_unreachable || ec == beast::errc::protocol_error;
}

// Out of descriptors or memory: it passes when connections end, so accepting waits
// a moment and tries again rather than ending.
bool is_exhaustion(const beast::error_code& ec) {
  return ec == asio::error::no_descriptors || ec == beast::errc::too_many_files_open_in_system ||
         ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

// sendfile has no MSG_NOSIGNAL: a peer that hangs up mid-file would raise SIGPIPE
// and end the whole program with it. Ignored once, unless someone handles it.
void ignore_broken_pipes() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGPIPE, &ignore, nullptr);
    }
  });
}

bool cancelled(const asio::cancellation_state& state) { return state.cancelled() != asio::cancellation_type::none; }

// Accepts until the task is cancelled; each connection gets a task of its own.
asio::awaitable<void> accept_connections(tcp::acceptor& acceptor, std::shared_ptr<ServerState> state) {
  const auto executor = acceptor.get_executor();
  asio::steady_timer pause(executor);
  bool exhausted = false;
  for (;;) {
    if (cancelled(co_await asio::this_coro::cancellation_state)) {
      co_return;
    }
    if (state->open_connections.load(std::memory_order_relaxed) >= state->limits.max_connections) {
      // At the cap: the next connection waits in the system's queue until one ends.
      pause.expires_after(std::chrono::milliseconds(5));
      auto [ec] = co_await pause.async_wait(asio::as_tuple(asio::use_awaitable));
      if (ec == asio::error::operation_aborted) co_return;
      continue;
    }
    auto [accept_ec, socket] =
        co_await acceptor.async_accept(connection_executor(executor), asio::as_tuple(asio::use_awaitable));
    if (accept_ec == asio::error::operation_aborted || cancelled(co_await asio::this_coro::cancellation_state)) {
      co_return;
    }
    if (accept_ec) {
      if (is_transient_accept_error(accept_ec)) {
        continue;
      }
      if (is_exhaustion(accept_ec)) {
        if (!exhausted) std::cerr << "preview_server: accepting paused: " << accept_ec.message() << '\n';
        exhausted = true;
        pause.expires_after(state->limits.accept_pause);
        auto [ec] = co_await pause.async_wait(asio::as_tuple(asio::use_awaitable));
        if (ec == asio::error::operation_aborted) co_return;
        continue;
      }
      std::cerr << "preview server crashed: " << accept_ec.message() << '\n';
      co_return;
    }
    exhausted = false;
    beast::error_code ec;
    socket.native_non_blocking(true, ec);
    if (ec) continue;  // dropped: it could not be served without blocking a worker
    socket.set_option(tcp::no_delay(true), ec);
    state->open_connections.fetch_add(1, std::memory_order_relaxed);
    auto connection = std::make_shared<Connection>(std::move(socket), state);
    const auto connection_executor = connection->socket.get_executor();
    asio::co_spawn(connection_executor, watch(connection), log_connection_error);
    asio::co_spawn(connection_executor, serve_connection(std::move(connection)), log_connection_error);
  }
}

}  // namespace

bool is_own_host(std::string_view host, std::uint16_t port) {
  const auto colon = host.rfind(':');
  if (colon == std::string_view::npos || host.substr(colon + 1) != std::to_string(port)) {
    return false;
  }
  const std::string_view name = host.substr(0, colon);
  return name == "127.0.0.1" || equals_ignoring_case(name, "localhost");
}

std::optional<Answer> preview_request_refusal(std::uint16_t port, const Request& request) {
  // Exactly one Host: with two, this server and a proxy in front of it could each
  // take a different one.
  const auto hosts = request.equal_range(http::field::host);
  if (hosts.first == hosts.second || std::next(hosts.first) != hosts.second) {
    return empty_answer(http::status::bad_request, request);
  }
  if (!is_own_host(hosts.first->value(), port)) {
    return empty_answer(http::status::misdirected_request, request);
  }
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    Answer refusal = empty_answer(http::status::method_not_allowed, request);
    refusal.allow_get_and_head = true;
    return refusal;
  }
  return std::nullopt;
}

asio::awaitable<void> preview_server_task(std::string game_dir, ListeningSocket listener, ServerLimits limits,
                                          std::shared_ptr<FillGate> gate) {
  // Cancellation is checked by hand below, so an abort ends the loop quietly
  // instead of as an exception.
  co_await asio::this_coro::throw_if_cancelled(false);
  const auto executor = co_await asio::this_coro::executor;

  tcp::acceptor acceptor(executor);
  beast::error_code ec;
  acceptor.assign(tcp::v4(), listener.get(), ec);
  if (!ec) {
    listener.release();
  }
  const tcp::endpoint local = ec ? tcp::endpoint{} : acceptor.local_endpoint(ec);
  if (ec) {
    std::cerr << "failed to adopt preview listener: " << ec.message() << '\n';
    co_return;
  }
  ignore_broken_pipes();
  auto state = std::make_shared<ServerState>(game_dir, local.port(), limits, std::move(gate));
  try {
    co_await accept_connections(acceptor, std::move(state));
  } catch (const std::exception& e) {
    std::cerr << "preview server crashed: " << e.what() << '\n';
  }
}

}  // namespace korvel::preview
