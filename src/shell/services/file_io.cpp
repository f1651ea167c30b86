#include "shell/services/file_io.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include "posix/unique_fd.hpp"

namespace korvel::shell {

namespace {
FileIoError error_of(std::string step, int err) { return {std::move(step), std::strerror(err)}; }

constexpr std::string_view kTemporaryMark = ".korvel-";
constexpr std::size_t kSuffixLength = 10;
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string random_suffix() {
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  std::string out;
  for (std::size_t i = 0; i < kSuffixLength; ++i) out.push_back(kAlphabet[engine() % kAlphabet.size()]);
  return out;
}

// The temporary's name must fit wherever the author's does, so it carries only as much
// of the author's name as the folder's file system leaves room for beside the mark and
// the suffix, cut where a character begins so that it stays readable text.
std::string temporary_prefix(int folder_fd, const std::string& name) {
  const long name_max = ::fpathconf(folder_fd, _PC_NAME_MAX);
  const std::size_t limit = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
  const std::size_t overhead = 1 + kTemporaryMark.size() + kSuffixLength;
  std::size_t kept = std::min(name.size(), limit > overhead ? limit - overhead : 1);
  const auto continues = [&](std::size_t i) { return (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80; };
  while (kept > 1 && kept < name.size() && continues(kept)) --kept;
  return "." + name.substr(0, kept) + std::string(kTemporaryMark);
}

// What tells a temporary of ours from an author's file that only looks like one. It is
// set once the writer holds its lock, and taken off the file again after the rename.
constexpr const char* kOwnAttribute = "user.korvel.temporary";

bool carries_own_mark(int fd) { return ::fgetxattr(fd, kOwnAttribute, nullptr, 0) >= 0; }

// Opens an entry of the folder that has the form of a temporary, when it is a regular
// file that carries our mark; a link, a folder or an author's file opens nothing.
posix::UniqueFd open_own_temporary(int folder_fd, const char* name) {
  posix::UniqueFd fd(::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || !carries_own_mark(fd.get())) return {};
  return fd;
}

// Temporary files this process is writing now, by folder identity and name, so the
// clean-up of one write never takes another write's file away.
struct InFlight {
  std::mutex mutex;
  std::set<std::tuple<dev_t, ino_t, std::string>> names;
};
InFlight& in_flight() {
  static InFlight registry;
  return registry;
}

class InFlightName {
 public:
  InFlightName(const struct stat& folder, std::string name) : key_(folder.st_dev, folder.st_ino, std::move(name)) {
    std::lock_guard lock(in_flight().mutex);
    in_flight().names.insert(key_);
  }
  ~InFlightName() {
    std::lock_guard lock(in_flight().mutex);
    in_flight().names.erase(key_);
  }
  InFlightName(const InFlightName&) = delete;
  InFlightName& operator=(const InFlightName&) = delete;

 private:
  std::tuple<dev_t, ino_t, std::string> key_;
};

}  // namespace

void remove_replacement_leftovers(int folder_fd) {
  struct stat folder {};
  if (::fstat(folder_fd, &folder) != 0) return;
  const int fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    if (is_replacement_temporary(entry->d_name)) found.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const auto& child : found) {
    std::lock_guard lock(in_flight().mutex);
    if (in_flight().names.contains({folder.st_dev, folder.st_ino, child})) continue;
    // A writer holds a lock on its temporary file until it is renamed; a file nobody
    // holds is what a crashed write left (the lock went with its process).
    posix::UniqueFd leftover = open_own_temporary(folder_fd, child.c_str());
    if (!leftover || ::flock(leftover.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // The lock may have come free because the write just renamed its file away; the
    // name is removed only while it still names the file found.
    struct stat held {}, named {};
    if (::fstat(leftover.get(), &held) != 0 ||
        ::fstatat(folder_fd, child.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino)
      continue;
    ::unlinkat(folder_fd, child.c_str(), 0);
  }
}

bool is_own_temporary(int folder_fd, const char* name) {
  return is_replacement_temporary(name) && static_cast<bool>(open_own_temporary(folder_fd, name));
}

bool is_replacement_temporary(std::string_view name) {
  if (!name.starts_with('.') || name.size() < 2 + kTemporaryMark.size() + kSuffixLength) return false;
  const auto suffix = name.substr(name.size() - kSuffixLength);
  const auto mark = name.substr(name.size() - kSuffixLength - kTemporaryMark.size(), kTemporaryMark.size());
  return mark == kTemporaryMark && suffix.find_first_not_of(kAlphabet) == std::string_view::npos;
}

std::expected<std::vector<std::uint8_t>, FileIoError> read_whole_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::unexpected(error_of("stat", errno));
  if (S_ISDIR(info.st_mode)) return std::unexpected(error_of("read", EISDIR));
  std::vector<std::uint8_t> bytes;
  // Read straight into the answer; a file that grows meanwhile is read to its end.
  std::size_t filled = 0;
  bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 65536);
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(error_of("read", errno));
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

std::expected<void, FileIoError> replace_file(int folder_fd, const std::string& name, std::string_view contents,
                                              ExistingMode mode) {
  struct stat folder {};
  if (::fstat(folder_fd, &folder) != 0) return std::unexpected(error_of("stat folder", errno));
  std::string temp;
  std::optional<InFlightName> registered;
  int raw_fd = -1;
  for (int attempt = 0; attempt < 16 && raw_fd < 0; ++attempt) {
    temp = temporary_prefix(folder_fd, name) + random_suffix();
    registered.emplace(folder, temp);
    // 0666 before the umask, as any newly created file.
    raw_fd = ::openat(folder_fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (raw_fd < 0 && errno != EEXIST) return std::unexpected(error_of("create temporary file", errno));
  }
  if (raw_fd < 0) return std::unexpected(error_of("create temporary file", EEXIST));
  posix::UniqueFd fd(raw_fd);
  auto fail = [&](std::string step, int err) -> std::expected<void, FileIoError> {
    if (fd) fd.close();
    ::unlinkat(folder_fd, temp.c_str(), 0);
    return std::unexpected(error_of(std::move(step), err));
  };
  // Held until the file is renamed, so no other process takes it for a leftover.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return fail("lock temporary file", errno);
  struct stat created {};
  if (::fstat(fd.get(), &created) != 0) return fail("stat temporary file", errno);
  // Setting or taking off the mark needs the owner's write bit on the file itself, which
  // a umask or the kept permissions may withhold; the file has it while it is marked
  // and gets its own permissions once the mark is gone.
  const auto while_marked = [](mode_t permissions) { return (permissions | S_IWUSR) & 07777; };
  mode_t bits = created.st_mode & 07777;
  if (bits != while_marked(bits) && ::fchmod(fd.get(), while_marked(bits)) != 0)
    return fail("mark temporary file", errno);
  // Marked only once locked: a clean-up never finds our mark on a file nobody holds,
  // unless its writer is gone. A folder's file system without extended attributes
  // leaves the file unmarked: a crash then leaves it for the author, never the other way.
  if (::fsetxattr(fd.get(), kOwnAttribute, "1", 1, 0) != 0 && errno != ENOTSUP)
    return fail("mark temporary file", errno);
  remove_replacement_leftovers(folder_fd);

  struct stat existing {};
  if (::fstatat(folder_fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) return fail("write", EISDIR);
    if (mode == ExistingMode::keep && S_ISREG(existing.st_mode)) {
      bits = existing.st_mode & 07777;
      // Before the contents go in, so they are never open to more than the kept bits allow.
      if (::fchmod(fd.get(), while_marked(bits)) != 0) return fail("keep permissions", errno);
    }
  }
  std::size_t written = 0;
  while (written < contents.size()) {
    ssize_t n = ::write(fd.get(), contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return fail("sync", errno);
  if (::renameat(folder_fd, temp.c_str(), folder_fd, name.c_str()) != 0) return fail("rename", errno);
  // The file is the author's now. Its data is on disk (the sync above), so closing
  // it can report nothing that still matters; the lock goes with it. What fails from
  // here on is reported once the rename is made to last.
  std::optional<FileIoError> late;
  if (::fremovexattr(fd.get(), kOwnAttribute) != 0 && errno != ENODATA && errno != ENOTSUP)
    late = error_of("unmark written file", errno);
  if (!late && bits != while_marked(bits) && ::fchmod(fd.get(), bits) != 0) late = error_of("keep permissions", errno);
  fd.reset();
  // The rename lives in the folder: without this a power loss may bring back the
  // old file, or no file at all.
  if (::fsync(folder_fd) != 0) return std::unexpected(error_of("sync folder", errno));
  if (late) return std::unexpected(std::move(*late));
  return {};
}

std::string decode_utf8_lossy(std::string_view bytes) {
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < bytes.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0) {
      out += replacement;
      ++i;
      continue;
    }
    // Consume the longest valid prefix; an incomplete sequence becomes one U+FFFD.
    std::size_t k = 1;
    for (; k < length && i + k < bytes.size(); ++k) {
      const unsigned char next = byte(i + k);
      const unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
      if (next < lo || next > hi) break;
    }
    if (k == length) {
      out.append(bytes.substr(i, length));
    } else {
      out += replacement;
    }
    i += k;
  }
  return out;
}

}  // namespace korvel::shell
