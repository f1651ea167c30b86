#include "preview/preview_server.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace korvel::preview {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// How long a kept-alive connection may sit idle, or take to send one request.
constexpr auto read_time_limit = std::chrono::seconds(60);
constexpr std::uint64_t request_body_limit = 64 * 1024;
constexpr std::uint32_t request_header_limit = 16 * 1024;

struct ServedFolder {
  std::string root;
  std::uint16_t port = 0;
};

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool is_http_parse_error(const beast::error_code& ec) {
  return ec.category() == beast::http::make_error_code(beast::http::error::bad_target).category() &&
         ec != beast::http::error::end_of_stream;
}

// Disconnects and idle time-outs are how connections end; anything else is worth
// a line.
bool is_ordinary_disconnect(const beast::error_code& ec) {
  return ec == beast::http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::eof ||
         ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
         ec == asio::error::operation_aborted || ec == asio::error::not_connected;
}

asio::awaitable<void> serve_connection(beast::tcp_stream stream, std::shared_ptr<const ServedFolder> folder) {
  beast::flat_buffer buffer;
  beast::error_code ec;
  for (;;) {
    http::request_parser<http::string_body> parser;
    parser.body_limit(request_body_limit);
    parser.header_limit(request_header_limit);
    stream.expires_after(read_time_limit);
    auto [read_ec, read_bytes] = co_await http::async_read(stream, buffer, parser, asio::as_tuple(asio::use_awaitable));
    if (read_ec) {
      if (is_http_parse_error(read_ec)) {
        // The stream is out of step after a bad request: answer it and close.
        http::response<http::empty_body> refusal{http::status::bad_request, 11};
        refusal.content_length(0);
        refusal.keep_alive(false);
        stream.expires_after(read_time_limit);
        co_await http::async_write(stream, refusal, asio::as_tuple(asio::use_awaitable));
      } else if (!is_ordinary_disconnect(read_ec)) {
        std::cerr << "preview_server: reading a request failed: " << read_ec.message() << '\n';
      }
      break;
    }
    const Request request = parser.release();
    http::message_generator answer = answer_preview_request(folder->root, folder->port, request);
    const bool keep_alive = answer.keep_alive();
    // A large file to a slow reader may take long; only reading has a time limit.
    stream.expires_never();
    auto [write_ec, written] = co_await beast::async_write(stream, std::move(answer), asio::as_tuple(asio::use_awaitable));
    if (write_ec) {
      if (!is_ordinary_disconnect(write_ec)) {
        std::cerr << "preview_server: sending a response failed: " << write_ec.message() << '\n';
      }
      break;
    }
    if (!keep_alive) {
      break;
    }
  }
  stream.socket().shutdown(tcp::socket::shutdown_send, ec);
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
         ec == asio::error::interrupted || ec == asio::error::try_again || ec == asio::error::would_block;
}

bool cancelled(const asio::cancellation_state& state) { return state.cancelled() != asio::cancellation_type::none; }

// Accepts until the task is cancelled; each connection gets a task of its own.
asio::awaitable<void> accept_connections(tcp::acceptor& acceptor, std::shared_ptr<const ServedFolder> folder) {
  const auto executor = acceptor.get_executor();
  for (;;) {
    if (cancelled(co_await asio::this_coro::cancellation_state)) {
      co_return;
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
      std::cerr << "preview server crashed: " << accept_ec.message() << '\n';
      co_return;
    }
    beast::tcp_stream stream(std::move(socket));
    const auto stream_executor = stream.get_executor();
    asio::co_spawn(stream_executor, serve_connection(std::move(stream), folder), [](std::exception_ptr error) {
      if (!error) return;
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        std::cerr << "preview_server: connection ended by an error: " << e.what() << '\n';
      } catch (...) {
        std::cerr << "preview_server: connection ended by an unknown error\n";
      }
    });
  }
}

}  // namespace

ListeningSocket& ListeningSocket::operator=(ListeningSocket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

ListeningSocket::~ListeningSocket() {
  if (fd_ >= 0) ::close(fd_);
}

int ListeningSocket::release() noexcept { return std::exchange(fd_, -1); }

bool is_own_host(std::string_view host, std::uint16_t port) {
  const auto colon = host.rfind(':');
  if (colon == std::string_view::npos || host.substr(colon + 1) != std::to_string(port)) {
    return false;
  }
  const std::string_view name = host.substr(0, colon);
  return name == "127.0.0.1" || equals_ignoring_case(name, "localhost");
}

http::message_generator answer_preview_request(const std::string& root, std::uint16_t port, const Request& request) {
  const auto host = request.find(http::field::host);
  if (host == request.end()) {
    return empty_response(http::status::bad_request, request);
  }
  if (!is_own_host(host->value(), port)) {
    return empty_response(http::status::misdirected_request, request);
  }
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    http::response<http::empty_body> refusal{http::status::method_not_allowed, request.version()};
    refusal.set(http::field::allow, "GET, HEAD");
    refusal.content_length(0);
    refusal.keep_alive(request.keep_alive());
    return refusal;
  }
  return serve_static_file(root, request);
}

asio::awaitable<void> preview_server_task(std::string game_dir, ListeningSocket listener) {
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
  // Taken against the working directory now, as the folder was meant when started.
  std::error_code path_ec;
  const auto root = std::filesystem::absolute(game_dir, path_ec);
  auto folder = std::make_shared<const ServedFolder>(ServedFolder{path_ec ? game_dir : root.string(), local.port()});
  try {
    co_await accept_connections(acceptor, folder);
  } catch (const std::exception& e) {
    std::cerr << "preview server crashed: " << e.what() << '\n';
  }
}

}  // namespace korvel::preview
