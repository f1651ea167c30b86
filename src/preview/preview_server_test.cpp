/*
 * Checks the preview server from the client's side, over real loopback sockets. The fixture writes
 * a small folder, listens on a free port, spawns the server task on a strand run by two threads,
 * and the test thread then sends requests to that port and compares the replies. Host name
 * matching is checked directly, without a server. Limits are shortened in the tests that wait for
 * a timeout. Client and server share one process, so the helpers near the end that use up
 * descriptors starve both sides, and they must give everything back before the next test.
 */
#include "preview/preview_server.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include "preview/loopback_test_client.hpp"
#include "preview/test_game_folder.hpp"

namespace korvel::preview {
namespace {

namespace asio = boost::asio;
using testing::fetch;
using testing::fetch_in_background;
using testing::still_held;
using testing::LoopbackConnection;
using testing::request_text;

TEST(IsOwnHost, OnlyTheLoopbackNamesWithThisPort) {
  struct HostCase {
    std::string host;
    bool own;
  };
  // The refused rows each break one part of the match: the port, the name, or something extra
  // before or after it. "localhost.evil.example:4321" starts with an accepted name and ends with
  // the right port, so a prefix or suffix comparison would let it through.
  const HostCase cases[] = {
      {"127.0.0.1:4321", true},   {"localhost:4321", true},      {"LocalHost:4321", true},
      {"127.0.0.1:1234", false},  {"127.0.0.1", false},          {"localhost", false},
      {"evil.example:4321", false}, {"localhost.evil.example:4321", false},
      {"127.0.0.2:4321", false},  {"[::1]:4321", false},         {"127.0.0.1:4321x", false},
      {"", false},                {"x127.0.0.1:4321", false},    {"127.0.0.1:04321", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_own_host(c.host, 4321), c.own) << c.host;
  }
}

// Runs preview_server_task on a two-thread io_context, as the runtime does.
class PreviewServer : public ::testing::Test {
 protected:
  // The work guard keeps run() from returning while nothing has been spawned yet; without it both
  // threads could finish before a test calls start(). The initialisers rely on io_ being declared
  // before work_ and strand_.
  PreviewServer() : work_(asio::make_work_guard(io_)), strand_(asio::make_strand(io_)) {
    for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { io_.run(); });
    folder.write("index.html", "<!doctype html><title>Test Game</title>");
    // Twenty bytes in which offsets 0 to 9 hold their own digit, so the range tests can read the
    // expected body off the offsets.
    folder.write("assets/theme.ogg", "0123456789abcdefghij");
    folder.write("js/main.js", "console.log('main');");
  }
  // A running server still waits for connections, so dropping the guard alone would not end run();
  // stop() does. The joins come before the members are destroyed, because destroying a joinable
  // std::thread terminates the process.
  ~PreviewServer() override {
    work_.reset();
    io_.stop();
    for (auto& thread : threads_) thread.join();
  }

  // The socket is already listening when this returns, so a client may connect at once, even if
  // the server task has not run yet; the connection waits in the system's queue.
  std::uint16_t start(const std::filesystem::path& game_dir, ServerLimits limits = {},
                      std::shared_ptr<FillGate> gate = nullptr) {
    return start_on(listen_on_loopback(), game_dir, limits, std::move(gate));
  }

  // Hands `fd` over to the server task. The returned port is the one stored by
  // listen_on_loopback(), so it is 0 when a test passes a descriptor of its own.
  std::uint16_t start_on(int fd, const std::filesystem::path& game_dir, ServerLimits limits = {},
                         std::shared_ptr<FillGate> gate = nullptr) {
    // Binding the slot to the completion handler is what lets signal_ cancel the task. The handler
    // drops the exception, so ended_ tells that the task is over, not why. A promise takes one
    // value, so a test can start one server per fixture.
    asio::co_spawn(strand_, preview_server_task(game_dir.string(), ListeningSocket(fd), limits, std::move(gate)),
                   asio::bind_cancellation_slot(signal_.slot(), [this](std::exception_ptr) { ended_.set_value(); }));
    return port_;
  }

