/*
 * Builds the "app" command table, whose answers are fixed when the table is made and depend on
 * neither the arguments nor the call context.
 */
#include "shell/services/app_service.hpp"

#include "manifest/app_manifest.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::shell {

AppInfo manifest_app_info() {
  return {.name = std::string(manifest::kProductName),
          .version = std::string(manifest::kVersion),
          .identifier = std::string(manifest::kIdentifier),
          .shell_version = std::string(manifest::kVersion)};
}

Service make_app_service(AppInfo info) {
  using nlohmann::json;
  Service service{.name = "app", .commands = {}};
  auto& c = service.commands;
  // The captured value is const inside the lambda, so each call returns a copy and the stored one
  // remains for the next call.
  auto constant = [](json value) {
    return [value = std::move(value)](const json&, const CallContext&) -> CommandResult { return value; };
  };
  c["name"] = constant(info.name);
  c["version"] = constant(info.version);
  c["identifier"] = constant(info.identifier);
  c["shell_version"] = constant(info.shell_version);
  c["supports_multiple_windows"] = constant(true);
  // Each handler stores its own string copy of the name.
  for (const char* name : {"bundle_type", "register_listener", "remove_listener"}) {
    c[name] = unsupported_command("app", name);
  }
  return service;
}

}  // namespace korvel::shell
