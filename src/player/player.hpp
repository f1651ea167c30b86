#pragma once
// KorvelPlayer: a built game as a desktop program. At start, in this order: the
// game folder beside the executable, its shell.config.json, a loopback server for
// the folder on a port the system picks, then one window on that server. The page
// may quit, switch full screen and open links in the system's browser, nothing else.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "host/preview_commands.hpp"
#include "manifest/app_manifest.hpp"
#include "player/shell_config.hpp"
#include "shell/app.hpp"
#include "shell/services/opener.hpp"

namespace korvel::player {

inline constexpr std::string_view kAlertTitle = "Korvel Player";
inline constexpr std::string_view kPlayerIdentifier = "com.projectkorvel.player";
inline constexpr std::string_view kPlayerWindow = "main";
// The window class of the player's windows, apart from the editor's "korvel".
inline constexpr std::string_view kPlayerProgram = "KorvelPlayer";
// The player's own window icon among the files its executable carries.
inline constexpr std::string_view kPlayerIconKey = "/player_icon.png";
inline constexpr std::string_view kMissingGame =
    "Couldn't find a 'game' folder with index.html next to this app. Make sure KorvelPlayer stays in the same "
    "folder it was unzipped into.";
inline constexpr std::string_view kServerFailed = "Couldn't start the local game server: ";
inline constexpr int kFatalExitCode = 1;

// True when `folder` holds game/index.html.
bool has_game(const std::filesystem::path& folder);
// The folder of the running executable; empty when the system does not say.
std::filesystem::path executable_folder();

// "http://127.0.0.1:<port>": the game's own origin, the only one its commands come from.
std::string game_origin(std::uint16_t port);

// The application: one window on the game's server and the grant of the game's
// three commands to that window, for pages of the game's origin only.
manifest::AppManifest player_manifest(const ShellConfig& config, std::uint16_t port);

// The service "shell": open {path} hands an http or https address with a host to the
// system's browser, as a URL parser writes it back (web_address).
shell::Service make_link_service(std::shared_ptr<shell::Opener> opener);

struct PlayerDeps {
  std::filesystem::path folder;                             // where the executable lies
  std::function<void(const std::string& message)> alert;   // shows a fatal message; returns once answered
  std::shared_ptr<shell::Opener> opener;
  std::function<std::unique_ptr<shell::Platform>()> make_platform;
  host::ListenerSteps listener = host::system_listener_steps();
  std::ostream* log = nullptr;  // nullptr: standard error
};

// The player's start-up and run; the process exit code.
int run_player(PlayerDeps deps);

}  // namespace korvel::player