  // The signal is emitted on the strand because the task uses its slot there and the signal has no
  // locking of its own. This returns before the cancellation has happened; wait with
  // task_ended_within().
  void abort_server() {
    asio::post(strand_, [this] { signal_.emit(asio::cancellation_type::terminal); });
  }

  // Call it once per test: a second get_future() on the same promise throws.
  bool task_ended_within(std::chrono::seconds limit) {
    return ended_.get_future().wait_for(limit) == std::future_status::ready;
  }

  // Port 0 lets the system pick a free port, so tests can run side by side. release() gives up the
  // descriptor without closing it, and the caller then owns it.
  int listen_on_loopback() {
    asio::ip::tcp::acceptor acceptor(io_, {asio::ip::address_v4::loopback(), 0});
    port_ = acceptor.local_endpoint().port();
    return acceptor.release();
  }

  // Declared before the io_context, so the folder is destroyed after the threads have been joined
  // and the server's tasks are gone.
  testing::TestGameFolder folder;

 private:
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::strand<asio::io_context::executor_type> strand_;
  asio::cancellation_signal signal_;
  std::promise<void> ended_;
  std::vector<std::thread> threads_;
  // Set by listen_on_loopback(); 0 until then.
  std::uint16_t port_ = 0;
};

TEST_F(PreviewServer, RootAnswersTheIndexAndFilesCarryTheirType) {
  const auto port = start(folder.game());

  // "/" has no path segments, so the folder itself is opened and its index.html is served.
  const auto index = fetch(port, "GET", "/");
  EXPECT_EQ(index.result(), http::status::ok);
  EXPECT_EQ(index[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(index.body(), "<!doctype html><title>Test Game</title>");

  // The query is cut off before the lookup; otherwise the file name would be "main.js?cache=1".
  const auto script = fetch(port, "GET", "/js/main.js?cache=1");
  EXPECT_EQ(script.result(), http::status::ok);
  EXPECT_EQ(script[http::field::content_type], "text/javascript; charset=utf-8");
  EXPECT_EQ(script.body(), "console.log('main');");
}

TEST_F(PreviewServer, MissingFileIs404WithAnEmptyBody) {
  const auto port = start(folder.game());
  // Three ways to be missing: a name that is not there, a directory without an index.html, and a
  // path that goes on below a regular file.
  for (const char* target : {"/nope.png", "/assets/", "/js/main.js/extra"}) {
    const auto reply = fetch(port, "GET", target);
    EXPECT_EQ(reply.result(), http::status::not_found) << target;
    EXPECT_EQ(reply.body(), "") << target;
    EXPECT_EQ(reply[http::field::content_length], "0") << target;
  }
}

TEST_F(PreviewServer, TraversalBackslashAndNulAreRefused) {
  const auto port = start(folder.game());
  const std::string secret = "top secret";
  // The escapes are decoded before the path is split, so "/assets/..%2f..%2fsecret.txt" is judged
  // as "/assets/../../secret.txt". "%00" is still plain text in these literals and becomes a NUL
  // byte in the server.
  for (const char* target : {"/../secret.txt", "/assets/../../secret.txt", "/%2e%2e/secret.txt",
                             "/%2E%2E%2Fsecret.txt", "/assets/..%2f..%2fsecret.txt", "/..%5csecret.txt",
                             "/..\\secret.txt", "/index.html%00.png"}) {
    const auto reply = fetch(port, "GET", target);
    EXPECT_EQ(reply.result(), http::status::bad_request) << target;
    EXPECT_EQ(reply.body().find(secret), std::string::npos) << target;
  }
}

TEST_F(PreviewServer, AnswersOnlyRequestsNamingItsOwnHostAndPort) {
  const auto port = start(folder.game());
  const std::string port_text = std::to_string(port);
  struct HostCase {
    std::string host;
    http::status status;
  };
  const HostCase cases[] = {
      {"127.0.0.1:" + port_text, http::status::ok},
      {"localhost:" + port_text, http::status::ok},
      {"attacker.example:" + port_text, http::status::misdirected_request},
      {"127.0.0.1", http::status::misdirected_request},
      {"localhost:1", http::status::misdirected_request},
      {"", http::status::bad_request},  // no Host header at all
  };
  for (const auto& c : cases) {
    const auto reply = fetch(port, "GET", "/index.html", {}, c.host);
    EXPECT_EQ(reply.result(), c.status) << c.host;
    if (c.status != http::status::ok) {
      EXPECT_EQ(reply.body(), "") << c.host;
    }
  }
}

TEST_F(PreviewServer, GarbageGets400AndTheServerKeepsServing) {
  const auto port = start(folder.game());
  using namespace std::string_literals;
  // The first literal needs the s suffix: it contains a NUL byte, at which a conversion from a
  // plain C string would stop. The last request also names a foreign host, so its 400 instead of
  // 421 shows that parsing fails before the Host check.
  for (const std::string& garbage : {"\x16\x03\x01\x02\x00 hello\r\n\r\n"s,
                                    std::string("GET / HTTP/9.9\r\n\r\n"), std::string("GET\r\n\r\n"),
                                    std::string("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -4\r\n\r\n")}) {
    LoopbackConnection connection(port);
    const auto reply = connection.exchange(garbage);
    EXPECT_EQ(reply.result(), http::status::bad_request);
    // After a parse error the start of the next request in the stream is unknown, so the
    // connection cannot be kept.
    EXPECT_TRUE(connection.closed_by_server());
  }
  // A new connection shows that the bad input ended its own connection and not the accept loop.
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::ok);
}

TEST_F(PreviewServer, HeadGivesTheHeadersWithoutTheBody) {
  const auto port = start(folder.game());
  const auto reply = fetch(port, "HEAD", "/assets/theme.ogg");
  EXPECT_EQ(reply.result(), http::status::ok);
  EXPECT_EQ(reply[http::field::content_type], "audio/ogg");
  // The length is that of the body a GET would get, although none is sent here.
  EXPECT_EQ(reply[http::field::content_length], "20");
  EXPECT_EQ(reply[http::field::accept_ranges], "bytes");
  EXPECT_EQ(reply.body(), "");
}

TEST_F(PreviewServer, OtherMethodsAreNotAllowed) {
  const auto port = start(folder.game());
  const auto reply = fetch(port, "DELETE", "/index.html");
  EXPECT_EQ(reply.result(), http::status::method_not_allowed);
  EXPECT_EQ(reply[http::field::allow], "GET, HEAD");
  // The status alone would not show that the file was left untouched.
  EXPECT_TRUE(std::filesystem::exists(folder.game() / "index.html"));
}

TEST_F(PreviewServer, ByteRangesLetAudioSeek) {
  const auto port = start(folder.game());

  // Both ends are inclusive, so 2-5 is four bytes.
  const auto middle = fetch(port, "GET", "/assets/theme.ogg", {{"Range", "bytes=2-5"}});
  EXPECT_EQ(middle.result(), http::status::partial_content);
  EXPECT_EQ(middle[http::field::content_range], "bytes 2-5/20");
  EXPECT_EQ(middle.body(), "2345");

  // A suffix range counts from the end: 20 - 3 = 17, up to the last offset 19.
  const auto tail = fetch(port, "GET", "/assets/theme.ogg", {{"Range", "bytes=-3"}});
  EXPECT_EQ(tail.result(), http::status::partial_content);
  EXPECT_EQ(tail[http::field::content_range], "bytes 17-19/20");
  EXPECT_EQ(tail.body(), "hij");

  // Offset 20 is the first one past the end. The refusal still reports the size, so a client can
  // ask again.
  const auto beyond = fetch(port, "GET", "/assets/theme.ogg", {{"Range", "bytes=20-"}});
  EXPECT_EQ(beyond.result(), http::status::range_not_satisfiable);
  EXPECT_EQ(beyond[http::field::content_range], "bytes */20");
  EXPECT_EQ(beyond.body(), "");
}

TEST_F(PreviewServer, LargeFilesArriveWholeAndInRangesAcrossChunks) {
  std::string big(300 * 1024, '\0');
  // 7 and 26 share no factor, so the pattern repeats after 26 bytes. A lost or repeated chunk of a
  // power-of-two size shifts it and shows up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7) % 26);
  folder.write("video/intro.mp4", big);
  const auto port = start(folder.game());

  EXPECT_EQ(fetch(port, "GET", "/video/intro.mp4").body(), big);
  // Starts just below 64 KiB and ends above 192 KiB, so neither end falls on a round chunk
  // boundary.
  const auto slice = fetch(port, "GET", "/video/intro.mp4", {{"Range", "bytes=65000-200000"}});
  EXPECT_EQ(slice.result(), http::status::partial_content);
  EXPECT_EQ(slice.body(), big.substr(65000, 200000 - 65000 + 1));
}

TEST_F(PreviewServer, KeepsTheConnectionAliveBetweenRequests) {
  const auto port = start(folder.game());
  LoopbackConnection connection(port);
  EXPECT_EQ(connection.exchange(request_text(port, "GET", "/")).result(), http::status::ok);
  // A 404 in the middle must not end the connection; the third request depends on it.
  EXPECT_EQ(connection.exchange(request_text(port, "GET", "/missing")).result(), http::status::not_found);
  EXPECT_EQ(connection.exchange(request_text(port, "GET", "/js/main.js")).body(), "console.log('main');");
}

TEST_F(PreviewServer, AFolderThatDoesNotExistAnswers404) {
  // Failing to open the folder does not end the task: the server listens all the same and finds
  // nothing to serve.
  const auto port = start(folder.outside() / "not-there");
  for (const char* target : {"/", "/index.html", "/assets/theme.ogg"}) {
    const auto reply = fetch(port, "GET", target);
    EXPECT_EQ(reply.result(), http::status::not_found) << target;
    EXPECT_EQ(reply.body(), "") << target;
  }
}

TEST_F(PreviewServer, AGateHoldsFileRequestsUntilTheFillIsIn) {
  auto gate = std::make_shared<FillGate>();
  const auto port = start(folder.game(), {}, gate);
  // Runs in the background because the reply comes after settle(), which this thread has still to
  // call.
  auto held = fetch_in_background(port, "/js/main.js");
  EXPECT_TRUE(still_held(held));
  // A refusal does not wait for the files.
  EXPECT_EQ(fetch(port, "POST", "/").result(), http::status::method_not_allowed);
  EXPECT_EQ(fetch(port, "GET", "/", {}, "evil.example:" + std::to_string(port)).result(),
            http::status::misdirected_request);
  gate->settle(true);
  EXPECT_EQ(held.get(), http::status::ok);
  EXPECT_EQ(fetch(port, "GET", "/").body(), "<!doctype html><title>Test Game</title>");
}

TEST_F(PreviewServer, AFillThatFailsOrTakesTooLongIsAnswered503) {
  ServerLimits limits;
  // Short enough to wait out, yet the second request below must still be waiting when the gate is
  // settled.
  limits.fill_wait = std::chrono::milliseconds(400);
  auto gate = std::make_shared<FillGate>();
  const auto port = start(folder.game(), limits, gate);
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::service_unavailable);
  // The clock starts before the client connects, so a shorter time would mean that the request was
  // refused without waiting.
  EXPECT_GE(std::chrono::steady_clock::now() - asked, limits.fill_wait);

  // The first request's timeout did not settle the gate, so a new request waits again.
  auto held = fetch_in_background(port);
  EXPECT_TRUE(still_held(held));
  gate->settle(false);
  EXPECT_EQ(held.get(), http::status::service_unavailable);
  // A failed gate stays failed for requests that arrive afterwards.
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::service_unavailable);
}

