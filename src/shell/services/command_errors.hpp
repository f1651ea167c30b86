#pragma once
// Failure texts the services share, so every service words them alike.
#include <string>
#include <string_view>

#include "shell/services/service.hpp"

namespace korvel::shell {

// "<command>: <step> failed for <subject>: <system text>".
inline std::string step_failed(std::string_view command, std::string_view step, std::string_view subject,
                               std::string_view system_text) {
  return std::string(command) + ": " + std::string(step) + " failed for " + std::string(subject) + ": " +
         std::string(system_text);
}

// A command that is granted but that this shell does not carry out.
inline std::string not_supported(std::string_view service, std::string_view command) {
  return command_key(service, command) + " is not supported by this shell";
}

// A table entry answering not_supported, for the granted commands nothing calls.
inline CommandFn unsupported_command(std::string service, std::string command) {
  return [service = std::move(service), command = std::move(command)](const nlohmann::json&,
                                                                      const CallContext&) -> CommandResult {
    return std::unexpected(not_supported(service, command));
  };
}

}  // namespace korvel::shell
