/*
 * Builds the two constant permission structures and answers questions about them. build_capability
 * turns the command table into keys that each carry the same grant, and build_global_scope fills
 * the allow lists for files and addresses. Lookups take string views and search the maps without
 * making a string. A missing key or service is an ordinary answer, not an error: find gives
 * nullptr, and of gives empty lists.
 */
#include "manifest/capability.hpp"

#include <algorithm>

#include "manifest/app_manifest.hpp"

namespace korvel::manifest {

void Capability::grant(std::string key, CommandGrant grant) {
  auto& list = grants[std::move(key)];
  // Equality covers each field, including origins and the order of the window labels, so a grant
  // that differs in one of them is appended beside the first.
  if (std::find(list.begin(), list.end(), grant) == list.end()) list.push_back(std::move(grant));
}

// The pointer leads into a map node, which stays in place when other keys are added.
const std::vector<CommandGrant>* Capability::find(std::string_view key) const {
  auto it = grants.find(key);
  return it == grants.end() ? nullptr : &it->second;
}

const ScopeEntries& GlobalScope::of(std::string_view service) const {
  // A shared empty value, so that a reference can be returned for an unknown service.
  static const ScopeEntries none;
  auto it = services.find(service);
  return it == services.end() ? none : it->second;
}

namespace {
std::vector<std::string> patterns_of(const std::vector<nlohmann::json>& entries, std::string_view key) {
  std::vector<std::string> out;
  for (const auto& entry : entries) {
    auto it = entry.find(key);
    // An entry without the key, or whose value is not a string, is left out, so the result can be
    // shorter than the list. Order is kept.
    if (it != entry.end() && it->is_string()) out.push_back(it->get<std::string>());
  }
  return out;
}
}  // namespace

std::vector<std::string> GlobalScope::allow_patterns(std::string_view service, std::string_view key) const {
  return patterns_of(of(service).allow, key);
}
std::vector<std::string> GlobalScope::deny_patterns(std::string_view service, std::string_view key) const {
  return patterns_of(of(service).deny, key);
}

// The table is built on the first call and lives to the end of the program, so the returned
// reference stays valid.
const std::vector<ServiceCommands>& granted_commands() {
  // The default permission sets of each service. Of the commands that change a
  // window only close is here: no page may retitle, move or resize a window.
  static const std::vector<ServiceCommands> table = {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
        "version", "shell_version"}},
      {"dialog", {"message", "open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs",
       {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file", "read_text_file_lines",
        "read_text_file_lines_next", "remove", "rename", "stat", "write", "write_file", "write_text_file"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_url", "reveal_item_in_dir"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"webview",
       {"create_webview_window", "get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name",
        "available_monitors",
        "close",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "scene_identifier",
        "theme",
        "title"}},
  };
  return table;
}

Capability build_capability() {
  // origins keeps its empty default, since only remote grants are matched by origin.
  const CommandGrant main_window_local{.windows = {std::string(kMainWindowLabel)},
                                       .webviews = {},
                                       .context = GrantContext::local,
                                       .scope_reference = {}};
  Capability capability;
  for (const auto& [service, commands] : granted_commands()) {
    for (auto command : commands) {
      // "fs" and "read_text_file" give "plugin:fs|read_text_file", the exact, case-sensitive text
      // that find expects.
      capability.grant("plugin:" + std::string(service) + "|" + std::string(command), main_window_local);
    }
  }
  return capability;
}

GlobalScope build_global_scope() {
  GlobalScope scope;
  // The subscript creates the service's entry with empty allow and deny lists; only allow is
  // filled. The reference stays good when "opener" is added below, because a map does not move its
  // elements.
  auto& fs = scope.services["fs"];
  for (const char* pattern : {"$HOME/**", "$DESKTOP/**", "$DOCUMENT/**", "$DOWNLOAD/**", "$TEMP/**"}) {
    fs.allow.push_back({{"path", pattern}});
  }
  auto& opener = scope.services["opener"];
  for (const char* pattern : {"mailto:*", "tel:*", "http://*", "https://*"}) {
    opener.allow.push_back({{"url", pattern}});
  }
  return scope;
}

}  // namespace korvel::manifest