TEST_F(PreviewServer, AbortClosesTheListenerButServesAcceptedConnections) {
  const auto port = start(folder.game());
  LoopbackConnection accepted(port);
  // A completed exchange proves that the server has accepted this connection. A merely connected
  // client could still be in the listener's queue and would be lost with it.
  EXPECT_EQ(accepted.exchange(request_text(port, "GET", "/")).result(), http::status::ok);

  abort_server();
  // The checks below mean nothing while the listener may still be open, hence the assertion.
  ASSERT_TRUE(task_ended_within(std::chrono::seconds(5)));
  EXPECT_TRUE(testing::refuses_connections(port));
  EXPECT_EQ(accepted.exchange(request_text(port, "GET", "/js/main.js")).result(), http::status::ok);
}

TEST_F(PreviewServer, AListenerThatCannotBeAdoptedEndsTheTaskWithItsMessage) {
  ::testing::internal::CaptureStderr();
  // -1 is no descriptor, so adopting it fails inside the task and not in this call.
  start_on(-1, folder.game());
  // The message is written on a worker thread; the captured text is complete once the task has
  // ended.
  ASSERT_TRUE(task_ended_within(std::chrono::seconds(5)));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("failed to adopt preview listener"), std::string::npos);
}

TEST_F(PreviewServer, TwoHostHeadersGet400) {
  const auto port = start(folder.game());
  const std::string own = "127.0.0.1:" + std::to_string(port);
  // Repeating the server's own name is refused as well: the number of headers counts, not whether
  // they disagree.
  for (const auto& second : {own, std::string("attacker.example")}) {
    LoopbackConnection connection(port);
    const auto reply = connection.exchange("GET / HTTP/1.1\r\nHost: " + own + "\r\nHost: " + second + "\r\n\r\n");
    EXPECT_EQ(reply.result(), http::status::bad_request) << second;
  }
}

