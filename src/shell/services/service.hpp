#pragma once
// A service is a table of named commands, each a function from the page's JSON
// argument object to a result or a refusal text. The bridge, the permission check
// and the tests all see this same table; the page addresses a command as
// "plugin:<service>|<command>".
#include <expected>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/invoke.hpp"

namespace korvel::shell {

using CommandResult = std::expected<nlohmann::json, std::string>;
using CommandFn = std::function<CommandResult(const nlohmann::json& args, const CallContext& context)>;

struct Service {
  std::string name;  // "fs", "path", "dialog", "opener", "window", "webview"
  std::map<std::string, CommandFn, std::less<>> commands;
};

inline std::string command_key(std::string_view service, std::string_view command) {
  return "plugin:" + std::string(service) + "|" + std::string(command);
}

}  // namespace korvel::shell
