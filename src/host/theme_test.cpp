#include "host/theme.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace korvel::host {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "korvel-theme-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void put(const fs::path& file, const std::string& contents) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

TEST(RememberedTheme, ReadsOnlyATheme) {
  struct Case {
    const char* name;
    std::optional<std::string> contents;  // nothing: no file
    Theme expected;
  };
  const Case cases[] = {
      {"missing", std::nullopt, Theme::dark},
      {"light", "light", Theme::light},
      {"light with a line break", "light\n", Theme::light},
      {"dark", "dark\n", Theme::dark},
      {"empty", "", Theme::dark},
      {"garbage", "\x01\xff\xfe", Theme::dark},
      {"another word", "blue\n", Theme::dark},
      {"a name inside more", "lightly\n", Theme::dark},
      {"two line breaks", "light\n\n", Theme::dark},
      {"a name in another case", "Light\n", Theme::dark},
      {"too long", "light" + std::string(4096, '\n'), Theme::dark},
      {"a name after a long run", std::string(1 << 20, ' ') + "light", Theme::dark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder config;
    const fs::path file = remembered_theme_file(config.path());
    if (c.contents) put(file, *c.contents);
    EXPECT_EQ(read_remembered_theme(file), c.expected);
    EXPECT_EQ(ThemeKeeper(file).appearance()->look(), theme_look(c.expected));
  }
}

TEST(RememberedTheme, AFolderOrAMissingParentReadsDark) {
  TempFolder config;
  const fs::path file = remembered_theme_file(config.path());
  fs::create_directories(file);
  EXPECT_EQ(read_remembered_theme(file), Theme::dark);
  EXPECT_EQ(read_remembered_theme(config.path() / "none" / "korvel" / "theme"), Theme::dark);
}

// The start reads a few bytes whatever stands in the file's place: a link to a file of
// the system that states no size and reads without end answers dark at once. Read in a
// program of its own, which an alarm ends should the read go on.
TEST(RememberedTheme, AFileThatReadsWithoutEndReadsDarkAtOnce) {
  TempFolder config;
  const fs::path file = remembered_theme_file(config.path());
  fs::create_directories(file.parent_path());
  fs::create_symlink("/proc/self/pagemap", file);
  const pid_t reader = ::fork();
  if (reader == 0) {
    ::alarm(20);
    ::_exit(read_remembered_theme(file) == Theme::dark ? 0 : 1);
  }
  ASSERT_GT(reader, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  ASSERT_FALSE(WIFSIGNALED(status)) << "the read went on until signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file nobody may read (mode 000) reads dark; once the theme is set again, the file
// holds it with the permissions any new file of the user gets, and so reads back.
TEST(RememberedTheme, AFileOfNoPermissionsIsReplacedByOneOfTheUsersOrdinaryMode) {
  TempFolder config;
  const fs::path file = remembered_theme_file(config.path());
  put(file, "dark\n");
  fs::permissions(file, fs::perms::none);
  const mode_t umask = ::umask(0);
  ::umask(umask);
  ThemeKeeper keeper(file);
  ASSERT_TRUE(keeper.set(Theme::light));
  EXPECT_EQ(static_cast<mode_t>(fs::status(file).permissions() & fs::perms::all), 0666 & ~umask);
  EXPECT_EQ(read_remembered_theme(file), Theme::light);
}

TEST(RememberedTheme, TheKeeperWritesTheFileOnlyWhenTheThemeChanges) {
  TempFolder config;
  const fs::path file = remembered_theme_file(config.path());
  ThemeKeeper keeper(file);
  // Dark, as missing reads: nothing to write, no folder made.
  ASSERT_TRUE(keeper.set(Theme::dark));
  EXPECT_FALSE(fs::exists(file.parent_path()));

  ASSERT_TRUE(keeper.set(Theme::light));
  EXPECT_EQ(read_remembered_theme(file), Theme::light);
  EXPECT_EQ(ThemeKeeper(file).theme(), Theme::light);
  EXPECT_EQ(keeper.appearance()->look(), theme_look(Theme::light));
  // Nothing else than the file itself is left in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(RememberedTheme, AFileThatCannotBeWrittenIsAnErrorButTheLookChanges) {
  TempFolder config;
  const fs::path file = remembered_theme_file(config.path());
  // A file where the folder should be: the folder cannot be made.
  put(config.path() / "korvel", "not a folder");
  ThemeKeeper keeper(file);
  auto kept = keeper.set(Theme::light);
  ASSERT_FALSE(kept);
  EXPECT_NE(kept.error().find((config.path() / "korvel").string()), std::string::npos) << kept.error();
  EXPECT_EQ(keeper.appearance()->look(), theme_look(Theme::light));
  EXPECT_EQ(read_remembered_theme(file), Theme::dark);
}

}  // namespace
}  // namespace korvel::host
