/*
 * Builds a command table that lets a page open addresses and show files in the file manager. Both
 * commands run the same path: read the string argument, ask the scope, then call the Opener, so a
 * refused request never reaches the system. Failures come back as text, success as JSON null.
 */
#include "shell/services/opener_service.hpp"

#include "shell/arguments.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::shell {

Service make_opener_service(std::shared_ptr<Opener> opener, UrlScope urls, std::shared_ptr<const FsScope> files) {
  using nlohmann::json;
  Service service{.name = "opener", .commands = {}};
  auto& c = service.commands;

  c["open_url"] = [opener, urls = std::move(urls)](const json& args, const CallContext&) -> CommandResult {
    auto url = require_string("open_url", args, "url");
    if (!url) return std::unexpected(url.error());
    if (auto refusal = urls.check(*url)) return std::unexpected("open_url: " + *refusal);
    if (auto opened = opener->open_url(*url); !opened) {
      return std::unexpected(step_failed("open_url", "open", *url, opened.error()));
    }
    return json(nullptr);
  };

  c["reveal_item_in_dir"] = [opener, files](const json& args, const CallContext&) -> CommandResult {
    auto text = require_string("reveal_item_in_dir", args, "path");
    if (!text) return std::unexpected(text.error());
    // From here on the code uses the path the scope handed back, not the page's own text.
    auto scoped = files->check(*text);
    if (!scoped) return std::unexpected("reveal_item_in_dir: " + scoped.error());
    const auto* path = &scoped->path;
    // With an error_code, exists returns false instead of throwing, so a lookup that fails is
    // reported as a missing file too.
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
      return std::unexpected(step_failed("reveal_item_in_dir", "find", path->string(),
                                         std::make_error_code(std::errc::no_such_file_or_directory).message()));
    }
    if (auto shown = opener->reveal_item_in_dir(*path); !shown) {
      return std::unexpected(step_failed("reveal_item_in_dir", "reveal", path->string(), shown.error()));
    }
    return json(nullptr);
  };
  return service;
}

}  // namespace korvel::shell
