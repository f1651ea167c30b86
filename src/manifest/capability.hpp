#pragma once
// The fixed permission list of the application: which service commands a page may
// call, from which window and which pages, and the folders and addresses the file
// and opener services may reach. Constant data; nothing adds to it at run time
// (folders the user picks in a dialog widen the file service's live scope, not this).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvel::manifest {

// Which pages a grant admits.
enum class GrantContext {
  local,   // pages served from the embedded files only
  remote,  // pages of the origins the grant names (no grant of the editor uses it)
};

// One permission for one command key.
struct CommandGrant {
  std::vector<std::string> windows;   // window label patterns ("*" and "?" wildcards)
  std::vector<std::string> webviews;  // web-view label patterns; none named
  GrantContext context = GrantContext::local;
  std::string scope_reference;  // empty: the service's GlobalScope applies
  // A remote grant admits only pages whose origin ("http://127.0.0.1:8123") is one of
  // these, compared exactly; a remote grant without origins admits no page.
  std::vector<std::string> origins = {};
  friend bool operator==(const CommandGrant&, const CommandGrant&) = default;
};

// Command key ("plugin:fs|read_text_file") to the grants that allow it. A key that is
// absent is refused; there is no list of denied commands.
struct Capability {
  std::map<std::string, std::vector<CommandGrant>, std::less<>> grants;

  // Adds a grant; an identical grant of the same key changes nothing.
  void grant(std::string key, CommandGrant grant);
  // The grants of a key, or nullptr when the key is absent.
  const std::vector<CommandGrant>* find(std::string_view key) const;
};

// Allow and deny lists of one service. A file-service entry is {"path": pattern},
// an opener entry {"url": pattern}.
struct ScopeEntries {
  std::vector<nlohmann::json> allow;
  std::vector<nlohmann::json> deny;
};

// Per service name ("fs", "opener").
struct GlobalScope {
  std::map<std::string, ScopeEntries, std::less<>> services;

  // The entries of one service, empty when it has none.
  const ScopeEntries& of(std::string_view service) const;
  // The string values of one key ("path", "url") of a service's allow or deny entries.
  std::vector<std::string> allow_patterns(std::string_view service, std::string_view key) const;
  std::vector<std::string> deny_patterns(std::string_view service, std::string_view key) const;
};

// The application's grants: every command below, granted to window "main" for local
// pages, by service name then command names.
struct ServiceCommands {
  std::string_view service;
  std::vector<std::string_view> commands;
};
const std::vector<ServiceCommands>& granted_commands();

Capability build_capability();
GlobalScope build_global_scope();

}  // namespace korvel::manifest
