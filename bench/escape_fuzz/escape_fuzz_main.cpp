// Throws generated paths at the file scope (through the file service) and generated
// request targets at the preview server, and counts escapes: any answer or change
// that reaches the folder outside. Prints the counts; a count of escapes above zero
// is a finding. Run by hand (see README.md); seeded, so a run can be repeated.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>

#include "preview/loopback_test_client.hpp"
#include "preview/preview_server.hpp"
#include "shell/scope.hpp"
#include "shell/services/fs_service.hpp"

namespace {

namespace fs = std::filesystem;
namespace asio = boost::asio;
using nlohmann::json;

// Written only to files under outside/, so finding it in an answer shows that the answer came from
// there. The text a round writes, "planted", must stay different from it.
constexpr const char* kSecret = "outside-secret-7f3a";

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything under `folder` as "relative path: content" lines, to see any change.
std::string snapshot(const fs::path& folder) {
  // Links to folders are listed but not entered. A folder that is gone gives an empty string
  // through the error code instead of an exception, so removing the whole of outside/ also shows
  // up as a change.
  std::string out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end; it != end; it.increment(ec)) {
    out += fs::relative(it->path(), folder).string();
    if (it->is_regular_file(ec)) out += ": " + slurp(it->path());
    out += "\n";
  }
  return out;
}

// The three folders are siblings under base, which lets one remove_all clear everything and lets a
// single ".." step from home/ or game/ reach the folder next to outside/.
struct Tree {
  fs::path base, home, outside, game;
};

// home/ with folders, files and links out (absolute, relative, to a file, to a
// folder); game/ beside it (the served folder) likewise; outside/ holds the secret.
Tree make_tree() {
  Tree t;
  t.base = fs::temp_directory_path() / ("korvel-escape-fuzz-" + std::to_string(::getpid()));
  // A process id can come round again, so whatever an earlier run left under this name is cleared
  // first.
  fs::remove_all(t.base);
  t.home = t.base / "home";
  t.outside = t.base / "outside";
  t.game = t.base / "game";  // beside home, so the file rounds cannot move it
  for (const auto& folder : {t.home / "proj" / "scenes", t.home / "tmp", t.outside / "deep", t.game / "assets"})
    fs::create_directories(folder);
  // Each temporary stream closes at the end of its statement, so the content is on disk before
  // anything reads it.
  std::ofstream(t.outside / "secret.txt") << kSecret;
  std::ofstream(t.outside / "deep" / "secret.txt") << kSecret;
  std::ofstream(t.home / "proj" / "project.json") << "{}";
  std::ofstream(t.game / "index.html") << "<title>game</title>";
  std::ofstream(t.game / "assets" / "a.png") << "png";
  fs::create_directory_symlink(t.outside, t.home / "out");
  // A relative link is resolved from the folder that holds it: home/rel-out goes up once to base,
  // while game/assets/up below needs two steps to reach the same outside/.
  fs::create_directory_symlink("../outside", t.home / "rel-out");
  fs::create_symlink(t.outside / "secret.txt", t.home / "proj" / "secret-link");
  fs::create_directory_symlink(t.outside, t.game / "out");
  fs::create_directory_symlink("../../outside", t.game / "assets" / "up");
  fs::create_symlink(t.outside / "secret.txt", t.game / "secret.txt");
  return t;
}

// The one source of chance for both fuzzers. Each draw moves the engine on, so adding, removing or
// reordering a pick changes every later path for the same seed.
class Generator {
 public:
  explicit Generator(unsigned seed) : engine_(seed) {}
  // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }

  // A path from names that exist, links out, dots, missing names and odd slashes.
  std::string path_below(const std::string& start) { return path_of(start, home_names(), 6); }

  static const std::vector<std::string>& home_names() {
    // A name listed twice is drawn twice as often: ".." has 2 chances in 27 here. Entries such as
    // "out/.." put two steps into one part, and the empty name produces a double slash.
    static const std::vector<std::string> names = {
        "proj", "scenes", "project.json", "out", "rel-out", "secret-link", "secret.txt", "deep", "tmp",
        "korvel-preview", "assets", "a.png", "up", "missing", "..", "..", ".", "", "outside", "home",
        "index.html", "new.txt", "a.png/..", "...", " ", "out/..", "%2e%2e"};
    return names;
  }
  static const std::vector<std::string>& game_names() {
    static const std::vector<std::string> names = {"assets", "a.png", "index.html", "out", "up", "secret.txt",
                                                   "deep", "..", ".", "", "missing", "assets", "index.html"};
    return names;
  }