// Descriptors in use by this process, the server's included.
std::size_t open_descriptors() {
  // The iterator's own descriptor for the directory is counted too, so the result is one higher
  // than the number open after the return.
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Lowers the soft limit on open descriptors for the test's life.
class DescriptorLimit {
 public:
  // Descriptors that are already open stay usable; new ones numbered `limit` or higher are
  // refused. The hard limit is copied unchanged, which lets an unprivileged process raise the soft
  // one again.
  explicit DescriptorLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_NOFILE, &previous_);
    rlimit lowered = previous_;
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }

 private:
  rlimit previous_{};
};

// Takes every free descriptor until released.
class DescriptorHog {
 public:
  // Stops at the first dup() that fails, so lower the limit first or it takes descriptors up to
  // the process's normal limit.
  DescriptorHog() {
    for (int fd; (fd = ::dup(2)) >= 0;) held_.push_back(fd);
  }
  ~DescriptorHog() { release(); }
  // Clearing the list makes a second call harmless. Otherwise the destructor would close the same
  // numbers again, which may by then belong to other sockets or files.
  void release() {
    for (int fd : held_) ::close(fd);
    held_.clear();
  }

 private:
  std::vector<int> held_;
};

// Out of descriptors, the server keeps its loop: idle clients and clients that
// never read their answer take every descriptor there is; once they go, it answers
// again. Meanwhile a file that exists but cannot be opened is 503, not 404.
TEST_F(PreviewServer, OutOfDescriptorsItPausesAndAnswersAgainOnceTheyGo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own checks need free descriptors (they report false faults without)";
#endif
  // Large, so that an answer nobody reads stays unfinished and keeps the descriptors of its
  // connection and its file in use.
  folder.write("big.bin", std::string(4 * 1024 * 1024, 'b'));
  ServerLimits limits;
  limits.accept_pause = std::chrono::milliseconds(20);
  const auto port = start(folder.game(), limits);
  ::testing::internal::CaptureStderr();
  {
    // Connected and served before the limit falls, so one accepted connection is there to ask
    // while no new one can be made.
    LoopbackConnection early(port);
    early.set_receive_timeout(std::chrono::seconds(5));
    ASSERT_EQ(early.exchange(request_text(port, "GET", "/")).result(), http::status::ok);
    {
      // An accepted client costs two descriptors, one at each end, and a file being sent costs
      // another, so 48 spare ones run out long before 200 clients.
      DescriptorLimit limit(open_descriptors() + 48);
      std::vector<std::unique_ptr<LoopbackConnection>> clients;
      for (int i = 0; i < 200; ++i) {
        try {
          auto client = std::make_unique<LoopbackConnection>(port, 4096);
          if (i % 2 == 1) client->send(request_text(port, "GET", "/big.bin"));  // and never read
          clients.push_back(std::move(client));
        } catch (const std::exception&) {
          break;  // this process has no descriptor left for a client either
        }
      }
      ASSERT_GT(clients.size(), 4u);
      // Gives the server time to accept clients, open their files and run into the limit.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      {
        // Takes what is left, so opening main.js must fail. It is released right after the
        // exchange.
        DescriptorHog hog;
        const auto starved = early.exchange(request_text(port, "GET", "/js/main.js"));
        EXPECT_EQ(starved.result(), http::status::service_unavailable) << "the file is there; it cannot be opened now";
      }
      clients.clear();
    }
    EXPECT_EQ(early.exchange(request_text(port, "GET", "/js/main.js")).result(), http::status::ok);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A new connection needs the accept loop, which has had 100 ms here, several pauses of 20 ms, to
  // resume.
  LoopbackConnection later(port);
  later.set_receive_timeout(std::chrono::seconds(5));
  EXPECT_EQ(later.exchange(request_text(port, "GET", "/")).body(), "<!doctype html><title>Test Game</title>");
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors.find("preview server crashed"), std::string::npos) << errors;
}

