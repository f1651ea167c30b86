/*
 * Turns the page's open, save and message calls into dialog requests and the user's answers into
 * JSON. Each handler reads and checks its arguments first, so a mistyped one is answered with an
 * error before a dialog appears. A usable pick is added to the shared FsScope before its path is
 * returned, so the page can go on to use it through that scope. A cancelled pick comes back as
 * null, not as an error.
 */
#include "shell/services/dialog_service.hpp"

#include "shell/arguments.hpp"
#include "shell/refusals.hpp"

namespace korvel::shell {

namespace {
using nlohmann::json;

// Builds the list entry by entry and gives up at the first bad one, so a caller never receives a
// partly read list. Missing or null "filters" gives an empty list.
ArgResult<std::vector<FileFilter>> read_filters(std::string_view command, const json& options) {
  std::vector<FileFilter> filters;
  auto it = options.find("filters");
  if (it == options.end() || it->is_null()) return filters;
  if (!it->is_array()) return std::unexpected(mistyped_argument(command, "filters", "an array of filters"));
  for (const auto& entry : *it) {
    if (!entry.is_object()) return std::unexpected(mistyped_argument(command, "filters", "an array of filters"));
    auto name = optional_string(command, entry, "name");
    if (!name) return std::unexpected(name.error());
    std::vector<std::string> extensions;
    // The const operator[] of nlohmann::json must not be used with a missing key, so contains
    // comes first. Missing or null extensions leave the list empty.
    if (entry.contains("extensions") && !entry["extensions"].is_null()) {
      auto list = require_string_list(command, entry, "extensions");
      if (!list) return std::unexpected(list.error());
      extensions = std::move(*list);
    }
    filters.push_back({name->value_or(""), std::move(extensions)});
  }
  return filters;
}

// title, defaultPath and filters, shared by open and save.
struct CommonOptions {
  std::optional<std::string> title, default_path;
  std::vector<FileFilter> filters;
};
ArgResult<CommonOptions> read_common(std::string_view command, const json& options) {
  auto title = optional_string(command, options, "title");
  if (!title) return std::unexpected(title.error());
  auto default_path = optional_string(command, options, "defaultPath");
  if (!default_path) return std::unexpected(default_path.error());
  auto filters = read_filters(command, options);
  if (!filters) return std::unexpected(filters.error());
  return CommonOptions{std::move(*title), std::move(*default_path), std::move(*filters)};
}

// Only absolute picks count; a provider answering anything else is a fault of its own.
bool usable(const std::filesystem::path& path) { return path.is_absolute(); }

// Where a save starts that names no folder of its own (no path, or a bare file name):
// the user's Downloads folder, else home. Left alone, the system's dialog would start
// in the program's working folder.
std::optional<std::string> in_save_folder(std::optional<std::string> given, const PathVariables& folders) {
  // An absolute path is kept as it stands. With an existing downloads folder "/home/u/Downloads",
  // "a.txt" becomes "/home/u/Downloads/a.txt" and a missing path becomes the folder itself.
  if (given && std::filesystem::path(*given).is_absolute()) return given;
  std::error_code missing;
  // The error_code overload makes a missing or unreadable folder count as no directory instead of
  // throwing. Home is taken without such a check.
  const std::filesystem::path& folder =
      !folders.download.empty() && std::filesystem::is_directory(folders.download, missing) ? folders.download
                                                                                             : folders.home;
  if (folder.empty()) return given;
  // Empty text counts as no path, since appending it would leave a trailing separator on the
  // folder.
  return (!given || given->empty() ? folder : folder / *given).string();
}
}  // namespace

Service make_dialog_service(std::shared_ptr<DialogProvider> dialogs, std::shared_ptr<FsScope> scope,
                            PathVariables folders) {
  Service service{.name = "dialog", .commands = {}};
  auto& c = service.commands;

  c["open"] = [dialogs, scope](const json& args, const CallContext&) -> CommandResult {
    auto options = optional_object("open", args, "options");
    if (!options) return std::unexpected(options.error());
    auto directory = optional_bool("open", *options, "directory");
    if (!directory) return std::unexpected(directory.error());
    auto multiple = optional_bool("open", *options, "multiple");
    if (!multiple) return std::unexpected(multiple.error());
    auto common = read_common("open", *options);
    if (!common) return std::unexpected(common.error());
    auto accept_label = optional_string("open", *options, "acceptLabel");
    if (!accept_label) return std::unexpected(accept_label.error());
    OpenDialogOptions request{.directory = directory->value_or(false),
                              .multiple = multiple->value_or(false),
                              .title = std::move(common->title),
                              .default_path = std::move(common->default_path),
                              .filters = std::move(common->filters),
                              .accept_label = std::move(*accept_label)};

    std::vector<std::string> picked;
    for (const auto& path : dialogs->pick_open(request)) {
      // A relative pick is skipped before the scope is widened, so it neither grants access nor
      // reaches the page.
      if (!usable(path)) continue;
      if (request.directory) {
        scope->allow_folder(path);
      } else {
        scope->allow_file(path);
      }
      picked.push_back(path.string());
    }
    // Null stands for a cancelled dialog and also for picks that were all dropped as relative.
    // With multiple set, even a single pick comes back as an array.
    if (picked.empty()) return json(nullptr);
    if (request.multiple) return json(picked);
    return json(picked.front());
  };

  // folders can be moved here because only this handler uses it; dialogs and scope are copied
  // pointers, so the handlers share one provider and one scope.
  c["save"] = [dialogs, scope, folders = std::move(folders)](const json& args, const CallContext&) -> CommandResult {
    auto options = optional_object("save", args, "options");
    if (!options) return std::unexpected(options.error());
    auto common = read_common("save", *options);
    if (!common) return std::unexpected(common.error());
    SaveDialogOptions request{.title = std::move(common->title),
                              .default_path = in_save_folder(std::move(common->default_path), folders),
                              .filters = std::move(common->filters)};
    auto path = dialogs->pick_save(request);
    if (!path || !usable(*path)) return json(nullptr);
    // The grant covers this one path and not its folder, so a sibling the page names later is
    // still judged by the scope as it was.
    scope->allow_file(*path);
    return json(path->string());
  };

  // Reads its arguments from the top level of args, not from an "options" object as open and save
  // do.
  c["message"] = [dialogs](const json& args, const CallContext&) -> CommandResult {
    auto message = require_string("message", args, "message");
    if (!message) return std::unexpected(message.error());
    auto title = optional_string("message", args, "title");
    if (!title) return std::unexpected(title.error());
    auto kind = optional_string("message", args, "kind");
    if (!kind) return std::unexpected(kind.error());
    auto ok_label = optional_string("message", args, "okLabel");
    if (!ok_label) return std::unexpected(ok_label.error());
    auto cancel_label = optional_string("message", args, "cancelLabel");
    if (!cancel_label) return std::unexpected(cancel_label.error());
    MessageKind message_kind = MessageKind::info;
    const std::string kind_text = kind->value_or("info");
    if (kind_text == "warning") {
      message_kind = MessageKind::warning;
    } else if (kind_text == "error") {
      message_kind = MessageKind::error;
    } else if (kind_text != "info") {
      // An unknown kind is refused instead of being shown as info; a missing one has already
      // become "info" above.
      return std::unexpected(mistyped_argument("message", "kind", "\"info\", \"warning\" or \"error\""));
    }
    return json(dialogs->show_message({.message = std::move(*message),
                                       .title = std::move(*title),
                                       .kind = message_kind,
                                       .ok_label = std::move(*ok_label),
                                       .cancel_label = std::move(*cancel_label)}));
  };
  return service;
}

}  // namespace korvel::shell
