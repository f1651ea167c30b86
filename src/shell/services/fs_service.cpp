/*
 * Builds the table of handlers behind the service "fs"; a working handler turns JSON arguments
 * into one file operation and answers JSON or an error string. It first has the scope judge the
 * path, which yields an allowed root and a name relative to it, and then opens that root and works
 * from descriptors beneath it. Commands that act on an entry open its parent folder and use the
 * last name there, while reads and listings open the target. The handlers share the scope, which
 * they just read, and keep no state between calls, so the commands may come in any order.
 */
#include "shell/services/fs_service.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <optional>
#include <vector>

#include "posix/beneath.hpp"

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

// Gives the text that ends a failure message, such as "No such file or directory" for ENOENT.
std::string system_text(int error) { return std::generic_category().message(error); }

// Reads the argument `key` as a path and checks it against the scope.
ArgResult<ScopedPath> scoped_path(const FsScope& scope, std::string_view command, const json& args, std::string_view key,
                                  FinalLink link = FinalLink::follow) {
  // A missing or mistyped argument is refused before the scope is asked, and that message already
  // names the command. The scope's own refusal does not, so the command is put in front of it
  // below.
  auto text = require_string(command, args, key);
  if (!text) return std::unexpected(text.error());
  // check judges what a final link leads to, check_entry the link as an entry of its folder. A
  // link in an allowed folder that leads outside therefore passes for remove and is refused for
  // read_dir.
  auto path = link == FinalLink::follow ? scope.check(*text) : scope.check_entry(*text);
  if (!path) return std::unexpected(std::string(command) + ": " + path.error());
  return *path;
}

// Every operation opens the allowed folder and works beneath it, so the kernel walks
// the judged names and nothing a link could put in their place.
std::expected<posix::UniqueFd, std::string> open_scoped(std::string_view command, std::string_view step,
                                                        const ScopedPath& path, int flags) {
  auto root = posix::open_root(path.root.string());
  if (!root) return std::unexpected(step_failed(command, step, path.path.string(), system_text(root.error())));
  // The relative name is resolved from the root's descriptor, which is needed just for this call;
  // the opened descriptor stays valid after the root is closed.
  auto opened = posix::open_beneath(root->get(), path.relative, flags);
  if (!opened) return std::unexpected(step_failed(command, step, path.path.string(), system_text(opened.error())));
  return std::move(*opened);
}

// Opens the folder holding the path's last name and answers it together with that name, ready for
// fstatat, unlinkat or renameat. The error stays a bare errno, so exists can turn ENOENT into an
// answer and rename can put both of its paths into the message.
std::expected<posix::Parent, int> open_scoped_parent(const ScopedPath& path) {
  auto root = posix::open_root(path.root.string());
  if (!root) return std::unexpected(root.error());
  return posix::open_parent_beneath(root->get(), path.relative);
}

// Takes the step from the error, so a write that breaks off reads "write_text_file: write failed
// for ..." and is not mistaken for a failed open.
std::string io_failure(std::string_view command, const fs::path& path, const FileIoError& error) {
  return step_failed(command, error.step, path.string(), error.system_text);
}

// Reads "recursive" from the "options" argument. Left out it counts as false; a value of another
// type, such as "yes", is an error and does not fall back to the default.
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
  // The tests run in this order so that "mode" is looked up only in an object that has it. A
  // missing or null mode answers an empty optional, which is a success and differs from the
  // refusal below.
  if (!options->is_object() || !options->contains("mode") || (*options)["mode"].is_null()) return std::optional<unsigned>{};
  const auto& mode = (*options)["mode"];
  // JSON has no octal numbers, so 0700 arrives as 448, and the upper bound 07777 is 4095. An
  // unsigned number too large for 64 signed bits turns negative in this conversion and is refused
  // by the first comparison.
  if (!mode.is_number_integer() || mode.get<std::int64_t>() < 0 || mode.get<std::int64_t>() > 07777) return std::unexpected(mistyped_argument(command, "mode", "a permission number"));
  return std::optional<unsigned>{mode.get<unsigned>()};
}

