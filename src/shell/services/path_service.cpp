/*
 * Answers path questions for a page by working on text alone, apart from two lookups: the user's
 * folders, handed in when the table is built, and the working folder, read by resolve when its
 * parts give no absolute path. The commands check their arguments and pass them to the free
 * functions. join and resolve end in normalize_path, and extname_of builds on basename_of;
 * dirname_of and basename_of don't fold "." or "..".
 */
#include "shell/services/path_service.hpp"

#include "shell/arguments.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::shell {

namespace {
using nlohmann::json;

// Stops at one character, so "/" and "//" both end as "/" and the root is never trimmed away.
std::string_view trim_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}
}  // namespace

// Splits on "/" and keeps a stack of segments, where ".." pops the one before it.
// "/a//b/./c/../d/" collects a, b and c, drops c at "..", adds d, and gives "/a/b/d".
std::string normalize_path(std::string_view path) {
  if (path.empty()) return ".";
  const bool absolute = path.front() == '/';
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  // The bound includes size() so a path ending in "/" yields one last empty segment, which is
  // skipped; substr accepts that start but would throw past it.
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    auto segment = path.substr(start, end - start);
    if (segment.empty() || segment == ".") {
      // skip
    } else if (segment == "..") {
      // A kept ".." can't be popped: "../.." must stay two steps up. In an absolute path a ".." at
      // the root is dropped, so "/../a" gives "/a".
      if (!segments.empty() && segments.back() != "..") {
        segments.pop_back();
      } else if (!absolute) {
        segments.push_back(segment);  // a relative path may climb above its start
      }
    } else {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  if (out.empty()) return ".";
  return out;
}

// Parts after the first aren't treated as absolute: "/tmp/", "/a", "../b" join to "/tmp///a/../b"
// and normalise to "/tmp/b".
std::string join_paths(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return normalize_path(joined);
}

std::string dirname_of(std::string_view path) {
  if (path.empty()) return ".";
  path = trim_trailing_slashes(path);
  if (path == "/") return "/";
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // The cut leaves an empty string for "/a", whose parent is the root; "/a//b" leaves "/a/", which
  // is trimmed to "/a".
  auto parent = trim_trailing_slashes(path.substr(0, slash));
  return parent.empty() ? "/" : std::string(parent);
}

std::string basename_of(std::string_view path, std::string_view ext) {
  path = trim_trailing_slashes(path);
  if (path == "/") return "";
  auto slash = path.rfind('/');
  std::string base(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // A name equal to ext is kept whole: ".txt" with ext ".txt" stays ".txt".
  if (!ext.empty() && base.size() > ext.size() && base.ends_with(ext)) base.resize(base.size() - ext.size());
  return base;
}

std::string extname_of(std::string_view path) {
  const std::string base = basename_of(path);
  auto dot = base.rfind('.');
  // A dot at the front marks a hidden name, not an extension. Searching the base name alone keeps
  // a folder's dot, as in "/a.b/c", from counting.
  if (dot == std::string::npos || dot == 0) return "";
  return base.substr(dot);
}

Service make_path_service(PathVariables folders) {
  Service service{.name = "path", .commands = {}};
  auto& c = service.commands;

  c["resolve_directory"] = [folders](const json& args, const CallContext&) -> CommandResult {
    auto name = require_string("resolve_directory", args, "directory");
    if (!name) return std::unexpected(name.error());
    // The pointers refer to this closure's own copy of the folders, so the table is built on each
    // call rather than stored beside it.
    const std::pair<std::string_view, const std::filesystem::path*> names[] = {{"temp", &folders.temp},
                                                                                {"home", &folders.home},
                                                                                {"desktop", &folders.desktop},
                                                                                {"document", &folders.document},
                                                                                {"download", &folders.download}};
    const std::filesystem::path* folder = nullptr;
    for (const auto& [known, path] : names) {
      if (*name == known) folder = path;
    }
    if (folder == nullptr) return std::unexpected("resolve_directory: unknown directory " + *name);
    if (folder->empty()) return std::unexpected("resolve_directory: the " + *name + " folder could not be found");
    return json(folder->string());
  };

  c["join"] = [](const json& args, const CallContext&) -> CommandResult {
    auto parts = require_string_list("join", args, "paths");
    if (!parts) return std::unexpected(parts.error());
    return json(join_paths(*parts));
  };

  c["resolve"] = [](const json& args, const CallContext&) -> CommandResult {
    auto parts = require_string_list("resolve", args, "paths");
    if (!parts) return std::unexpected(parts.error());
    std::string resolved;
    // Walks from the last part back and stops at the first absolute one: "/x", "y", "/z", "w"
    // gives "w", then "/z/w", and "y" and "/x" are never read.
    for (auto it = parts->rbegin(); it != parts->rend() && !resolved.starts_with("/"); ++it) {
      if (it->empty()) continue;
      resolved = resolved.empty() ? *it : *it + "/" + resolved;
    }
    if (!resolved.starts_with("/")) {
      std::error_code ec;
      const auto cwd = std::filesystem::current_path(ec);
      if (ec) return std::unexpected(step_failed("resolve", "read working folder", "the process", ec.message()));
      resolved = resolved.empty() ? cwd.string() : cwd.string() + "/" + resolved;
    }
    return json(normalize_path(resolved));
  };

  c["normalize"] = [](const json& args, const CallContext&) -> CommandResult {
    auto path = require_string("normalize", args, "path");
    if (!path) return std::unexpected(path.error());
    return json(normalize_path(*path));
  };

  c["dirname"] = [](const json& args, const CallContext&) -> CommandResult {
    auto path = require_string("dirname", args, "path");
    if (!path) return std::unexpected(path.error());
    return json(dirname_of(*path));
  };

  c["basename"] = [](const json& args, const CallContext&) -> CommandResult {
    auto path = require_string("basename", args, "path");
    if (!path) return std::unexpected(path.error());
    auto ext = optional_string("basename", args, "ext");
    if (!ext) return std::unexpected(ext.error());
    return json(basename_of(*path, ext->value_or("")));
  };

  c["extname"] = [](const json& args, const CallContext&) -> CommandResult {
    auto path = require_string("extname", args, "path");
    if (!path) return std::unexpected(path.error());
    return json(extname_of(*path));
  };

  c["is_absolute"] = [](const json& args, const CallContext&) -> CommandResult {
    auto path = require_string("is_absolute", args, "path");
    if (!path) return std::unexpected(path.error());
    return json(path->starts_with("/"));
  };
  return service;
}

}  // namespace korvel::shell
