#pragma once
// The dispatcher of the host's own commands. The bridge calls it for every page
// command that no service owns; a name it does not know is left to the bridge,
// which refuses it as not found.
#include <filesystem>

#include "host/preview_state.hpp"
#include "host/theme.hpp"
#include "shell/async_runtime.hpp"
#include "shell/invoke.hpp"

namespace korvel::host {

// Handles "stop_game_preview" (answered inline), "start_game_preview" (answered from
// a worker of `runtime`) and "fill_game_preview" (a preview build written into the
// folder, answered inline; see preview_fill.hpp), exact names only. True when it
// handled the command, which includes refusing it: the own commands are taken only
// from the top frame of the embedded editor page in window "main", and start and fill
// take `preview_folder` alone (see preview_folder.hpp); another folder is refused like
// a bad argument, leaving a running server as it is. Start with "awaitFill" holds
// the new server's answers until a fill naming its "port" has ended (see
// game_preview_filled); a fill refused for any reason counts as failed.
// "set_theme" {theme: "dark" | "light"} hands the editor page's theme to `theme`
// (answered inline); any other value is refused and changes nothing.
bool invoke_handler(const shell::Invoke& cmd, const shell::ResponderPtr& responder, PreviewState& state,
                    shell::AsyncRuntime& runtime, const std::filesystem::path& preview_folder, ThemeKeeper& theme);

}  // namespace korvel::host
