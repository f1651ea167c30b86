/*
 * Checks fill_preview_folder against real folders on disk. The tests pair a JSON list with a
 * string of bytes, then look both at the answer and at what is on disk afterwards. Refusals count
 * only if the game folder, or the file a link leads to, is unchanged.
 */
#include "host/preview_fill.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "preview/test_game_folder.hpp"

namespace korvel::host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The path is taken as json, not as a string, so that a case can pass one of the wrong type, such
// as 3.
json file(json path, int size) { return json{{"path", std::move(path)}, {"size", size}}; }

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class PreviewFill : public ::testing::Test {
 protected:
  std::expected<void, std::string> fill(const json& files, std::string_view contents) {
    return fill_preview_folder(folder.game().string(), files, bytes_of(contents));
  }
  preview::testing::TestGameFolder folder;
};

TEST_F(PreviewFill, CutsTheBytesInOrderAndMakesTheFoldersOnTheWay) {
  const json files = json::array({file("index.html", 6),
                                  file("assets/scenes/intro.js", 1),
                                  file("assets/empty.txt", 0),
                                  file("assets/scenes/later.js", 3)});
  // The ten bytes are cut as "<html>", "x", nothing and "abc". The empty file sits between two
  // files of one folder, so the writer leaves that folder and has to find it again.
  ASSERT_TRUE(fill(files, "<html>xabc").has_value());
  EXPECT_EQ(read(folder.game() / "index.html"), "<html>");
  EXPECT_EQ(read(folder.game() / "assets/scenes/intro.js"), "x");
  // Checked apart from the contents, because read() also gives an empty string for a file that is
  // not there.
  EXPECT_TRUE(fs::is_regular_file(folder.game() / "assets/empty.txt"));
  EXPECT_EQ(fs::file_size(folder.game() / "assets/empty.txt"), 0u);
  EXPECT_EQ(read(folder.game() / "assets/scenes/later.js"), "abc");
  // Nothing else, no temporary files left beside them.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder.game())) ++entries;
  // Four files and the two folders "assets" and "assets/scenes".
  EXPECT_EQ(entries, 6);
}

TEST_F(PreviewFill, RefusesBadListsBeforeWritingAnything) {
  const struct {
    json files;
    std::string contents;
    std::string says;
  } cases[] = {
      {json::array({file("../secret.txt", 1)}), "x", "not a path inside"},
      {json::array({file("/etc/passwd", 1)}), "x", "not a path inside"},
      {json::array({file("a//b", 1)}), "x", "not a path inside"},
      {json::array({file("a/./b", 1)}), "x", "not a path inside"},
      {json::array({file("a/", 1)}), "x", "not a path inside"},
      {json::array({file("", 1)}), "x", "not a path inside"},
      {json::array({file("ok.txt", 1), file("more.txt", 5)}), "abc", "more bytes"},
      {json::array({file("ok.txt", 1)}), "abc", "fewer bytes"},
      {json::array({file("ok.txt", -1)}), "x", "a list of files"},
      {json::array({file(3, 1)}), "x", "a list of files"},
      {json::object(), "", "a list of files"},
      {json::array({file("a.txt", 1), file("b.txt", 1), file("a.txt", 1)}), "xyz", "a.txt is listed twice"},
      {json::array({file("ok.txt", 1), file("a/b", 1), file("a", 1)}), "xyz", "a is both a file and a folder"},
      {json::array({file("ok.txt", 1), file("a/b", 1), file("a/b/c", 1)}), "xyz", "a/b is both a file and a folder"},
  };
  for (const auto& c : cases) {
    auto filled = fill(c.files, c.contents);
    ASSERT_FALSE(filled.has_value()) << c.files;
    EXPECT_NE(filled.error().find(c.says), std::string::npos) << filled.error();
    // Several lists open with a valid "ok.txt", which would be on disk by now if files were
    // written while the list was still being checked.
    EXPECT_TRUE(fs::is_empty(folder.game())) << c.files;
  }
  EXPECT_EQ(read(folder.outside() / "secret.txt"), "top secret");
}

TEST_F(PreviewFill, NeverWritesThroughALinkNorOverAFile) {
  fs::create_directory_symlink(folder.outside(), folder.game() / "assets");
  // The path is made of plain names and passes the list check, so the refusal has to come from
  // opening the folder beneath the root.
  auto through_link = fill(json::array({file("assets/secret.txt", 1)}), "x");
  ASSERT_FALSE(through_link.has_value());
  EXPECT_NE(through_link.error().find("assets/secret.txt"), std::string::npos) << through_link.error();
  EXPECT_EQ(read(folder.outside() / "secret.txt"), "top secret");

  fs::create_symlink(folder.outside() / "secret.txt", folder.game() / "index.html");
  // Here the link is the last name of the path. Creating the file must fail because the name is
  // taken, without following the link to the secret.
  EXPECT_FALSE(fill(json::array({file("index.html", 1)}), "x").has_value());
  EXPECT_EQ(read(folder.outside() / "secret.txt"), "top secret");

  folder.write("old.txt", "old");
  // The size and path are valid, so only the existing file stands in the way; its old text shows
  // that it was not truncated.
  EXPECT_FALSE(fill(json::array({file("old.txt", 1)}), "x").has_value());
  EXPECT_EQ(read(folder.game() / "old.txt"), "old");
}

TEST_F(PreviewFill, RefusesALinkInThePlaceOfTheFolder) {
  const fs::path alias = folder.outside() / "alias";
  fs::create_directory_symlink(folder.game(), alias);
  // The alias leads to a real folder of this user, so the link itself is the only ground for
  // refusal. The root is opened with O_NOFOLLOW, which does not go through a link in the last
  // name.
  EXPECT_FALSE(fill_preview_folder(alias.string(), json::array({file("a.txt", 1)}), bytes_of("x")).has_value());
  EXPECT_TRUE(fs::is_empty(folder.game()));
}

}  // namespace
}  // namespace korvel::host