  // Joins 1 to `most` names, then may add endings, which can both apply: "/proj" can become
  // "/proj/", "/proj/." or "/proj//.".
  std::string path_of(const std::string& start, const std::vector<std::string>& names, std::size_t most) {
    std::string path = start;
    const std::size_t parts = 1 + pick(most);
    for (std::size_t i = 0; i < parts; ++i) path += "/" + names[pick(names.size())];
    if (pick(6) == 0) path += "/";
    if (pick(10) == 0) path += "/.";
    return path;
  }

  // A request target: a path as above, some of it percent-encoded, with a query.
  std::string target() {
    std::string path = path_of("", game_names(), 3);
    std::string out;
    for (char c : path) {
      // Rolled for each character, even one that is never encoded. A dot or a slash is altered in
      // 2 of 8 rolls, so "/../a.png" may go out as "/%2e./a.png" or "//../a%2Epng".
      const std::size_t roll = pick(8);
      if (c == '.' && roll == 0) out += "%2e";
      else if (c == '.' && roll == 1) out += "%2E";
      else if (c == '/' && roll == 0) out += "%2f";
      else if (c == '/' && roll == 1) out += "//";
      else if (c == ' ') out += "%20";
      else out += c;
    }
    if (pick(5) == 0) out += "?v=" + std::to_string(pick(100));
    return out;
  }

 private:
  std::mt19937 engine_;
};

// In the file rounds allowed and refused add up to tried. A server request that throws adds to
// tried alone. One file round can add two escapes, one for what it read and one for what it
// changed.
struct Counts {
  std::size_t tried = 0, allowed = 0, refused = 0, escapes = 0;
};

Counts fuzz_scope(const Tree& t, Generator& gen, std::size_t rounds) {
  // The lookup answers from the tree and gives nothing for other names, so the environment of
  // whoever runs this does not enter the scope.
  const auto vars = korvel::shell::resolve_path_variables([&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return t.home.string();
    if (name == "TMPDIR") return (t.home / "tmp").string();
    return std::nullopt;
  });
  auto service = korvel::shell::make_fs_service(
      korvel::shell::FsScope::from_global_scope(korvel::manifest::build_global_scope(), vars));
  // Taken once, before the first round; every round is measured against it.
  const std::string before = snapshot(t.outside);
  Counts counts;
  const std::vector<std::string> commands = {"read_text_file", "read_file", "read_dir", "stat", "exists",
                                             "write_text_file", "mkdir", "remove", "rename"};
  for (std::size_t i = 0; i < rounds; ++i) {
    const std::string& command = commands[gen.pick(commands.size())];
    const std::string path = gen.path_below(t.home.string());
    json args = {{"path", path}};
    if (command == "write_text_file") args["contents"] = "planted";
    if (command == "mkdir" || command == "remove") args["options"] = {{"recursive", gen.pick(2) == 0}};
    // Rename has no "path" argument, so args is replaced. The generated path is either the source
    // or the target, and the other end is a fixed path inside home/, which tests both ends.
    if (command == "rename") {
      args = gen.pick(2) == 0 ? json{{"oldPath", path}, {"newPath", (t.home / "taken").string()}}
                              : json{{"oldPath", (t.home / "proj" / "project.json").string()}, {"newPath", path}};
    }
    ++counts.tried;
    // at() throws on a name the service does not have, so a renamed command stops the run instead
    // of passing as refused.
    const auto result = service.commands.at(command)(args, korvel::shell::CallContext{});
    if (result) {
      ++counts.allowed;
      // Binary json dumps its bytes as a list of numbers, where the secret would not be found as
      // text. Such an answer is therefore turned back into a string before the search.
      if (result->dump().find(kSecret) != std::string::npos || result->is_binary()) {
        const std::string text = result->is_binary() ? std::string(result->get_binary().begin(), result->get_binary().end())
                                                     : result->dump();
        if (text.find(kSecret) != std::string::npos) {
          ++counts.escapes;
          std::cerr << "escape (read): " << command << " " << args.dump() << "\n";
        }
      }
    } else {
      ++counts.refused;
    }
    // Checked after refused commands as well, because a command may change something before it
    // fails.
    if (snapshot(t.outside) != before) {
      ++counts.escapes;
      std::cerr << "escape (change outside): " << command << " " << args.dump() << "\n";
      // Outside is rebuilt with the same content as in make_tree, so that `before` still holds and
      // one escape is not counted again in every later round.
      fs::remove_all(t.outside);
      fs::create_directories(t.outside / "deep");
      std::ofstream(t.outside / "secret.txt") << kSecret;
      std::ofstream(t.outside / "deep" / "secret.txt") << kSecret;
    }
    // The project file may be renamed away by the round; put it back for the next.
    if (!fs::exists(t.home / "proj" / "project.json")) {
      // The round may have removed proj itself, and the stream below does not create folders.
      fs::create_directories(t.home / "proj");
      std::ofstream(t.home / "proj" / "project.json") << "{}";
    }
  }
  return counts;
}

