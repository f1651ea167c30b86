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

// Length first, then the bytes: case-sensitive and exact.
bool names(std::string_view command, std::string_view expected) {
  return command.size() == expected.size() && command == expected;
}

bool from_editor_page(const shell::CallContext& context) {
  return context.window_label == "main" && context.embedded_page && context.top_frame;
}

// Written on the thread that received it, as the file service writes: the bytes are
// not copied again for a worker.
void fill(const nlohmann::json& args, const std::string& folder, shell::Responder& responder) {
  const nlohmann::json& files = args.contains("files") ? args["files"] : nlohmann::json();
  std::expected<void, std::string> filled;
  if (args.contains("contents") && args["contents"].is_binary()) {
    filled = fill_preview_folder(folder, files, args["contents"].get_binary());
  } else if (auto bytes = shell::require_bytes(fill_command, args, "contents")) {
    filled = fill_preview_folder(folder, files, *bytes);
  } else {
    filled = std::unexpected(bytes.error());
  }
  if (filled) responder.resolve(nullptr);
  else responder.reject(std::move(filled.error()));
}

}  // namespace

bool invoke_handler(const shell::Invoke& cmd, const shell::ResponderPtr& responder, PreviewState& state,
                    shell::AsyncRuntime& runtime, const std::filesystem::path& preview_folder) {
  const bool is_stop = names(cmd.command, stop_command);
  const bool is_start = !is_stop && names(cmd.command, start_command);
  const bool is_fill = !is_stop && !is_start && names(cmd.command, fill_command);
  if (!is_stop && !is_start && !is_fill) {
    return false;
  }
  if (!from_editor_page(cmd.context)) {
    responder->reject(shell::command_not_allowed(cmd.command));
    return true;
  }
  if (is_stop) {
    responder->resolve(stop_game_preview(state));
    return true;
  }
  const std::string_view command = is_fill ? fill_command : start_command;
  auto game_dir = shell::require_string(command, cmd.args, "gameDir");
  if (!game_dir) {
    responder->reject(game_dir.error());
    return true;
  }
  auto served = check_preview_folder(*game_dir, preview_folder, command);
  if (!served) {
    responder->reject(served.error());
    return true;
  }
  if (is_fill) {
    fill(cmd.args, *served, *responder);
    return true;
  }
  runtime.post([game_dir = std::move(*served), responder, &state, &runtime] {
    auto port = start_game_preview(game_dir, state, runtime);
    if (port) {
      responder->resolve(*port);
    } else {
      responder->reject(port.error());
    }
  });
  return true;
}

}  // namespace korvel::host
