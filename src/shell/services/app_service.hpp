#pragma once
// The application service "app": the program's identity as the manifest states it.
//
// Commands (no arguments): name, version, identifier, shell_version -> string;
// supports_multiple_windows -> true. bundle_type, register_listener and
// remove_listener answer "not supported".
#include <string>

#include "shell/services/service.hpp"

namespace korvel::shell {

struct AppInfo {
  std::string name;
  std::string version;
  std::string identifier;
  std::string shell_version;  // the shell is built with the program and carries its version
};

// "Project Korvel", "0.8.7" and the identifier, from the application manifest.
AppInfo manifest_app_info();

Service make_app_service(AppInfo info);

}  // namespace korvel::shell
