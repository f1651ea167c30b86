#include "shell/services/fs_service.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>

#include "shell/arguments.hpp"
#include "shell/refusals.hpp"
#include "shell/services/command_errors.hpp"
#include "shell/services/file_io.hpp"

namespace korvel::shell {

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// How a command treats a final symbolic link of its path.
enum class FinalLink {
  follow,  // works on what the link points at
  itself,  // works on the link (exists, remove, rename)
};

// Reads the argument `key` as a path and checks it against the scope.
ArgResult<fs::path> scoped_path(const FsScope& scope, std::string_view command, const json& args, std::string_view key,
                                FinalLink link = FinalLink::follow) {
  auto text = require_string(command, args, key);
  if (!text) return std::unexpected(text.error());
  auto path = link == FinalLink::follow ? scope.check(*text) : scope.check_entry(*text);
  if (!path) return std::unexpected(std::string(command) + ": " + path.error());
  return *path;
}

std::string io_failure(std::string_view command, const fs::path& path, const FileIoError& error) {
  return step_failed(command, error.step, path.string(), error.system_text);
}

ArgResult<bool> recursive_option(std::string_view command, const json& args) {
  auto options = optional_object(command, args, "options");
  if (!options) return std::unexpected(options.error());
  auto recursive = optional_bool(command, *options, "recursive");
  if (!recursive) return std::unexpected(recursive.error());
  return recursive->value_or(false);
}

// The permission bits a created folder gets ("mode" of the options), or the system's default.
ArgResult<std::optional<unsigned>> mode_option(std::string_view command, const json& args) {
  auto options = optional_object(command, args, "options");
  if (!options) return std::unexpected(options.error());
  if (!options->is_object() || !options->contains("mode") || (*options)["mode"].is_null()) return std::optional<unsigned>{};
  const auto& mode = (*options)["mode"];
  if (!mode.is_number_integer() || mode.get<std::int64_t>() < 0 || mode.get<std::int64_t>() > 07777) return std::unexpected(mistyped_argument(command, "mode", "a permission number"));
  return std::optional<unsigned>{mode.get<unsigned>()};
}

std::int64_t milliseconds_since_epoch(fs::file_time_type time) {
  const auto system = std::chrono::file_clock::to_sys(time);
  return std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
}

// Writes `contents` after checking the path; the parent folder must exist.
CommandResult write_checked(std::string_view command, const fs::path& path, std::string_view contents) {
  if (auto written = replace_file(path, contents); !written)
    return std::unexpected(io_failure(command, path, written.error()));
  return json(nullptr);
}
}  // namespace

