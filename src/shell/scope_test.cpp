/*
 * Checks how glob matching, folder variables, path scopes and address scopes decide, using
 * temporary folders and fixed environments. The fixtures create real folders and symbolic links,
 * because the path check resolves what is on disk. FsScopeTest builds its scope from the
 * manifest's global scope, so a change to those patterns can change its results. Tests that widen
 * the scope do so on the fixture's own object, which SetUp builds anew for each test.
 */
#include "shell/scope.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "shell/testing/fixed_environment.hpp"
#include "shell/testing/temp_folder.hpp"

namespace korvel::shell {
namespace {

namespace fs = std::filesystem;

using testing::fixed_environment;

TEST(Glob, MatchesStarsByTheirSeparatorRule) {
  struct Case {
    const char* pattern;
    const char* text;
    GlobSeparator separator;
    bool matches;
  } cases[] = {
      {"/h/**", "/h/a/b/c", GlobSeparator::literal, true},
      {"/h/**", "/h", GlobSeparator::literal, false},
      {"/h/**", "/hx/a", GlobSeparator::literal, false},
      {"/h/*", "/h/a", GlobSeparator::literal, true},
      {"/h/*", "/h/a/b", GlobSeparator::literal, false},
      {"/h/?", "/h/a", GlobSeparator::literal, true},
      {"https://*", "https://a.example/b/c?d", GlobSeparator::ordinary, true},
      {"main", "main", GlobSeparator::ordinary, true},
      {"main", "main2", GlobSeparator::ordinary, false},
      {"a\\*b", "a*b", GlobSeparator::ordinary, true},
      {"a\\*b", "axb", GlobSeparator::ordinary, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glob_match(c.pattern, c.text, c.separator), c.matches) << c.pattern << " ~ " << c.text;
  }
  EXPECT_TRUE(glob_match(glob_escape("/we*ird?[x]") + "/**", "/we*ird?[x]/f", GlobSeparator::literal));
  EXPECT_FALSE(glob_match(glob_escape("/we*ird") + "/**", "/weXird/f", GlobSeparator::literal));
}

class PathVariablesTest : public ::testing::Test {
 protected:
  // home is initialised from root, and members are initialised in declaration order, so root must
  // stay first.
  testing::TempFolder root;
  fs::path home = root / "home";
  void SetUp() override { fs::create_directories(home / ".config"); }
};

TEST_F(PathVariablesTest, ReadsUserDirsThenFallsBack) {
  {
    // The inner block closes the stream, so the text has reached the file before
    // resolve_path_variables reads it.
    std::ofstream out(home / ".config" / "user-dirs.dirs");
    out << "# written by xdg-user-dirs-update\n"
        << "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        << "XDG_DOWNLOAD_DIR=\"" << (root / "dl").string() << "\"\n";
  }
  const auto vars =
      resolve_path_variables(fixed_environment({{"HOME", home.string()}, {"TMPDIR", (root / "tmp").string()}}));
  EXPECT_EQ(vars.home, home);
  EXPECT_EQ(vars.desktop, home / "Schreibtisch");
  EXPECT_EQ(vars.download, root / "dl");
  // The written file names no documents folder and the environment holds no XDG variable, so the
  // default under home is used, although that folder was not created.
  EXPECT_EQ(vars.document, home / "Documents");
  EXPECT_EQ(vars.temp, root / "tmp");
}

TEST_F(PathVariablesTest, TempDefaultsToTmpAndNoHomeLeavesFoldersUnresolved) {
  const auto vars = resolve_path_variables(fixed_environment({}));
  EXPECT_EQ(vars.temp, fs::weakly_canonical("/tmp"));
  EXPECT_TRUE(vars.home.empty());
  EXPECT_TRUE(vars.desktop.empty());
  FsScope scope({"$HOME/**", "$TEMP/**"}, {}, vars);
  EXPECT_FALSE(scope.check("/x").has_value()) << "a pattern of an unresolved folder allows nothing";
}

// A HOME and a TEMP of their own, and a folder outside both.
class FsScopeTest : public ::testing::Test {
 protected:
  testing::TempFolder root;
  fs::path home = root / "home";
  fs::path temp = root / "tmp";
  fs::path outside = root / "outside";
  std::shared_ptr<FsScope> scope;

