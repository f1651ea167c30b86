#include "host/invoke_handler.hpp"

#include "host/preview_folder.hpp"

#include <functional>
#include <map>
#include <string_view>

#include "host/preview_commands.hpp"
#include "host/preview_fill.hpp"
#include "shell/arguments.hpp"
#include "shell/refusals.hpp"

namespace korvel::host {
namespace {

constexpr std::string_view stop_command = "stop_game_preview";
constexpr std::string_view start_command = "start_game_preview";
constexpr std::string_view fill_command = "fill_game_preview";
constexpr std::string_view theme_command = "set_theme";

bool from_editor_page(const shell::CallContext& context) {
  return context.window_label == "main" && context.embedded_page && context.top_frame;
}

// The server a fill is for, when the page names it: its held answers wait for the fill.
shell::ArgResult<std::optional<std::uint16_t>> filled_server_port(const nlohmann::json& args) {
  auto port = shell::optional_number(fill_command, args, "port");
  if (!port) return std::unexpected(port.error());
  if (!*port) return std::nullopt;
  const double value = **port;
  if (value < 1 || value > 65535 || value != static_cast<double>(static_cast<std::uint16_t>(value))) {
    return std::unexpected(shell::mistyped_argument(fill_command, "port", "a port number"));
  }
  return static_cast<std::uint16_t>(value);
}

// Written on the thread that received it, as the file service writes: the bytes are
// not copied again for a worker.
std::expected<void, std::string> write_fill(const nlohmann::json& args, const std::filesystem::path& preview_folder) {
  auto game_dir = shell::require_string(fill_command, args, "gameDir");
  if (!game_dir) return std::unexpected(game_dir.error());
  auto folder = check_preview_folder(*game_dir, preview_folder, fill_command);
  if (!folder) return std::unexpected(folder.error());
  const nlohmann::json& files = args.contains("files") ? args["files"] : nlohmann::json();
  if (args.contains("contents") && args["contents"].is_binary()) {
    return fill_preview_folder(*folder, files, args["contents"].get_binary());
  }
  auto bytes = shell::require_bytes(fill_command, args, "contents");
  if (!bytes) return std::unexpected(bytes.error());
  return fill_preview_folder(*folder, files, *bytes);
}

// What the own commands work on.
struct OwnState {
  PreviewState& preview;
  shell::AsyncRuntime& runtime;
  const std::filesystem::path& preview_folder;
  ThemeKeeper& theme;
};

// An own command answers through the responder exactly once, now or from a task,
// which is why it returns nothing where a service command returns its result.
using OwnCommand = void (*)(const nlohmann::json& args, const shell::ResponderPtr&, OwnState&);

void stop(const nlohmann::json&, const shell::ResponderPtr& responder, OwnState& own) {
  responder->resolve(stop_game_preview(own.preview));
}

// The arguments are checked here, on the caller's thread; the server starts on a worker.
void start(const nlohmann::json& args, const shell::ResponderPtr& responder, OwnState& own) {
  auto game_dir = shell::require_string(start_command, args, "gameDir");
  if (!game_dir) {
    responder->reject(game_dir.error());
    return;
  }
  const auto await_fill = shell::optional_bool(start_command, args, "awaitFill");
  if (!await_fill) {
    responder->reject(await_fill.error());
    return;
  }
  auto served = check_preview_folder(*game_dir, own.preview_folder, start_command);
  if (!served) {
    responder->reject(served.error());
    return;
  }
  own.runtime.post([game_dir = std::move(*served), await_fill = await_fill->value_or(false), responder,
                    &preview = own.preview, &runtime = own.runtime] {
    auto port = start_game_preview(game_dir, preview, runtime, await_fill);
    if (port) {
      responder->resolve(*port);
    } else {
      responder->reject(port.error());
    }
  });
}

void fill(const nlohmann::json& args, const shell::ResponderPtr& responder, OwnState& own) {
  const auto port = filled_server_port(args);
  if (!port) {
    responder->reject(port.error());
    return;
  }
  auto filled = write_fill(args, own.preview_folder);
  if (*port) game_preview_filled(own.preview, **port, filled.has_value());
  if (filled) responder->resolve(nullptr);
  else responder->reject(std::move(filled.error()));
}

void set_theme(const nlohmann::json& args, const shell::ResponderPtr& responder, OwnState& own) {
  auto name = shell::require_string(theme_command, args, "theme");
  if (!name) {
    responder->reject(name.error());
    return;
  }
  const auto theme = theme_named(*name);
  if (!theme) {
    responder->reject(shell::mistyped_argument(theme_command, "theme", "\"dark\" or \"light\""));
    return;
  }
  if (auto kept = own.theme.set(*theme); !kept) {
    responder->reject("set_theme: the theme is shown but not remembered: " + kept.error());
    return;
  }
  responder->resolve(nullptr);
}

// The own commands by name, looked up whole and case-sensitive, as a service's are.
const std::map<std::string_view, OwnCommand, std::less<>> own_commands{
    {stop_command, stop},
    {start_command, start},
    {fill_command, fill},
    {theme_command, set_theme},
};

}  // namespace

bool invoke_handler(const shell::Invoke& cmd, const shell::ResponderPtr& responder, PreviewState& state,
                    shell::AsyncRuntime& runtime, const std::filesystem::path& preview_folder, ThemeKeeper& theme) {
  const auto command = own_commands.find(cmd.command);
  if (command == own_commands.end()) return false;
  // The own commands serve and write folders and remember the theme: only the editor
  // itself, in its own window and top frame, may send them.
  if (!from_editor_page(cmd.context)) {
    responder->reject(shell::command_not_allowed(cmd.command));
    return true;
  }
  OwnState own{state, runtime, preview_folder, theme};
  command->second(cmd.args, responder, own);
  return true;
}

}  // namespace korvel::host