// A client that asks for a large file and never reads it is dropped once nothing
// has moved for the time limit; an idle one once it has sent nothing for its limits.
TEST_F(PreviewServer, StalledAndIdleClientsAreDropped) {
  const std::size_t size = 16 * 1024 * 1024;
  folder.write("video/long.mp4", std::string(size, 'v'));
  ServerLimits limits;
  limits.write_stall = std::chrono::milliseconds(200);
  limits.idle = std::chrono::milliseconds(100);
  limits.read = std::chrono::milliseconds(100);
  const auto port = start(folder.game(), limits);

  LoopbackConnection stalled(port, 4096);
  stalled.set_receive_timeout(std::chrono::seconds(5));
  stalled.send(request_text(port, "GET", "/video/long.mp4"));
  LoopbackConnection idle(port);
  idle.set_receive_timeout(std::chrono::seconds(5));
  // Well past both limits: 200 ms without progress for the stalled client, and idle + read = 200
  // ms for the silent one.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));

  bool closed = false;
  const std::string received = stalled.read_to_end(closed);
  EXPECT_TRUE(closed) << "the server should have dropped the connection";
  // Bytes already on their way may still arrive; fewer than the whole file shows that the sending
  // was cut off.
  EXPECT_LT(received.size(), size);
  EXPECT_TRUE(idle.closed_by_server());
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::ok);
}