  void SetUp() override {
    for (const auto& folder : {home / "project", temp, outside}) fs::create_directories(folder);
    // One link leads out of home and the other stays within it, so the cases can tell judging by
    // target from judging by the path as written.
    fs::create_directory_symlink(outside, home / "escape");
    fs::create_directory_symlink(home / "project", home / "shortcut");
    const auto vars = resolve_path_variables(fixed_environment({{"HOME", home.string()}, {"TMPDIR", temp.string()}}));
    scope = FsScope::from_global_scope(manifest::build_global_scope(), vars);
  }
};

TEST_F(FsScopeTest, AllowsCanonicalPathsUnderTheFoldersOnly) {
  struct Case {
    std::string path;
    std::optional<fs::path> canonical;  // nullopt: refused
  } cases[] = {
      {(home / "project/project.json").string(), home / "project/project.json"},
      {(home / "not/yet/there.txt").string(), home / "not/yet/there.txt"},
      {(temp / "korvel-preview/index.html").string(), temp / "korvel-preview/index.html"},
      // "." and ".." are refused before anything is resolved, even where they would
      // stay inside: after a missing folder they fold as text over a link the kernel follows.
      {(home / "project/../project/a").string(), std::nullopt},
      {(home / "missing/../escape/secret").string(), std::nullopt},
      {(home / "project/./a").string(), std::nullopt},
      {(home / "shortcut/a").string(), home / "project/a"},
      {(home / "project/").string(), home / "project"},
      {(home / "../outside/secret").string(), std::nullopt},
      {(home / "missing/../../outside").string(), std::nullopt},
      {(home / "escape/secret").string(), std::nullopt},
      {(home / "escape").string(), std::nullopt},
      {home.string(), std::nullopt},  // "$HOME/**" is what lies below, not the folder itself
      {"project/project.json", std::nullopt},
      {"./a", std::nullopt},
      {"", std::nullopt},
      {"/etc/x", std::nullopt},
      {"/x.txt", std::nullopt},
      {(root / "homeless/a").string(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto result = scope->check(c.path);
    if (c.canonical) {
      // ASSERT ends the test on failure because the next line reads the value. The streamed
      // result.error() is evaluated only when the assertion fails, that is, when there is an error
      // to read.
      ASSERT_TRUE(result.has_value()) << c.path << ": " << result.error();
      EXPECT_EQ(result->path, *c.canonical) << c.path;
    } else {
      ASSERT_FALSE(result.has_value()) << c.path << " -> " << result->path;
      EXPECT_TRUE(result.error().starts_with("forbidden path: ")) << result.error();
    }
  }
}

// Links before the last component are still resolved: "escape" is accepted as an entry of home,
// "escape/secret" passes through the link and lands outside, and "shortcut/a" comes back as
// "project/a".
TEST_F(FsScopeTest, AnEntryCheckJudgesAFinalLinkAsItself) {
  EXPECT_EQ(scope->check_entry((home / "escape").string()).value().path, home / "escape");
  EXPECT_FALSE(scope->check_entry((home / "escape/secret").string()).has_value());
  EXPECT_FALSE(scope->check_entry((home / "project/..").string()).has_value()) << "that is $HOME itself";
  EXPECT_FALSE(scope->check_entry((home / "..").string()).has_value());
  EXPECT_FALSE(scope->check_entry("project").has_value());
  EXPECT_EQ(scope->check_entry((home / "shortcut/a").string()).value().path, home / "project/a");
}

TEST_F(FsScopeTest, AnAllowedPathNamesTheFolderItLiesBeneath) {
  // The relative part comes from the resolved path, so "shortcut/scenes/a.kvsc" is reported as
  // "project/scenes/a.kvsc" below home.
  const auto below = scope->check((home / "shortcut/scenes/a.kvsc").string()).value();
  EXPECT_EQ(below.root, home);
  EXPECT_EQ(below.relative, "project/scenes/a.kvsc");
  // For a single allowed file the root is its parent folder, which does not mean that the folder's
  // other files are allowed.
  scope->allow_file(outside / "song.ogg");
  const auto file = scope->check((outside / "song.ogg").string()).value();
  EXPECT_EQ(file.root, outside);
  EXPECT_EQ(file.relative, "song.ogg");
}

TEST_F(FsScopeTest, APickedFolderIsAddedWithEverythingBelowIt) {
  const auto picked = outside / "MyGame";
  fs::create_directories(picked);
  // The refusal beforehand shows that the later passes come from allow_folder and not from the
  // starting scope.
  ASSERT_FALSE(scope->check((picked / "project.json").string()).has_value());
  scope->allow_folder(picked);
  EXPECT_TRUE(scope->check(picked.string()).has_value());
  EXPECT_TRUE(scope->check((picked / "scenes/a.kvsc").string()).has_value());
  EXPECT_FALSE(scope->check((outside / "MyGame2/x").string()).has_value()) << "a sibling with the same prefix";
  EXPECT_FALSE(scope->check((picked / "../other").string()).has_value());
}

TEST_F(FsScopeTest, APickedFileIsAddedAlone) {
  scope->allow_file(outside / "song.ogg");
  EXPECT_TRUE(scope->check((outside / "song.ogg").string()).has_value());
  // The picked name is a prefix of this one, so the pattern has to match the whole path.
  EXPECT_FALSE(scope->check((outside / "song.ogg.bak").string()).has_value());
  EXPECT_FALSE(scope->check((outside / "other.ogg").string()).has_value());
}

TEST_F(FsScopeTest, ADenyEntryWinsOverAnAllowEntry) {
  const auto vars = resolve_path_variables(fixed_environment({{"HOME", home.string()}, {"TMPDIR", temp.string()}}));
  // Both patterns match ".ssh/id", so this path tells whether deny or allow takes precedence.
  FsScope denying({"$HOME/**"}, {"$HOME/.ssh/**"}, vars);
  EXPECT_TRUE(denying.check((home / "a").string()).has_value());
  EXPECT_FALSE(denying.check((home / ".ssh/id").string()).has_value());
}

// The refused rows include near misses: "http:example.com" has a known scheme but no "//", "https"
// has no colon, and a leading space is not trimmed away.
TEST(UrlScope, OpensTheFourSchemesOnly) {
  const auto scope = UrlScope::from_global_scope(manifest::build_global_scope());
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"mailto:someone@example.com", true},
      {"tel:+3531234567", true},
      {"https://example.com/docs?a=1#b", true},
      {"http://127.0.0.1:8080/", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"http:example.com", false},
      {"https", false},
      {"", false},
      {" https://example.com", false},
      {"/relative/path", false},
  };
  for (const auto& c : cases) {
    const auto refusal = scope.check(c.url);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << c.url;
    if (refusal) {
      EXPECT_EQ(*refusal, "forbidden url: " + std::string(c.url));
    }
  }
}

}  // namespace
}  // namespace korvel::shell
