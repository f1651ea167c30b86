#pragma once
// The dispatcher of the host's two own commands. The bridge calls it for every page
// command that no service owns; a name it does not know is left to the bridge,
// which refuses it as not found.
#include "host/preview_state.hpp"
#include "shell/async_runtime.hpp"
#include "shell/invoke.hpp"

namespace korvel::host {

// Handles "stop_game_preview" (answered inline) and "start_game_preview" (answered
// from a worker of `runtime`), exact names only. True when it handled the command,
// which includes refusing it: the own commands are taken only from the top frame of
// the embedded editor page in window "main", since they can serve any folder.
bool invoke_handler(const shell::Invoke& cmd, const shell::ResponderPtr& responder, PreviewState& state,
                    shell::AsyncRuntime& runtime);

}  // namespace korvel::host