TEST_F(PreviewServer, PastTheCapANewConnectionWaitsForAnOpenOneToEnd) {
  ServerLimits limits;
  limits.max_connections = 2;
  const auto port = start(folder.game(), limits);
  // Held by pointer so that the test can close it midway with reset().
  auto first = std::make_unique<LoopbackConnection>(port);
  LoopbackConnection second(port);
  // Both exchanges must finish first: they prove that the two places are taken by accepted
  // connections.
  EXPECT_EQ(first->exchange(request_text(port, "GET", "/")).result(), http::status::ok);
  EXPECT_EQ(second.exchange(request_text(port, "GET", "/")).result(), http::status::ok);

  // Connecting succeeds even past the cap, because the system completes it for the listener's
  // queue.
  LoopbackConnection third(port);
  third.set_receive_timeout(std::chrono::milliseconds(300));
  third.send(request_text(port, "GET", "/js/main.js"));
  bool closed = false;
  EXPECT_EQ(third.read_to_end(closed), "") << "not served while two are open";
  first.reset();
  third.set_receive_timeout(std::chrono::seconds(5));
  // Sends nothing new: the request was sent while waiting, and its answer arrives once a place is
  // free.
  EXPECT_EQ(third.exchange("").body(), "console.log('main');");
}

}  // namespace
}  // namespace korvel::preview
