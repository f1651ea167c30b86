/*
 * Checks opening and removal beneath a folder descriptor against a real tree on disk: a root, a
 * sibling folder outside it, and links that cross between them. The fixture builds the tree anew
 * for each test and opens the root, whose descriptor the calls start from. One test puts both
 * walks through the same ways out, the other removes a folder and looks at what is left on each
 * side.
 */
#include "posix/beneath.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace korvel::posix {
namespace {

namespace fs = std::filesystem;

class Beneath : public ::testing::Test {
 protected:
  fs::path base;
  fs::path root;
  fs::path outside;
  UniqueFd root_fd;

  void SetUp() override {
    base = fs::temp_directory_path() / ("korvel-beneath-" + std::to_string(::getpid()));
    // Clears what a run with the same process id may have left when it ended before TearDown.
    fs::remove_all(base);
    root = base / "root";
    outside = base / "outside";
    fs::create_directories(root / "sub");
    fs::create_directories(outside / "folder");
    std::ofstream(root / "sub" / "own.txt") << "own";
    std::ofstream(outside / "secret.txt") << "secret";
    std::ofstream(outside / "folder" / "kept.txt") << "kept";
    fs::create_directory_symlink(outside, root / "escape");
    // Resolved from root/sub, the two steps up reach base, so the target is outside/secret.txt.
    fs::create_symlink("../../outside/secret.txt", root / "sub" / "relative-escape");
    fs::create_symlink("own.txt", root / "sub" / "inner-link");
    root_fd = open_root(root.string()).value();
  }
  void TearDown() override { fs::remove_all(base); }
};

// What a link swapped in after a path was judged would do: each road out is refused
// by the kernel, whichever walk is taken.
TEST_F(Beneath, NoLinkLeadsOutOfTheFolder) {
  // Default arguments are lost through a function pointer, so the mode is passed each time.
  for (auto open : {&open_beneath, &open_beneath_without_links}) {
    for (const char* relative : {"escape/secret.txt", "escape", "sub/relative-escape", "../outside/secret.txt",
                                 "sub/../../outside/secret.txt", "/etc/passwd"}) {
      auto opened = open(root_fd.get(), relative, O_RDONLY, 0);
      EXPECT_FALSE(opened.has_value()) << relative;
    }
    auto created = open(root_fd.get(), "escape/planted.txt", O_WRONLY | O_CREAT | O_EXCL, 0600);
    EXPECT_FALSE(created.has_value());
    EXPECT_TRUE(open(root_fd.get(), "sub/own.txt", O_RDONLY, 0).has_value());
    EXPECT_TRUE(open(root_fd.get(), "", O_RDONLY | O_DIRECTORY, 0).has_value()) << "the folder itself";
  }
  EXPECT_FALSE(fs::exists(outside / "planted.txt"));
  // A link that stays inside is followed where the kernel can keep it inside.
  EXPECT_TRUE(open_beneath(root_fd.get(), "sub/inner-link", O_RDONLY).has_value());
  EXPECT_EQ(open_beneath_without_links(root_fd.get(), "sub/inner-link", O_RDONLY).error(), ELOOP);
}

TEST_F(Beneath, ATreeIsRemovedWithoutFollowingItsLinks) {
  // A removal that followed this link would delete kept.txt.
  fs::create_directory_symlink(outside / "folder", root / "sub" / "to-folder");
  auto parent = open_parent_beneath(root_fd.get(), "sub").value();
  EXPECT_EQ(parent.name, "sub");
  ASSERT_TRUE(remove_tree_at(parent.folder.get(), parent.name).has_value());
  EXPECT_FALSE(fs::exists(root / "sub"));
  EXPECT_TRUE(fs::exists(outside / "folder" / "kept.txt"));
  EXPECT_FALSE(open_parent_beneath(root_fd.get(), "escape/secret.txt").has_value());
  EXPECT_EQ(open_parent_beneath(root_fd.get(), "").error(), EINVAL);
}

}  // namespace
}  // namespace korvel::posix
