#include "host/invoke_handler.hpp"

#include "host/preview_folder.hpp"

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

// Length first, then the bytes: case-sensitive and exact.
bool names(std::string_view command, std::string_view expected) {
  return command.size() == expected.size() && command == expected;
}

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
std::expected<void, std::string> fill(const nlohmann::json& args, const std::filesystem::path& preview_folder) {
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

void set_theme(const nlohmann::json& args, const shell::ResponderPtr& responder, ThemeKeeper& keeper) {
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
  if (auto kept = keeper.set(*theme); !kept) {
    responder->reject("set_theme: the theme is shown but not remembered: " + kept.error());
    return;
  }
  responder->resolve(nullptr);
}

}  // namespace

bool invoke_handler(const shell::Invoke& cmd, const shell::ResponderPtr& responder, PreviewState& state,
                    shell::AsyncRuntime& runtime, const std::filesystem::path& preview_folder, ThemeKeeper& theme) {
  const bool is_stop = names(cmd.command, stop_command);
  const bool is_start = !is_stop && names(cmd.command, start_command);
  const bool is_fill = !is_stop && !is_start && names(cmd.command, fill_command);
  const bool is_theme = !is_stop && !is_start && !is_fill && names(cmd.command, theme_command);
  if (!is_stop && !is_start && !is_fill && !is_theme) {
    return false;
  }
  if (!from_editor_page(cmd.context)) {
    responder->reject(shell::command_not_allowed(cmd.command));
    return true;
  }
  if (is_theme) {
    set_theme(cmd.args, responder, theme);
    return true;
  }
  if (is_stop) {
    responder->resolve(stop_game_preview(state));
    return true;
  }
  if (is_fill) {
    const auto port = filled_server_port(cmd.args);
    if (!port) {
      responder->reject(port.error());
      return true;
    }
    auto filled = fill(cmd.args, preview_folder);
    if (*port) game_preview_filled(state, **port, filled.has_value());
    if (filled) responder->resolve(nullptr);
    else responder->reject(std::move(filled.error()));
    return true;
  }
  constexpr std::string_view command = start_command;
  auto game_dir = shell::require_string(command, cmd.args, "gameDir");
  if (!game_dir) {
    responder->reject(game_dir.error());
    return true;
  }
  const auto await_fill = shell::optional_bool(command, cmd.args, "awaitFill");
  if (!await_fill) {
    responder->reject(await_fill.error());
    return true;
  }
  auto served = check_preview_folder(*game_dir, preview_folder, command);
  if (!served) {
    responder->reject(served.error());
    return true;
  }
  runtime.post([game_dir = std::move(*served), await_fill = await_fill->value_or(false), responder, &state,
                &runtime] {
    auto port = start_game_preview(game_dir, state, runtime, await_fill);
    if (port) {
      responder->resolve(*port);
    } else {
      responder->reject(port.error());
    }
  });
  return true;
}

}  // namespace korvel::host