// Drops what is below a millisecond: 12 s and 345678901 ns give 12000 + 345 = 12345. The
// nanoseconds count forward even before 1970, so -1 s and 500000000 ns give -500.
std::int64_t milliseconds_since_epoch(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

// Writes `contents` after checking the path; the parent folder must exist.
CommandResult write_checked(std::string_view command, const ScopedPath& path, std::string_view contents) {
  auto parent = open_scoped_parent(path);
  if (!parent) return std::unexpected(step_failed(command, "open folder", path.path.string(), system_text(parent.error())));
  // The replacement happens by name inside the opened parent folder, so the path is not walked a
  // second time between the check and the write.
  if (auto written = replace_file(parent->folder.get(), parent->name, contents); !written)
    return std::unexpected(io_failure(command, path.path, written.error()));
  return json(nullptr);
}

}  // namespace

// Each working handler captures its own copy of the shared pointer, which keeps the scope alive
// for as long as the returned service holds the handler.
Service make_fs_service(std::shared_ptr<const FsScope> scope) {
  Service service{.name = "fs", .commands = {}};
  auto& c = service.commands;

  c["exists"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "exists", args, "path", FinalLink::itself);
    if (!path) return std::unexpected(path.error());
    auto parent = open_scoped_parent(*path);
    if (!parent) {
      // ENOENT means a folder on the way is missing, ENOTDIR that a file stands where a folder
      // should. In both cases nothing can exist under the name, so the answer is false; other
      // errors, such as a lack of permission, leave the question open and are reported.
      if (parent.error() == ENOENT || parent.error() == ENOTDIR) return json(false);
      return std::unexpected(step_failed("exists", "stat", path->path.string(), system_text(parent.error())));
    }
    struct stat info {};
    // Without following, a link whose target is gone still counts as existing, which matches
    // remove and rename acting on the link.
    if (::fstatat(parent->folder.get(), parent->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return json(false);
      return std::unexpected(step_failed("exists", "stat", path->path.string(), system_text(errno)));
    }
    return json(true);
  };

  c["mkdir"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "mkdir", args, "path");
    if (!path) return std::unexpected(path.error());
    auto recursive = recursive_option("mkdir", args);
    if (!recursive) return std::unexpected(recursive.error());
    auto mode = mode_option("mkdir", args);
    if (!mode) return std::unexpected(mode.error());
    auto root = posix::open_root(path->root.string());
    // Carries a failure to open the root into the common check below, so every failing step after
    // the arguments gives the same "create folder" message.
    std::expected<void, int> made = root ? std::expected<void, int>{} : std::unexpected(root.error());
    if (made && !*recursive) {
      // Without recursive the parent must exist: only the last folder is made.
      auto parent = posix::open_parent_beneath(root->get(), path->relative);
      // The name is a single one inside the opened parent, and the final false makes an existing
      // folder an error ("File exists").
      made = parent ? posix::make_folders(parent->folder.get(), parent->name, *mode, false)
                    : std::expected<void, int>(std::unexpected(parent.error()));
    } else if (made) {
      // Starts at the root with the whole relative path, so missing parents are made on the way
      // and an existing folder is a success.
      made = posix::make_folders(root->get(), path->relative, *mode, true);
    }
    if (!made) return std::unexpected(step_failed("mkdir", "create folder", path->path.string(), system_text(made.error())));
    return json(nullptr);
  };

  c["read_dir"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_dir", args, "path");
    if (!path) return std::unexpected(path.error());
    auto folder = open_scoped("read_dir", "open folder", *path, O_RDONLY | O_DIRECTORY);
    if (!folder) return std::unexpected(folder.error());
    // Clears what interrupted writes left in this folder before it is read. A temporary whose
    // write is still running is kept, which is why the loop has to filter names as well.
    remove_replacement_leftovers(folder->get());
    // On success the stream takes over the descriptor; on failure it still belongs to `folder`.
    // The release therefore comes after the check, and without it the descriptor would be closed
    // twice.
    DIR* dir = ::fdopendir(folder->get());
    if (!dir) return std::unexpected(step_failed("read_dir", "open folder", path->path.string(), system_text(errno)));
    folder->release();  // closedir closes it
    std::vector<json> entries;
    // readdir answers null both at the end and on failure, and errno alone tells the two apart, so
    // it must be zero before the call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      // The name lies in the stream's buffer and may be overwritten by the next readdir, so the
      // entry below stores a copy.
      const std::string_view name = entry->d_name;
      if (name == "." || name == ".." || is_own_temporary(::dirfd(dir), entry->d_name)) continue;
      // `own` describes the entry, `target` what it leads to: a link to a file has isSymlink and
      // isFile both true. An entry that disappears after readdir named it is still listed, with
      // all three flags false.
      struct stat own {}, target {};
      const bool is_link = ::fstatat(::dirfd(dir), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
      // A dangling link is neither file nor folder.
      const bool resolved = ::fstatat(::dirfd(dir), entry->d_name, &target, 0) == 0;
      entries.push_back({{"name", std::string(name)},
                         {"isDirectory", resolved && S_ISDIR(target.st_mode)},
                         {"isFile", resolved && S_ISREG(target.st_mode)},
                         {"isSymlink", is_link}});
      // A dangling link makes the second fstatat fail with ENOENT; left in errno, that would make
      // the end of the folder look like a failed listing.
      errno = 0;
    }
    // Saved first because closedir may change errno.
    const int listed = errno;
    ::closedir(dir);
    if (listed != 0) return std::unexpected(step_failed("read_dir", "list folder", path->path.string(), system_text(listed)));
    // Names compare byte by byte, so "Zoo" comes before "apple" and names with a leading dot
    // before letters. get_ref avoids copying strings and relies on each entry having a string
    // "name".
    std::sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
      return a["name"].get_ref<const std::string&>() < b["name"].get_ref<const std::string&>();
    });
    return json(std::move(entries));
  };

  c["read_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto file = open_scoped("read_file", "open", *path, O_RDONLY);
    if (!file) return std::unexpected(file.error());
    auto bytes = read_whole_file(file->get());
    if (!bytes) return std::unexpected(io_failure("read_file", path->path, bytes.error()));
    // Answered as bytes: the bridge hands them to the page as a Uint8Array.
    return json::binary(std::move(*bytes));
  };

  c["read_text_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "read_text_file", args, "path");
    if (!path) return std::unexpected(path.error());
    auto file = open_scoped("read_text_file", "open", *path, O_RDONLY);
    if (!file) return std::unexpected(file.error());
    auto bytes = read_whole_file(file->get());
    if (!bytes) return std::unexpected(io_failure("read_text_file", path->path, bytes.error()));
    // Answered text must be valid UTF-8 to travel as JSON.
    return json(decode_utf8_lossy(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
  };

  c["write_file"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto path = scoped_path(*scope, "write_file", args, "path");
    if (!path) return std::unexpected(path.error());
    // Bytes from the bridge are written from where they arrived, without a copy.
    if (args.is_object() && args.contains("contents") && args["contents"].is_binary()) {
      // The view made from this reference points into `args`, which outlives the write.
      const auto& bytes = args["contents"].get_binary();
      return write_checked("write_file", *path,
                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Handles contents given as a list of numbers: [7, 8] becomes two bytes, while [1, 300] is
    // refused before the file is touched.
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
    auto parent = open_scoped_parent(*path);
    if (!parent) return std::unexpected(step_failed("remove", "find", path->path.string(), system_text(parent.error())));
    struct stat info {};
    // A missing entry fails here under the step "find". The type read here also decides which kind
    // of unlink is used below, and a link to a folder counts as a link.
    if (::fstatat(parent->folder.get(), parent->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      return std::unexpected(step_failed("remove", "find", path->path.string(), system_text(errno)));
    }
    // Starts as a success, so the plain unlink has to assign it just when it fails.
    std::expected<void, int> removed;
    if (*recursive) {
      removed = posix::remove_tree_at(parent->folder.get(), parent->name);
    } else if (::unlinkat(parent->folder.get(), parent->name.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0) != 0) {
      // A folder that still has entries ends here, since AT_REMOVEDIR removes empty folders alone.
      removed = std::unexpected(errno);
    }
    if (!removed) return std::unexpected(step_failed("remove", "remove", path->path.string(), system_text(removed.error())));
    return json(nullptr);
  };

  c["rename"] = [scope](const json& args, const CallContext&) -> CommandResult {
    auto from = scoped_path(*scope, "rename", args, "oldPath", FinalLink::itself);
    if (!from) return std::unexpected(from.error());
    // Both paths are judged before either folder is opened, so a forbidden target is refused while
    // the source is untouched.
    auto to = scoped_path(*scope, "rename", args, "newPath", FinalLink::itself);
    if (!to) return std::unexpected(to.error());
    const std::string subject = from->path.string() + " to " + to->path.string();
    auto from_parent = open_scoped_parent(*from);
    if (!from_parent) return std::unexpected(step_failed("rename", "rename", subject, system_text(from_parent.error())));
    auto to_parent = open_scoped_parent(*to);
    if (!to_parent) return std::unexpected(step_failed("rename", "rename", subject, system_text(to_parent.error())));
    // renameat moves the entry in one step and replaces an existing file at the new name. It does
    // not copy, so a move to another file system fails with the system's text.
    if (::renameat(from_parent->folder.get(), from_parent->name.c_str(), to_parent->folder.get(),
                   to_parent->name.c_str()) != 0) {
      return std::unexpected(step_failed("rename", "rename", subject, system_text(errno)));
    }
    return json(nullptr);
  };

  c["stat"] = [scope](const json& args, const CallContext&) -> CommandResult {
    // The path is examined twice: first as an entry, for isSymlink and ownedByUser, then through a
    // final link, for type, size and time. A link that leads out of the scope passes this first
    // check and is refused at the second.
    auto entry = scoped_path(*scope, "stat", args, "path", FinalLink::itself);
    if (!entry) return std::unexpected(entry.error());
    auto parent = open_scoped_parent(*entry);
    if (!parent) return std::unexpected(step_failed("stat", "stat", entry->path.string(), system_text(parent.error())));
    struct stat own {};
    if (::fstatat(parent->folder.get(), parent->name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
      return std::unexpected(step_failed("stat", "stat", entry->path.string(), system_text(errno)));
    }
    auto path = scoped_path(*scope, "stat", args, "path");
    if (!path) return std::unexpected(path.error());
    // O_PATH gives a descriptor good enough for fstat without needing read permission on the file.
    // A dangling link fails here.
    auto target = open_scoped("stat", "stat", *path, O_PATH);
    if (!target) return std::unexpected(target.error());
    struct stat info {};
    if (::fstat(target->get(), &info) != 0) {
      return std::unexpected(step_failed("stat", "stat", path->path.string(), system_text(errno)));
    }
    const bool is_file = S_ISREG(info.st_mode);
    // The size is given for regular files; for a folder it is 0, not the size the file system
    // reports for it.
    return json{{"isFile", is_file},
                {"isDirectory", S_ISDIR(info.st_mode)},
                {"size", is_file ? static_cast<std::uintmax_t>(info.st_size) : 0},
                {"mtime", milliseconds_since_epoch(info.st_mtim)},
                {"isSymlink", S_ISLNK(own.st_mode)},
                {"ownedByUser", own.st_uid == ::geteuid()}};
  };

  // These names get a handler so that a caller reads a refusal naming the command, "plugin:fs|open
  // is not supported by this shell" for the first.
  for (const char* name : {"open", "read_text_file_lines", "read_text_file_lines_next", "write"}) {
    c[name] = unsupported_command("fs", name);
  }
  return service;
}

}  // namespace korvel::shell
