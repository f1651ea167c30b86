#pragma once
// Runs one of a service's commands as the bridge would, for the services' own tests.
#include <string>

#include <nlohmann/json.hpp>

#include "shell/services/service.hpp"

namespace korvel::shell::testing {

inline CommandResult call(const Service& service, const std::string& command, const nlohmann::json& args,
                          const CallContext& context = {}) {
  return service.commands.at(command)(args, context);
}

}  // namespace korvel::shell::testing