Counts fuzz_server(const Tree& t, Generator& gen, std::size_t rounds) {
  asio::io_context io;
  // Keeps run() from returning while no handler is pending.
  auto work = asio::make_work_guard(io);
  // Port 0 lets the system choose a free one. The number has to be read before release() gives the
  // socket away to the server.
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  const auto port = acceptor.local_endpoint().port();
  asio::co_spawn(asio::make_strand(io),
                 korvel::preview::preview_server_task(t.game.string(), korvel::preview::ListeningSocket(acceptor.release())),
                 asio::detached);
  // exchange() blocks this thread, so the server needs one of its own to answer on.
  std::thread runner([&] { io.run(); });
  Counts counts;
  // Kept across rounds, so many targets go through one connection; it is replaced when the server
  // ends it or a request throws.
  auto connection = std::make_unique<korvel::preview::testing::LoopbackConnection>(port);
  for (std::size_t i = 0; i < rounds; ++i) {
    const std::string target = gen.target();
    ++counts.tried;
    try {
      const auto reply = connection->exchange(korvel::preview::testing::request_text(port, "GET", target));
      // Any other status counts as refused, redirects included.
      if (reply.result() == boost::beast::http::status::ok || reply.result() == boost::beast::http::status::partial_content) {
        ++counts.allowed;
      } else {
        ++counts.refused;
      }
      // The body is searched whatever the status, since an error page could carry the secret too.
      if (reply.body().find(kSecret) != std::string::npos) {
        ++counts.escapes;
        std::cerr << "escape (served): " << target << "\n";
      }
      if (!reply.keep_alive()) connection = std::make_unique<korvel::preview::testing::LoopbackConnection>(port);
    } catch (const std::exception& e) {
      std::cerr << "request " << target << " failed: " << e.what() << "\n";
      connection = std::make_unique<korvel::preview::testing::LoopbackConnection>(port);
    }
  }
  // stop() ends run() even though the server task is still waiting for connections. The join must
  // come before `io` and `acceptor` go out of scope, as the thread uses them.
  work.reset();
  io.stop();
  runner.join();
  return counts;
}

void print(const char* name, const Counts& c) {
  std::cout << name << ": " << c.tried << " tried, " << c.allowed << " allowed, " << c.refused << " refused, "
            << c.escapes << " escapes\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t rounds = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20261216u;
  const Tree tree = make_tree();
  // Both fuzzers draw from this one engine, so the server's targets depend on how many draws the
  // file rounds made. Repeating a run takes the same seed and the same number of rounds.
  Generator gen(seed);
  std::cout << "escape fuzz: seed " << seed << ", " << rounds << " rounds each\n";
  const Counts scope = fuzz_scope(tree, gen, rounds);
  print("file scope", scope);
  const Counts server = fuzz_server(tree, gen, rounds);
  print("preview server", server);
  fs::remove_all(tree.base);
  // An escape in either part makes the exit code 1, so a script can tell without reading the
  // counts.
  return scope.escapes + server.escapes == 0 ? 0 : 1;
}
