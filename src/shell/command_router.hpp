#pragma once
// Routes one page command: "plugin:<service>|<command>" keys through the permission
// check to the service tables, every other name to the program's own handler.
// Platform-neutral; the platform bridge builds the Invoke (with the caller's window,
// frame and page as it knows them, never as the page claims) and calls route().
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/invoke.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

// nullopt when the caller may run the service command `key`, else the refusal text.
using PermissionCheck = std::function<std::optional<std::string>(std::string_view key, const CallContext&)>;

// The window whose embedded editor page may call the program's own commands.
inline constexpr std::string_view kOwnCommandsWindow = "main";

class CommandRouter {
 public:
  CommandRouter(std::vector<Service> services, InvokeHandler own_commands, PermissionCheck permission);

  // Answers through the responder exactly once, now or later (an own command may
  // answer from a task).
  void route(const Invoke& call, const ResponderPtr& responder) const;

  const std::vector<Service>& services() const { return services_; }

 private:
  std::vector<Service> services_;
  InvokeHandler own_commands_;
  PermissionCheck permission_;
};

// Splits "plugin:fs|read_file" into {"fs", "read_file"}; nothing for other names.
std::optional<std::pair<std::string_view, std::string_view>> split_service_key(std::string_view command);

}  // namespace korvel::shell
