#pragma once
// The loopback preview server: one task that serves one folder over HTTP/1 on a
// listening socket it is handed. It answers only requests addressed to the
// loopback name and its own port, so a page on another site cannot reach it by
// rebinding its own host name to 127.0.0.1.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "posix/unique_fd.hpp"
#include "preview/fill_gate.hpp"
#include "preview/static_files.hpp"

namespace korvel::preview {

// Owns a listening socket's descriptor until the server adopts it; closes it
// otherwise.
using ListeningSocket = posix::UniqueFd;

// How long a connection may take and how many may be open. A client that stops
// reading, stops sending, or idles is dropped, so no client can hold a descriptor
// for ever; past the cap new connections wait in the system's queue.
struct ServerLimits {
  // A kept-alive connection waits for its next request up to idle + read, the rest
  // of a request that has begun arriving up to read.
  std::chrono::milliseconds idle{30'000};
  std::chrono::milliseconds read{30'000};
  std::chrono::milliseconds write_stall{30'000};  // sending without any progress
  std::size_t max_connections = 256;
  // After an accept fails for lack of descriptors or memory: waiting before the next.
  std::chrono::milliseconds accept_pause{100};
  // A request held for the folder's fill is answered 503 when it has waited this long.
  std::chrono::milliseconds fill_wait{30'000};
};

// True when a Host header names this server: "127.0.0.1:<port>" or
// "localhost:<port>" (the name in any case).
bool is_own_host(std::string_view host, std::uint16_t port);

// The refusal of a request before the folder's file service sees it: the Host check (400 without
// one or with several, 421 for another name), GET and HEAD only (405 otherwise).
std::optional<Answer> preview_request_refusal(std::uint16_t port, const Request& request);

// Serves `game_dir` on `listener` until the task is cancelled: each accepted
// connection runs in a task of its own and outlives the accepting task. The folder
// is resolved and opened once, here. Running out of descriptors pauses accepting
// and retries; a listener that cannot be adopted or an accept loop that fails
// otherwise ends this task alone, with a line on the standard error stream. Spawn
// it on a strand of a multi-threaded io_context; cancel it through its
// cancellation slot (terminal). With a `gate`, requests for the folder's files wait
// until it settles and are answered 503 when it fails or they wait too long; the
// refusals above are answered at once.
boost::asio::awaitable<void> preview_server_task(std::string game_dir, ListeningSocket listener,
                                                 ServerLimits limits = {},
                                                 std::shared_ptr<FillGate> gate = nullptr);

}  // namespace korvel::preview