Service make_fs_service(std::shared_ptr<const FsScope> scope) {
  Service service{.name = "fs", .commands = {}};
  auto& c = service.commands;

  c["exists"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "exists", args, "path", FinalLink::itself);
    if (!path) return std::unexpected(path.error());
    std::error_code ec;
    const auto status = fs::symlink_status(*path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
      return std::unexpected(step_failed("exists", "stat", path->string(), ec.message()));
    }
    return json(fs::exists(status));
  };

  c["mkdir"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "mkdir", args, "path");
    if (!path) return std::unexpected(path.error());
    auto recursive = recursive_option("mkdir", args);
    if (!recursive) return std::unexpected(recursive.error());
    auto mode = mode_option("mkdir", args);
    if (!mode) return std::unexpected(mode.error());
    std::error_code ec;
    if (mode->has_value()) {
      // The folder is made with its mode at once, so it is never open to others in between.
      if (*recursive && path->has_parent_path()) fs::create_directories(path->parent_path(), ec);
      if (!ec && ::mkdir(path->c_str(), static_cast<mode_t>(**mode)) != 0) {
        const int error = errno;
        if (!(*recursive && error == EEXIST && fs::is_directory(*path))) ec = std::error_code(error, std::generic_category());
      }
    } else if (*recursive) {
      fs::create_directories(*path, ec);
    } else if (!fs::create_directory(*path, ec) && !ec) {
      ec = std::make_error_code(std::errc::file_exists);
    }
    if (ec) return std::unexpected(step_failed("mkdir", "create folder", path->string(), ec.message()));
    return json(nullptr);
  };

  c["read_dir"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_dir", args, "path");
    if (!path) return std::unexpected(path.error());
    std::error_code ec;
    fs::directory_iterator it(*path, ec);
    if (ec) return std::unexpected(step_failed("read_dir", "open folder", path->string(), ec.message()));
    std::vector<json> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code ignored;  // a dangling link is neither file nor folder
      entries.push_back({{"name", it->path().filename().string()},
                         {"isDirectory", it->is_directory(ignored)},
                         {"isFile", it->is_regular_file(ignored)},
                         {"isSymlink", it->is_symlink(ignored)}});
    }
    if (ec) return std::unexpected(step_failed("read_dir", "list folder", path->string(), ec.message()));
    std::sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
      return a["name"].get_ref<const std::string&>() < b["name"].get_ref<const std::string&>();
    });
    return json(std::move(entries));
  };

  c["read_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto bytes = read_whole_file(*path);
    if (!bytes) return std::unexpected(io_failure("read_file", *path, bytes.error()));
    return json(*bytes);
  };

  c["read_text_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_text_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto bytes = read_whole_file(*path);
    if (!bytes) return std::unexpected(io_failure("read_text_file", *path, bytes.error()));
    // Answered text must be valid UTF-8 to travel as JSON.
    return json(decode_utf8_lossy(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
  };

  c["write_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "write_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto bytes = require_bytes("write_file", args, "contents");
    if (!bytes) return std::unexpected(bytes.error());
    return write_checked("write_file", *path,
                         std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  };

  c["write_text_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "write_text_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto text = require_string("write_text_file", args, "contents");
    if (!text) return std::unexpected(text.error());
    return write_checked("write_text_file", *path, *text);
  };

  c["remove"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "remove", args, "path", FinalLink::itself);
    if (!path) return std::unexpected(path.error());
    auto recursive = recursive_option("remove", args);
    if (!recursive) return std::unexpected(recursive.error());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(*path, ec))) {
      return std::unexpected(step_failed("remove", "find", path->string(),
                                         std::make_error_code(std::errc::no_such_file_or_directory).message()));
    }
    if (*recursive) {
      fs::remove_all(*path, ec);
    } else {
      fs::remove(*path, ec);
    }
    if (ec) return std::unexpected(step_failed("remove", "remove", path->string(), ec.message()));
    return json(nullptr);
  };

  c["rename"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto from = scoped_path(*scope, "rename", args, "oldPath", FinalLink::itself);
    if (!from) return std::unexpected(from.error());
    auto to = scoped_path(*scope, "rename", args, "newPath", FinalLink::itself);
    if (!to) return std::unexpected(to.error());
    std::error_code ec;
    fs::rename(*from, *to, ec);
    if (ec)
      return std::unexpected(step_failed("rename", "rename", from->string() + " to " + to->string(), ec.message()));
    return json(nullptr);
  };

  c["stat"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto entry = scoped_path(*scope, "stat", args, "path", FinalLink::itself);
    if (!entry) return std::unexpected(entry.error());
    struct ::stat own{};
    if (::lstat(entry->c_str(), &own) != 0) {
      return std::unexpected(step_failed("stat", "stat", entry->string(), std::generic_category().message(errno)));
    }
    auto path = scoped_path(*scope, "stat", args, "path");
    if (!path) return std::unexpected(path.error());
    std::error_code ec;
    const auto status = fs::status(*path, ec);
    if (ec) return std::unexpected(step_failed("stat", "stat", path->string(), ec.message()));
    const bool is_file = fs::is_regular_file(status);
    std::uintmax_t size = 0;
    if (is_file) {
      size = fs::file_size(*path, ec);
      if (ec) return std::unexpected(step_failed("stat", "read size", path->string(), ec.message()));
    }
    const auto mtime = fs::last_write_time(*path, ec);
    if (ec) return std::unexpected(step_failed("stat", "read modification time", path->string(), ec.message()));
    return json{{"isFile", is_file},
                {"isDirectory", fs::is_directory(status)},
                {"size", size},
                {"mtime", milliseconds_since_epoch(mtime)},
                {"isSymlink", S_ISLNK(own.st_mode)},
                {"ownedByUser", own.st_uid == ::geteuid()}};
  };

  for (const char* name : {"open", "read_text_file_lines", "read_text_file_lines_next", "write"}) {
    c[name] = unsupported_command("fs", name);
  }
  return service;
}

}  // namespace korvel::shell
