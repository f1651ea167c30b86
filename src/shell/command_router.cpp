/*
 * Sends a page command down one of two paths, chosen by whether its name splits into a service and
 * a command. The service path asks the permission check first, then looks the function up, runs it
 * and answers at once with its result. The other path checks the caller's window, frame and page
 * before the own handler gets the call together with the responder.
 */
#include "shell/command_router.hpp"

#include <algorithm>
#include <iostream>

#include "shell/refusals.hpp"

namespace korvel::shell {

std::optional<std::pair<std::string_view, std::string_view>> split_service_key(std::string_view command) {
  constexpr std::string_view prefix = "plugin:";
  if (!command.starts_with(prefix)) return std::nullopt;
  const auto rest = command.substr(prefix.size());
  const auto bar = rest.find('|');
  // Both halves must be non-empty: "plugin:fs|" leaves "fs|", with the bar at 2 and a size of 3,
  // so 2 + 1 == 3 gives nothing. route() then treats such a name as an own command.
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) return std::nullopt;
  // Both views point into the caller's text, so they are valid only as long as that text is.
  return std::pair{rest.substr(0, bar), rest.substr(bar + 1)};
}

CommandRouter::CommandRouter(std::vector<Service> services, InvokeHandler own_commands, PermissionCheck permission)
    : services_(std::move(services)), own_commands_(std::move(own_commands)), permission_(std::move(permission)) {}

void CommandRouter::route(const Invoke& call, const ResponderPtr& responder) const {
  if (!call.args.is_object()) {
    responder->reject("invalid args for command `" + call.command + "`: the arguments must be an object");
    return;
  }
  if (auto key = split_service_key(call.command)) {
    // Asked before the lookup, so a refused caller does not learn whether the command exists.
    // Without a permission check, every service command is refused.
    if (auto refusal = permission_ ? permission_(call.command, call.context) : command_not_allowed(call.command)) {
      responder->reject(*refusal);
      return;
    }
    const auto service = std::ranges::find(services_, key->first, &Service::name);
    const auto command = service == services_.end() ? nullptr : [&]() -> const CommandFn* {
      auto it = service->commands.find(key->second);
      return it == service->commands.end() ? nullptr : &it->second;
    }();
    if (!command) {
      responder->reject(command_not_found(call.command));
      return;
    }
    CommandResult result = [&]() -> CommandResult {
      try {
        return (*command)(call.args, call.context);
      } catch (const std::exception& error) {
        // A service that throws must still answer the page; its promise would hang.
        std::cerr << "command_router: " << call.command << " failed: " << error.what() << "\n";
        return std::unexpected(std::string(error.what()));
      }
    }();
    if (result) responder->resolve(std::move(*result));
    else responder->reject(std::move(result.error()));
    return;
  }
  // The program's own commands can start a server on any folder; only the editor
  // itself, in its own window and top frame, may send them.
  const CallContext& from = call.context;
  if (from.window_label != kOwnCommandsWindow || !from.top_frame || !from.embedded_page) {
    responder->reject(command_not_allowed(call.command));
    return;
  }
  // False from the handler must mean that it has not answered and will not, because the rejection
  // here is then the answer.
  if (!own_commands_ || !own_commands_(call, responder)) responder->reject(command_not_found(call.command));
}

}  // namespace korvel::shell
