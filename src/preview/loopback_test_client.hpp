#pragma once
// A small blocking HTTP/1 client for tests of the preview server over a real
// loopback socket. Requests are written as raw text, so a test can send a wrong
// Host header or plain garbage.
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

namespace korvel::preview::testing {

namespace http = boost::beast::http;
using Reply = http::response<http::string_body>;

// "GET /x HTTP/1.1" with Host 127.0.0.1:<port> unless `host` says otherwise.
inline std::string request_text(std::uint16_t port, std::string_view method, std::string_view target,
                                const std::vector<std::pair<std::string, std::string>>& headers = {},
                                std::optional<std::string> host = std::nullopt) {
  std::string text = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\n";
  const std::string host_value = host.value_or("127.0.0.1:" + std::to_string(port));
  if (!host_value.empty()) text += "Host: " + host_value + "\r\n";
  for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
  return text + "\r\n";
}

// One kept-alive connection to 127.0.0.1:<port>.
class LoopbackConnection {
 public:
  // `receive_buffer`: a small one makes the server's sends block sooner.
  explicit LoopbackConnection(std::uint16_t port, int receive_buffer = 0) : socket_(io_) {
    socket_.open(boost::asio::ip::tcp::v4());
    if (receive_buffer > 0) socket_.set_option(boost::asio::socket_base::receive_buffer_size(receive_buffer));
    socket_.connect({boost::asio::ip::address_v4::loopback(), port});
  }

  // Reads give up after `limit` (they then throw or count as not closed), so a test
  // of a server that does not answer fails instead of hanging.
  void set_receive_timeout(std::chrono::milliseconds limit) {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(limit.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
    ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }

  void send(std::string_view raw) { boost::asio::write(socket_, boost::asio::buffer(raw)); }

  // Everything until the server closes the connection or a read times out;
  // `closed` tells which.
  std::string read_to_end(bool& closed) {
    std::string all(buffer_.size(), '\0');
    boost::asio::buffer_copy(boost::asio::buffer(all), buffer_.data());
    buffer_.clear();
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::recv(socket_.native_handle(), chunk, sizeof chunk, 0);
      if (n > 0) {
        all.append(chunk, static_cast<std::size_t>(n));
        continue;
      }
      closed = n == 0 || errno == ECONNRESET;
      return all;
    }
  }

  Reply exchange(std::string_view raw, bool head = false) {
    boost::asio::write(socket_, boost::asio::buffer(raw));
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    parser.skip(head);
    http::read(socket_, buffer_, parser);
    return parser.release();
  }

  // True when the server closed the connection (a read ends at once with EOF).
  bool closed_by_server() {
    char byte = 0;
    boost::system::error_code ec;
    socket_.read_some(boost::asio::buffer(&byte, 1), ec);
    return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
  }

 private:
  boost::asio::io_context io_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
};

inline Reply fetch(std::uint16_t port, std::string_view method, std::string_view target,
                   const std::vector<std::pair<std::string, std::string>>& headers = {},
                   std::optional<std::string> host = std::nullopt) {
  LoopbackConnection connection(port);
  return connection.exchange(request_text(port, method, target, headers, std::move(host)), method == "HEAD");
}

// A GET sent from a thread of its own, for a request the server holds; its read gives
// up after a while, so a server that never answers fails the test instead of hanging it.
inline std::future<http::status> fetch_in_background(std::uint16_t port, std::string target = "/") {
  return std::async(std::launch::async, [port, target = std::move(target)] {
    LoopbackConnection connection(port);
    connection.set_receive_timeout(std::chrono::seconds(10));
    return connection.exchange(request_text(port, "GET", target)).result();
  });
}

// True while the request has no answer, judged after a short wait.
inline bool still_held(std::future<http::status>& request) {
  return request.wait_for(std::chrono::milliseconds(150)) == std::future_status::timeout;
}

inline bool refuses_connections(std::uint16_t port) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  boost::system::error_code ec;
  socket.connect({boost::asio::ip::address_v4::loopback(), port}, ec);
  return ec == boost::asio::error::connection_refused;
}

// Polls until the port refuses connections or `limit` has passed; an abort is a
// request, so the old listener closes a moment later, not at once.
inline bool becomes_refused(std::uint16_t port, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (refuses_connections(port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return refuses_connections(port);
}

}  // namespace korvel::preview::testing
