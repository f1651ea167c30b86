/*
 * Runs the game found in a folder: serves its files over loopback HTTP and shows them in one
 * window. run_player sets the order: check the game, read the settings, bind a socket, start the
 * server, then build the manifest from the settings and the port. The window's address and the
 * origin named in the grants both come from game_origin, so they agree on that port. A failure
 * that ends the run goes through fatal, which logs, alerts and yields the exit code.
 */
#include "player/player.hpp"

#include <iostream>
#include <system_error>

#include <boost/asio/this_coro.hpp>

#include "player/web_address.hpp"
#include "preview/preview_server.hpp"
#include "shell/arguments.hpp"
#include "shell/async_runtime.hpp"
#include "shell/scope.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::player {

namespace {

namespace asio = boost::asio;

// The game page's commands, as the runtime's Application sends them.
constexpr std::string_view kGameCommands[] = {"plugin:process|exit", "plugin:window|set_fullscreen",
                                              "plugin:shell|open"};

// The server only returns on its own when it failed; an abort at the end of the run is no crash.
asio::awaitable<void> game_server(std::string folder, preview::ListeningSocket socket, std::ostream* log) {
  // By default Asio throws from a co_await once the coroutine is cancelled. With that off, control
  // can reach the state check below after an abort too.
  co_await asio::this_coro::throw_if_cancelled(false);
  co_await preview::preview_server_task(std::move(folder), std::move(socket));
  const auto state = co_await asio::this_coro::cancellation_state;
  if (state.cancelled() == asio::cancellation_type::none) *log << "game server crashed" << std::endl;
}

}  // namespace

bool has_game(const std::filesystem::path& folder) {
  std::error_code ec;
  // An empty folder, which executable_folder returns on failure, would turn into the relative path
  // "game/index.html" and be looked up in the working directory. With the error code, a file that
  // cannot be examined gives false and no exception.
  return !folder.empty() && std::filesystem::is_regular_file(folder / "game" / "index.html", ec);
}

std::filesystem::path executable_folder() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

std::string game_origin(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

manifest::AppManifest player_manifest(const ShellConfig& config, std::uint16_t port) {
  manifest::AppManifest app;
  app.product_name = std::string(kAlertTitle);
  // Names the web view's own data folder, apart from the editor's.
  app.identifier = std::string(kPlayerIdentifier);
  manifest::WindowDefinition window;
  window.label = std::string(kPlayerWindow);
  window.url = game_origin(port) + "/";
  window.title = config.title;
  window.width = config.width;
  window.height = config.height;
  app.windows.push_back(std::move(window));
  for (const auto key : kGameCommands) {
    // The game's pages come over HTTP and not from the embedded files, so a local grant would not
    // admit them.
    app.capability.grant(std::string(key), {.windows = {std::string(kPlayerWindow)},
                                            .webviews = {},
                                            .context = manifest::GrantContext::remote,
                                            .scope_reference = {},
                                            .origins = {game_origin(port)}});
  }
  // The same two patterns as in make_link_service, which checks addresses against its own
  // UrlScope.
  app.scope.services["shell"].allow = {{{"url", "http://*"}}, {{"url", "https://*"}}};
  // The executable's own files: its icon (the player carries no editor pages).
  app.assets = manifest::AssetTable(manifest::embedded_assets());
  app.window_icon_key = std::string(kPlayerIconKey);
  return app;
}

shell::Service make_link_service(std::shared_ptr<shell::Opener> opener) {
  using nlohmann::json;
  shell::Service service{.name = "shell", .commands = {}};
  // A game may send its player to a web page, never to a file or another program.
  shell::UrlScope links({"http://*", "https://*"}, {});
  // opener is captured by value, so the shared pointer keeps it alive as long as the command
  // exists.
  service.commands["open"] = [opener, links = std::move(links)](const json& args,
                                                                 const shell::CallContext&) -> shell::CommandResult {
    // The argument is named "path" though it carries a web address.
    auto url = shell::require_string("open", args, "path");
    if (!url) return std::unexpected(url.error());
    // The system's opener gets the address as the parser wrote it back, never the
    // game's own text, which another parser may read another way.
    const auto address = web_address(*url);
    if (!address) return std::unexpected("open: " + address.error());
    // Checks the rewritten address, the same string that is opened below.
    if (auto refusal = links.check(*address)) return std::unexpected("open: " + *refusal);
    if (auto opened = opener->open_url(*address); !opened) {
      return std::unexpected(shell::step_failed("open", "open", *address, opened.error()));
    }
    return json(nullptr);
  };
  return service;
}

int run_player(PlayerDeps deps) {
  std::ostream& log = deps.log ? *deps.log : std::cerr;
  auto fatal = [&](const std::string& message) {
    log << message << std::endl;
    if (deps.alert) deps.alert(message);
    return kFatalExitCode;
  };

  if (!has_game(deps.folder)) return fatal(std::string(kMissingGame));

  const auto read = read_shell_config(deps.folder / "shell.config.json");
  // Problems are only logged; the run goes on with the config that was returned.
  for (const auto& problem : read.problems) log << "shell.config.json: " << problem << std::endl;

  shell::AsyncRuntime runtime;
  auto socket = deps.listener.bind_loopback();
  if (!socket) return fatal(std::string(kServerFailed) + socket.error().message());
  if (const auto ec = deps.listener.set_nonblocking(socket->get())) return fatal(std::string(kServerFailed) + ec.message());
  // Must be read before the socket is moved into the server task; the manifest needs the number
  // later.
  const auto port = deps.listener.local_port(socket->get());
  if (!port) return fatal(std::string(kServerFailed) + port.error().message());
  const shell::TaskHandle server =
      runtime.spawn(game_server((deps.folder / "game").string(), std::move(*socket), &log));

  shell::Builder builder;
  builder.service(make_link_service(deps.opener));
  builder.setup([]() -> std::expected<void, std::string> { return {}; });
  std::unique_ptr<shell::Platform> platform = deps.make_platform ? deps.make_platform() : nullptr;
  if (!platform) return fatal("Couldn't open the game window: no desktop shell in this build");
  auto ran = std::move(builder).run(player_manifest(read.config, *port), *platform);
  // Stops the server whether the window ran or failed, before the result is looked at.
  server.abort();
  if (!ran) return fatal("Couldn't open the game window: " + ran.error());
  return 0;
}

}  // namespace korvel::player
