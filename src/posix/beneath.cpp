/*
 * Opens, creates and removes files by paths relative to a folder descriptor, with failures
 * returned as errno values. open_beneath lets openat2 resolve the path below the root; on a kernel
 * without it, open_beneath_without_links goes down name by name and follows no link. A path
 * through a link can therefore open the first way and fail the second.
 */
#include "posix/beneath.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace korvel::posix {

namespace {

// A lone "." means the root itself; "./a" stays as it is and is refused by is_plain.
std::string_view without_dot(std::string_view relative) { return relative == "." ? std::string_view{} : relative; }

// Empty parts are dropped, so "/a//b/" gives a and b, and a leading slash does not make the path
// absolute.
std::vector<std::string> names_of(std::string_view relative) {
  std::vector<std::string> names;
  while (!relative.empty()) {
    const auto slash = relative.find('/');
    const auto name = relative.substr(0, slash);
    if (!name.empty()) names.emplace_back(name);
    relative = slash == std::string_view::npos ? std::string_view{} : relative.substr(slash + 1);
  }
  return names;
}

bool is_plain(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (name == "." || name == "..") return false;
  }
  return true;
}

// Set once the kernel has said it has no openat2; every later call takes the walk.
std::atomic<bool> openat2_missing{false};

std::expected<UniqueFd, int> open_with_openat2(int root_fd, const std::string& relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & (O_CREAT | O_TMPFILE)) ? mode : 0;
  // Links are followed as long as they stay below the root; one that leads out fails the call.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  for (;;) {
    const long fd = ::syscall(SYS_openat2, root_fd, relative.empty() ? "." : relative.c_str(), &how, sizeof how);
    if (fd >= 0) return UniqueFd(static_cast<int>(fd));
    if (errno == EINTR || errno == EAGAIN) continue;  // EAGAIN: a rename raced the walk
    return std::unexpected(errno);
  }
}

}  // namespace

std::expected<UniqueFd, int> open_beneath_without_links(int root_fd, std::string_view relative, int flags,
                                                        mode_t mode) {
  const auto names = names_of(without_dot(relative));
  if (!is_plain(names)) return std::unexpected(EINVAL);
  if (names.empty()) {
    const int fd = ::openat(root_fd, ".", flags | O_CLOEXEC, mode);
    if (fd < 0) return std::unexpected(errno);
    return UniqueFd(fd);
  }
  // held owns the folder reached so far, while at only borrows it. At first at is the caller's
  // root_fd, which must stay open.
  UniqueFd held;
  int at = root_fd;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    // With O_PATH, O_NOFOLLOW would open a link itself; O_DIRECTORY then makes a link in the
    // middle fail.
    const int fd = ::openat(at, names[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::unexpected(errno);
    held.reset(fd);
    at = fd;
  }
  const int fd = ::openat(at, names.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return std::unexpected(errno);
  return UniqueFd(fd);
}

std::expected<UniqueFd, int> open_beneath(int root_fd, std::string_view relative, int flags, mode_t mode) {
  const auto names = names_of(without_dot(relative));
  if (!is_plain(names)) return std::unexpected(EINVAL);
  if (!openat2_missing.load(std::memory_order_relaxed)) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : "/") + name;
    auto opened = open_with_openat2(root_fd, joined, flags, mode);
    if (opened || opened.error() != ENOSYS) return opened;
    // Relaxed order is enough: the flag guards no other data, and a thread that misses it merely
    // asks the kernel once more.
    openat2_missing.store(true, std::memory_order_relaxed);
  }
  return open_beneath_without_links(root_fd, relative, flags, mode);
}

// For "a/b/c" this gives the folder a/b and the name c; for "c" the folder is the root. The last
// name is not looked up, so it need not exist.
std::expected<Parent, int> open_parent_beneath(int root_fd, std::string_view relative) {
  auto names = names_of(without_dot(relative));
  if (names.empty() || !is_plain(names)) return std::unexpected(EINVAL);
  Parent parent;
  parent.name = std::move(names.back());
  names.pop_back();
  std::string folder;
  for (const auto& name : names) folder += (folder.empty() ? "" : "/") + name;
  auto opened = open_beneath(root_fd, folder, O_RDONLY | O_DIRECTORY);
  if (!opened) return std::unexpected(opened.error());
  parent.folder = std::move(*opened);
  return parent;
}

std::expected<void, int> remove_tree_at(int folder_fd, const std::string& name) {
  struct stat info {};
  // A link is looked at itself, so it is unlinked below and its target stays.
  if (::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::unexpected(errno);
  if (S_ISDIR(info.st_mode)) {
    const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::unexpected(errno);
    // On success dir owns fd and closedir closes it; on failure fd is still open here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      const int error = errno;
      ::close(fd);
      return std::unexpected(error);
    }
    // All names are collected first, so that the folder does not change while it is being listed.
    std::vector<std::string> children;
    // readdir returns null at the end and on an error alike; only errno tells them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view child = entry->d_name;
      if (child != "." && child != "..") children.emplace_back(child);
    }
    const int listed = errno;
    std::expected<void, int> result;
    if (listed != 0) result = std::unexpected(listed);
    for (const auto& child : children) {
      // The first failure stops the removal; what is already gone stays gone.
      if (!result) break;
      result = remove_tree_at(::dirfd(dir), child);
    }
    ::closedir(dir);
    if (!result) return result;
    if (::unlinkat(folder_fd, name.c_str(), AT_REMOVEDIR) != 0) return std::unexpected(errno);
    return {};
  }
  if (::unlinkat(folder_fd, name.c_str(), 0) != 0) return std::unexpected(errno);
  return {};
}

std::expected<void, int> make_folders(int root_fd, const std::string& relative, std::optional<mode_t> last_mode,
                                      bool recursive) {
  const std::vector<std::string> names = names_of(relative);
  if (names.empty()) return recursive ? std::expected<void, int>{} : std::unexpected(EEXIST);
  UniqueFd held;
  int at = root_fd;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    // For "a/b", last_mode applies to b alone; a gets 0777, and the umask cuts both.
    const mode_t mode = last && last_mode ? *last_mode : 0777;
    if (::mkdirat(at, names[i].c_str(), mode) != 0) {
      const int error = errno;
      if (error != EEXIST || (last && !recursive)) return std::unexpected(error);
    } else if (last) {
      return {};
    }
    // An existing last name is opened too, so a file there gives an error, not success.
    const int fd = ::openat(at, names[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::unexpected(errno == ELOOP ? ENOTDIR : errno);
    held.reset(fd);
    at = fd;
  }
  return {};
}

std::expected<UniqueFd, int> open_root(const std::string& folder) {
  // O_PATH gives a starting point for the calls above, not a folder to list. Links in this path
  // are followed.
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(errno);
  return UniqueFd(fd);
}

}  // namespace korvel::posix
