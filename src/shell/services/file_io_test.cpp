#include "shell/services/file_io.hpp"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "posix/unique_fd.hpp"
#include "shell/testing/temp_folder.hpp"

// Every renameat of this test program passes here first, so a test can look at a
// replacing write in the instant before its temporary file takes the target's name.
namespace {
std::function<void(int folder_fd, const char* from)>& before_rename() {
  static std::function<void(int, const char*)> hook;
  return hook;
}
}  // namespace

extern "C" int renameat(int old_folder, const char* old_name, int new_folder, const char* new_name) {
  using Real = int (*)(int, const char*, int, const char*);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat"));
  if (before_rename()) before_rename()(old_folder, old_name);
  return real(old_folder, old_name, new_folder, new_name);
}

namespace korvel::shell {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

posix::UniqueFd open_folder(const fs::path& path) {
  return posix::UniqueFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Up to the rename, another program's clean-up must find the temporary file held: it
// opens the file anew, as that program would, and tries to take the lock.
TEST(ReplaceFile, TheWriterHoldsItsTemporaryFileUntilTheRenameIsDone) {
  testing::TempFolder folder;
  const auto dir = open_folder(folder.path());
  ASSERT_TRUE(dir);
  std::vector<std::string> seen;
  bool held = true;
  before_rename() = [&](int folder_fd, const char* from) {
    seen.emplace_back(from);
    posix::UniqueFd other(::openat(folder_fd, from, O_RDONLY | O_CLOEXEC));
    held = held && other && ::flock(other.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  };
  const auto written = replace_file(dir.get(), "project.json", "{}");
  before_rename() = nullptr;
  ASSERT_TRUE(written) << written.error().step << ": " << written.error().system_text;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(is_replacement_temporary(seen[0])) << seen[0];
  EXPECT_TRUE(held) << "the temporary file was free to take before its rename";
  EXPECT_EQ(slurp(folder / "project.json"), "{}");
}

// Two programs saving into one folder while a third lists it: every clean-up of one
// meets the other's writes in progress, and none of them may take a file away.
TEST(ReplaceFile, TwoProgramsWritingOneFolderWhileAThirdListsItNeverFail) {
  testing::TempFolder folder;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  const std::vector<std::string> names = {"project.json", "main.kvsc", "story.kvch"};
  // A program of its own: forked, its failed writes counted in its exit status.
  auto start = [&](std::function<int()> work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(std::min(work(), 255));
    return pid;
  };
  auto writer = [&](char who) {
    return [&, who] {
      const auto dir = open_folder(folder.path());
      int failed = 0;
      for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
        const std::string contents(1 + round % 4096, who);
        if (!replace_file(dir.get(), names[round % names.size()], contents)) ++failed;
      }
      return failed;
    };
  };
  const pid_t writers[] = {start(writer('a')), start(writer('b'))};
  const pid_t lister = start([&] {
    int failed = 0;
    while (std::chrono::steady_clock::now() < until) {
      const auto dir = open_folder(folder.path());
      if (!dir) {
        ++failed;
        continue;
      }
      // As a listing does: the clean-up, then every entry but our temporaries.
      remove_replacement_leftovers(dir.get());
      DIR* list = ::fdopendir(::dup(dir.get()));
      if (!list) ++failed;
      while (const dirent* entry = list ? ::readdir(list) : nullptr) (void)is_own_temporary(::dirfd(list), entry->d_name);
      if (list) ::closedir(list);
    }
    return failed;
  });
  for (const pid_t pid : {writers[0], writers[1], lister}) {
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed operations of program " << pid;
  }
  // Each file is whole: one writer's contents, never a mix.
  for (const auto& name : names) {
    const auto text = slurp(folder / name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << name;
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"main.kvsc", "project.json", "story.kvch"}));
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool carries_mark(const fs::path& file) {
  return ::getxattr(file.c_str(), "user.korvel.temporary", nullptr, 0) >= 0 || errno != ENODATA;
}

// Every name a file system takes, up to its longest, is one an author may give a file:
// the write goes through its temporary, which is recognised as ours while it exists.
TEST(ReplaceFile, AFileOfAnyNameUpToTheLongestIsWrittenAndReplaced) {
  testing::TempFolder folder;
  const auto dir = open_folder(folder.path());
  ASSERT_TRUE(dir);
  std::string euros;
  for (int i = 0; i < 85; ++i) euros += "\xE2\x82\xAC";
  const struct {
    const char* what;
    std::string name;
  } cases[] = {
      {"237 bytes", std::string(237, 'a')},
      {"255 bytes", std::string(251, 'b') + ".txt"},
      {"255 bytes of three-byte characters", euros},
      // The author's, though it has a temporary's form: written, then left alone by the
      // clean-up of the writes after it.
      {"255 bytes named like a temporary", "." + std::string(236, 'c') + ".korvel-abcdefghij"},
  };
  std::vector<std::string> names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(c.name.size(), 237u);
    ASSERT_LE(c.name.size(), 255u);
    for (const std::string contents : {"first", "second"}) {
      std::vector<std::string> temporaries;
      before_rename() = [&](int folder_fd, const char* from) {
        temporaries.emplace_back(from);
        EXPECT_TRUE(is_own_temporary(folder_fd, from)) << from;
      };
      const auto written = replace_file(dir.get(), c.name, contents);
      before_rename() = nullptr;
      ASSERT_TRUE(written) << written.error().step << ": " << written.error().system_text;
      ASSERT_EQ(temporaries.size(), 1u);
      EXPECT_TRUE(decode_utf8_lossy(temporaries[0]) == temporaries[0]) << "cut inside a character";
      EXPECT_EQ(slurp(folder / c.name), contents);
      EXPECT_FALSE(carries_mark(folder / c.name));
    }
    names.push_back(c.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(entries(folder.path()), names) << "a temporary was left, or the author's file was taken";
}

// Sets the umask for the test's span; it belongs to the whole program, and nothing else
// in this program creates files meanwhile (its tests run one at a time).
class Umask {
 public:
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

// Run as root, this thread would write any file whatever its permission bits; without
// the capabilities that allow that, it is held to them as an author's program is.
class HeldToPermissions {
 public:
  HeldToPermissions() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, before_) != 0) return;
    __user_cap_data_struct held[2] = {before_[0], before_[1]};
    held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    changed_ = ::syscall(SYS_capset, &header_, held) == 0;
  }
  ~HeldToPermissions() {
    if (changed_) ::syscall(SYS_capset, &header_, before_);
  }
  HeldToPermissions(const HeldToPermissions&) = delete;
  HeldToPermissions& operator=(const HeldToPermissions&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct before_[2]{};
  bool changed_ = false;
};

// Permission bits without the owner's write bit, from the umask or kept from the file
// replaced, stop no write, and the file gets them with nothing of its temporary left.
TEST(ReplaceFile, WritesWhereTheOwnerMayNotWriteTheNewFile) {
  testing::TempFolder folder;
  const auto dir = open_folder(folder.path());
  ASSERT_TRUE(dir);
  const struct {
    const char* what;
    mode_t umask;
    int existing;  // the replaced file's permission bits, or -1 for a new file
    ExistingMode mode;
    mode_t result;
  } cases[] = {
      {"new file, umask 0222", 0222, -1, ExistingMode::keep, 0444},
      {"replaced, umask 0222", 0222, 0644, ExistingMode::ordinary, 0444},
      {"replaced keeping its bits, umask 0222", 0222, 0644, ExistingMode::keep, 0644},
      {"read-only file replaced keeping its bits", 0022, 0444, ExistingMode::keep, 0444},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string(c.what) + ".json";
    if (c.existing >= 0) {
      std::ofstream(folder / name) << "old";
      ASSERT_EQ(::chmod((folder / name).c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    std::expected<void, FileIoError> written;
    {
      const Umask mask(c.umask);
      const HeldToPermissions held;
      written = replace_file(dir.get(), name, "{}", c.mode);
    }
    if (!written) {
      ADD_FAILURE() << written.error().step << ": " << written.error().system_text;
      continue;
    }
    EXPECT_EQ(slurp(folder / name), "{}");
    struct stat info {};
    ASSERT_EQ(::stat((folder / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.result);
    EXPECT_FALSE(carries_mark(folder / name));
  }
  EXPECT_EQ(entries(folder.path()).size(), std::size(cases)) << "a temporary was left";
}

TEST(DecodeUtf8Lossy, KeepsValidTextAndReplacesEachBadSequenceOnce) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xAE", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xAE"},  // ü € 🎮
      {"caf\xE9", "caf" + fffd},                                                         // Latin-1 é
      {"\xE2\x82", fffd},                                                                // cut short at the end
      {"\xE2\x82x", fffd + "x"},                                                         // cut short in the middle
      {"\xC0\xAF", fffd + fffd},                                                         // overlong "/"
      {"\xED\xA0\x80", fffd + fffd + fffd},                                              // a surrogate half
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},                                   // above U+10FFFF
      {"\xFF", fffd},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    const auto text = decode_utf8_lossy(c.bytes);
    EXPECT_EQ(text, c.text) << nlohmann::json(text).dump();
    EXPECT_NO_THROW((void)nlohmann::json(text).dump()) << "the answer must serialise";
  }
}

}  // namespace
}  // namespace korvel::shell
