/*
 * Checks request paths and byte ranges as tables of input and expected result, and file opening
 * against a real folder on disk. The opening tests pass segments straight to open_served_file, so
 * links, folders and pipes are judged by the open itself and not by the path decoder. They read
 * each result through one helper that turns it into a string, except where a test must keep one
 * ServedFolder open while the disk changes.
 */
#include "preview/static_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "preview/test_game_folder.hpp"

namespace korvel::preview {
namespace {

using Segments = std::vector<std::string>;

// An empty list and nullopt are different answers: "/" must give no segments, which names the
// folder itself, while a refused target must give nullopt.
struct PathCase {
  std::string target;
  std::optional<Segments> segments;
};

TEST(RequestPathSegments, DecodesOnceAndRefusesWhatCouldLeaveTheFolder) {
  // The results depend on decoding before splitting and checking. "/a%2Fb.txt" becomes "/a/b.txt"
  // and gives two segments, and "/%2E%2E%2Fsecret.txt" becomes "/../secret.txt" and is refused.
  // "/..%2e" becomes three dots, which is an ordinary name.
  const PathCase cases[] = {
      {"/", Segments{}},
      {"/index.html", Segments{"index.html"}},
      {"/assets/img/a.png?v=3#top", Segments{"assets", "img", "a.png"}},
      {"/assets//a.png", Segments{"assets", "a.png"}},
      {"/folder/", Segments{"folder"}},
      {"/my%20file.txt", Segments{"my file.txt"}},
      {"/%E2%9C%93.png", Segments{"\xE2\x9C\x93.png"}},
      {"/a%2Fb.txt", Segments{"a", "b.txt"}},
      // Decoded once: a double-encoded dot stays a literal name.
      {"/%252e%252e/secret.txt", Segments{"%2e%2e", "secret.txt"}},
      {"/..%2e", Segments{"..."}},
      // Refused:
      {"/../secret.txt", std::nullopt},
      {"/a/../../secret.txt", std::nullopt},
      {"/..", std::nullopt},
      {"/./index.html", std::nullopt},
      {"/%2e%2e/secret.txt", std::nullopt},
      {"/%2E%2E%2Fsecret.txt", std::nullopt},
      {"/a/..%2f..%2fsecret.txt", std::nullopt},
      {"/..%5csecret.txt", std::nullopt},
      {"/a\\b", std::nullopt},
      {"/a%00.txt", std::nullopt},
      {"/bad%zzescape", std::nullopt},
      {"/truncated%2", std::nullopt},
      {"/truncated%", std::nullopt},
      {"", std::nullopt},
      {"*", std::nullopt},
      {"index.html", std::nullopt},
      {"http://127.0.0.1/index.html", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(request_path_segments(c.target), c.segments) << c.target;
  }
}

// The bounds are compared for partial cases only, so the other rows leave them at zero.
struct RangeCase {
  std::string header;
  std::uint64_t size;
  RangeRequest::Kind kind;
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

TEST(ParseByteRange, SingleRangesAndWhatIsIgnored) {
  using Kind = RangeRequest::Kind;
  // With 1000 bytes the last position is 999. "bytes=-100" starts at 1000 - 100 = 900,
  // "bytes=-5000" is held at 0, and an end of 2000 is cut to 999. An empty file has no position at
  // all, so even "bytes=0-" is unsatisfiable. A number too large for 64 bits makes the header
  // ignored instead of wrapping round to a small position.
  const RangeCase cases[] = {
      {"bytes=0-99", 1000, Kind::partial, 0, 99},
      {"bytes=100-", 1000, Kind::partial, 100, 999},
      {"bytes=-100", 1000, Kind::partial, 900, 999},
      {"bytes=990-2000", 1000, Kind::partial, 990, 999},
      {"bytes=-5000", 1000, Kind::partial, 0, 999},
      {"bytes=999-999", 1000, Kind::partial, 999, 999},
      {" bytes=0-0 ", 1000, Kind::partial, 0, 0},
      {"bytes=1000-", 1000, Kind::unsatisfiable},
      {"bytes=5000-6000", 1000, Kind::unsatisfiable},
      {"bytes=-0", 1000, Kind::unsatisfiable},
      {"bytes=0-", 0, Kind::unsatisfiable},
      {"bytes=-10", 0, Kind::unsatisfiable},
      // Ignored: the whole file is served.
      {"bytes=20-10", 1000, Kind::whole},
      {"bytes=0-1,5-6", 1000, Kind::whole},
      {"items=0-10", 1000, Kind::whole},
      {"bytes=abc-", 1000, Kind::whole},
      {"bytes=-", 1000, Kind::whole},
      {"bytes=1-2x", 1000, Kind::whole},
      {"bytes=99999999999999999999999-", 1000, Kind::whole},
      {"", 1000, Kind::whole},
  };
  for (const auto& c : cases) {
    const RangeRequest got = parse_byte_range(c.header, c.size);
    EXPECT_EQ(got.kind, c.kind) << c.header;
    // A wrong kind is already reported above, so the bounds are compared only when both sides have
    // some.
    if (c.kind == Kind::partial && got.kind == Kind::partial) {
      EXPECT_EQ(got.range.first, c.first) << c.header;
      EXPECT_EQ(got.range.last, c.last) << c.header;
    }
  }
}

// GoogleTest builds a new fixture object for each test, so links and renames made by one test stay
// out of the next one's folder.
class ResolveServedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("index.html", "<title>Game</title>");
    folder.write("assets/a.png", "png");
    folder.write("levels/one/index.html", "level one");
    // This folder exists but has no index.html, so naming it must answer "missing".
    folder.write("empty/readme.txt", "no index");
    // "gameplus" begins with "game", so a check that only compared path prefixes would take this
    // file for one inside the served folder.
    folder.write_outside("gameplus/stolen.txt", "a sibling whose name starts like the folder");
  }
  testing::TestGameFolder folder;
};

// What an open answers: the file's text, "missing" or "unavailable".
std::string opened(const std::filesystem::path& root, const std::vector<std::string>& segments) {
  ServedFolder served(root.string());
  auto result = open_served_file(served, segments);
  if (!result.file) return result.failure == OpenFailure::missing ? "missing" : "unavailable";
  // The buffer takes the reported size, so a size that is too small cuts the text and the
  // comparison fails.
  std::string text(result.file->size, '\0');
  const auto n = ::pread(result.file->fd.get(), text.data(), text.size(), 0);
  // pread gives -1 on failure, which would turn into a huge length if cast, so a failed read
  // becomes an empty string.
  text.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return text;
}

TEST_F(ResolveServedFile, FilesAndFolderIndexes) {
  EXPECT_EQ(opened(folder.game(), {}), "<title>Game</title>");
  EXPECT_EQ(opened(folder.game(), {"assets", "a.png"}), "png");
  EXPECT_EQ(opened(folder.game(), {"levels", "one"}), "level one");
  EXPECT_EQ(opened(folder.game(), {"empty"}), "missing");
  EXPECT_EQ(opened(folder.game(), {"missing.png"}), "missing");
  // A regular file used as a folder counts as "missing", not "unavailable".
  EXPECT_EQ(opened(folder.game(), {"assets", "a.png", "deeper"}), "missing");
  EXPECT_EQ(opened(folder.outside() / "no-such-folder", {}), "missing");
}

TEST_F(ResolveServedFile, SymbolicLinksMayNotLeaveTheFolder) {
  // Three links name outside targets by the outer folder's path, and the fourth climbs there with
  // "..". The last stays inside, which shows that links are not simply refused as such.
  std::filesystem::create_symlink(folder.outside() / "secret.txt", folder.game() / "secret.txt");
  std::filesystem::create_directory_symlink(folder.outside(), folder.game() / "up");
  std::filesystem::create_directory_symlink(folder.outside() / "gameplus", folder.game() / "plus");
  std::filesystem::create_symlink("../secret.txt", folder.game() / "relative-secret.txt");
  std::filesystem::create_symlink("assets/a.png", folder.game() / "inside.png");

  EXPECT_EQ(opened(folder.game(), {"secret.txt"}), "missing");
  EXPECT_EQ(opened(folder.game(), {"up", "secret.txt"}), "missing");
  EXPECT_EQ(opened(folder.game(), {"plus", "stolen.txt"}), "missing");
  EXPECT_EQ(opened(folder.game(), {"relative-secret.txt"}), "missing");
  EXPECT_EQ(opened(folder.game(), {"inside.png"}), "png") << "a relative link that stays inside is served";
}

TEST_F(ResolveServedFile, AServedFolderThatIsItselfALinkStillServes) {
  const auto link = folder.outside() / "linked-game";
  std::filesystem::create_directory_symlink(folder.game(), link);
  EXPECT_EQ(opened(link, {"assets", "a.png"}), "png");
}

// The folder is opened once: files are found beneath that folder even after its
// path has been taken by another folder.
TEST_F(ResolveServedFile, TheFolderIsTheOneOpenedAtTheStart) {
  ServedFolder served(folder.game().string());
  std::filesystem::rename(folder.game(), folder.outside() / "moved");
  // The old path now leads to a new folder whose index holds 8 bytes, while the original page has
  // 19, so the size alone tells which one was opened.
  folder.write_outside("game/index.html", "impostor");
  auto result = open_served_file(served, {});
  ASSERT_TRUE(result.file.has_value());
  EXPECT_EQ(result.file->size, std::string("<title>Game</title>").size());
}

// A FIFO planted in the folder must not block a worker on open.
TEST_F(ResolveServedFile, AFifoIsNotAFile) {
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a blocking
  // open would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((folder.game() / "pipe.js").c_str(), 0600), 0);
  EXPECT_EQ(opened(folder.game(), {"pipe.js"}), "missing");
}

}  // namespace
}  // namespace korvel::preview
