/*
 * Writes a list of files, whose bytes arrive as one run, into a folder that already exists. The
 * whole list is checked first for types, paths, sizes and clashing names; only then is the folder
 * opened and its owner checked. Each file is then created in turn from its own stretch of the
 * bytes, in a folder descriptor supplied by a cursor that works beneath the opened root. A failure
 * while writing ends the fill and leaves the files already written.
 */
#include "host/preview_fill.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "posix/beneath.hpp"
#include "shell/refusals.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::host {
namespace {

constexpr std::string_view kCommand = "fill_game_preview";

struct File {
  std::string path;
  std::size_t size;
};

bool is_plain_path(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  // The bound is `<=` so that a trailing slash is caught: in "a/" the second round starts at 2,
  // the length, and finds an empty name. A leading slash gives an empty first name in the same
  // way.
  for (std::size_t start = 0; start <= path.size();) {
    const auto slash = path.find('/', start);
    const auto name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

// Two entries that would land on one name: the second write would fail after the first
// files are on disk.
std::optional<std::string> name_clash(const std::vector<File>& listed) {
  // The views point into the strings of `listed`, which must stay unchanged while the set is in
  // use.
  std::set<std::string_view> files;
  for (const auto& file : listed) {
    if (!files.insert(file.path).second) return file.path + " is listed twice";
  }
  for (const auto& file : listed) {
    const std::string_view path = file.path;
    // Looks up every folder above the file: for "a/b/c" these are "a" and "a/b". The set is
    // already complete, so a clash is found whichever entry comes first.
    for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
      if (files.contains(path.substr(0, slash))) return std::string(path.substr(0, slash)) + " is both a file and a folder";
    }
  }
  return std::nullopt;
}

std::expected<std::vector<File>, std::string> listed_files(const nlohmann::json& files, std::size_t available) {
  if (!files.is_array()) return std::unexpected(shell::mistyped_argument(kCommand, "files", "a list of files"));
  std::vector<File> listed;
  std::size_t total = 0;
  for (const auto& file : files) {
    // Each key is looked for before it is read, as operator[] on a const object needs the key to
    // exist. The sign is checked before the conversion to size_t, where -1 would become a huge
    // size.
    if (!file.is_object() || !file.contains("path") || !file["path"].is_string() || !file.contains("size") ||
        !file["size"].is_number_integer() || file["size"].get<std::int64_t>() < 0) {
      return std::unexpected(shell::mistyped_argument(kCommand, "files", "a list of files with a path and a size"));
    }
    File entry{file["path"].get<std::string>(), file["size"].get<std::size_t>()};
    if (!is_plain_path(entry.path)) {
      return std::unexpected(std::string(kCommand) + ": " + entry.path + " is not a path inside the preview folder");
    }
    // `total` never exceeds `available`, so the subtraction cannot wrap, while adding a huge size
    // to `total` could. With 3 bytes sent and 1 used, a size of 5 is refused because 5 > 2.
    if (entry.size > available - total) {
      return std::unexpected(std::string(kCommand) + ": the files hold more bytes than were sent");
    }
    total += entry.size;
    listed.push_back(std::move(entry));
  }
  if (total != available) return std::unexpected(std::string(kCommand) + ": the files hold fewer bytes than were sent");
  if (auto clash = name_clash(listed)) return std::unexpected(std::string(kCommand) + ": " + *clash);
  return listed;
}

std::string failed(std::string_view step, std::string_view subject, int error) {
  return shell::step_failed(kCommand, step, subject, std::generic_category().message(error));
}

// The folder a file goes into, made beneath the root when it is not there; the last one
// is kept open, as a zip holds the files of one folder one after another.
class FolderCursor {
 public:
  // The root descriptor is borrowed: the caller keeps it open for as long as the cursor is used.
  explicit FolderCursor(int root) : root_(root) {}

  std::expected<int, int> folder_of(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    // `open_` is tested first because `path_` starts out empty, which is also the folder of a file
    // at the top. The descriptor stays the cursor's own and is good until a file from another
    // folder is asked for.
    if (open_ && folder == path_) return open_.get();
    if (!folder.empty()) {
      if (auto made = posix::make_folders(root_, std::string(folder), std::nullopt, true); !made) {
        return std::unexpected(made.error());
      }
    }
    auto opened = posix::open_beneath(root_, folder, O_RDONLY | O_DIRECTORY);
    if (!opened) return std::unexpected(opened.error());
    open_ = std::move(*opened);
    path_ = folder;
    return open_.get();
  }

 private:
  int root_;
  posix::UniqueFd open_;
  std::string path_;
};

std::optional<int> write_new_file(FolderCursor& folders, const File& file, const std::uint8_t* bytes) {
  auto folder = folders.folder_of(file.path);
  if (!folder) return folder.error();
  const auto slash = file.path.rfind('/');
  const std::string name = slash == std::string::npos ? file.path : file.path.substr(slash + 1);
  // O_EXCL makes the open fail if the name exists in any form, a dangling link included.
  posix::UniqueFd fd(::openat(*folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd) return errno;
  // A write may take fewer bytes than asked, so each round goes on from what was written. An empty
  // file skips the loop but has been created.
  for (std::size_t written = 0; written < file.size;) {
    const ssize_t n = ::write(fd.get(), bytes + written, file.size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<std::size_t>(n);
  }
  // Closed by hand because an error can still surface at close, and a destructor could not report
  // it.
  if (fd.close() != 0) return errno;
  return std::nullopt;
}

}  // namespace

std::expected<void, std::string> fill_preview_folder(const std::string& folder, const nlohmann::json& files,
                                                     std::span<const std::uint8_t> contents) {
  auto listed = listed_files(files, contents.size());
  if (!listed) return std::unexpected(listed.error());
  // The folder itself, not a link put in its place, and still this user's own.
  posix::UniqueFd root(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root) return std::unexpected(failed("open folder", folder, errno));
  struct stat info {};
  // Asks the open descriptor, not the path, so the folder checked is the one the files go into.
  if (::fstat(root.get(), &info) != 0) return std::unexpected(failed("open folder", folder, errno));
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return std::unexpected(std::string(kCommand) + ": " + folder + " is not a folder of this user's own");
  }
  FolderCursor folders(root.get());
  std::size_t offset = 0;
  for (const auto& file : *listed) {
    // The sizes add up to the length of `contents`, so no slice runs past its end. Sizes 6, 1, 0
    // and 3 start at offsets 0, 6, 7 and 7.
    if (auto error = write_new_file(folders, file, contents.data() + offset)) {
      return std::unexpected(failed("write", folder + "/" + file.path, *error));
    }
    offset += file.size;
  }
  return {};
}

}  // namespace korvel::host
