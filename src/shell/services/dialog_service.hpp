#pragma once
// The dialog service "dialog". What the user picks becomes reachable by the file
// service for the rest of the run: a picked folder with everything below it (the
// editor reads and writes a whole project folder after picking it), a picked or
// saved file by itself. A save given no folder (no path, or a bare file name) starts
// in the user's Downloads folder, else in home.
//
// Commands and their arguments:
//   open    {options?: {directory?, multiple?, title?, defaultPath?, filters?: [{name, extensions: [..]}]}}
//           -> null when cancelled, else a path, or with multiple an array of paths
//   save    {options?: {title?, defaultPath?, filters?}}  -> null when cancelled, else the path
//   message {message, title?, kind?: "info" | "warning" | "error", okLabel?, cancelLabel?}
//           -> true when confirmed, false otherwise
#include <memory>

#include "shell/scope.hpp"
#include "shell/services/dialog_provider.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

Service make_dialog_service(std::shared_ptr<DialogProvider> dialogs, std::shared_ptr<FsScope> scope,
                            PathVariables folders);

}  // namespace korvel::shell
