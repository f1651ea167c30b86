/*
 * Runs the file commands against a real folder tree that is set up anew for each test, and checks
 * the outcome both in the answer and on disk. Calls go through the service's own command table, as
 * `call` when a refusal is expected and as `ok` when success is. The disk is inspected with
 * std::filesystem and plain streams, so a mistake in the service cannot hide itself. Some tests
 * plant links, marked temporary files and locks, or lower a limit of the whole process for a
 * moment.
 */
#include "shell/services/fs_service.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/testing/fixed_environment.hpp"
#include "shell/testing/temp_folder.hpp"

namespace korvel::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The file service over a HOME and a TEMP of their own, with a folder outside both.
class FsServiceTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in order of declaration, and `home` and
  // `outside` are built from it.
  testing::TempFolder root;
  fs::path home = root / "home";
  fs::path outside = root / "outside";
  Service service;

  // The scope is resolved against these variables and not the real HOME, so the tests stay inside
  // the temporary tree. `outside` is a sibling of `home`, which lets "../outside" reach it.
  void SetUp() override {
    fs::create_directories(home);
    fs::create_directories(outside);
    fs::create_directories(root / "tmp");
    const auto vars = resolve_path_variables(
        testing::fixed_environment({{"HOME", home.string()}, {"TMPDIR", (root / "tmp").string()}}));
    service = make_fs_service(FsScope::from_global_scope(manifest::build_global_scope(), vars));
  }

  // An unknown command also comes back as an error, so where a particular refusal matters the
  // tests look at its text as well.
  CommandResult call(const std::string& command, json args) {
    auto it = service.commands.find(command);
    if (it == service.commands.end()) return std::unexpected("no command " + command);
    return it->second(args, CallContext{});
  }
  // Expects success and answers the value. The error is read only when the expectation fails,
  // because the streamed part is not evaluated otherwise; the placeholder then lets the test run
  // on to its next checks.
  json ok(const std::string& command, json args) {
    auto result = call(command, std::move(args));
    EXPECT_TRUE(result.has_value()) << command << ": " << result.error();
    return result.value_or(json("<failed>"));
  }
  // Reads the raw bytes without the service. A file that is missing gives an empty string, so
  // comparing with a non-empty text also proves that the file is there.
  static std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Joins without folding, so "../outside" and "missing/../escape" reach the service exactly as
  // written.
  std::string p(std::string_view relative) const { return (home / relative).string(); }
};

TEST_F(FsServiceTest, TextAndBytesMakeTheRoundTrip) {
  // Neither "proj" nor "scenes" exists yet, so this needs recursive.
  ok("mkdir", {{"path", p("proj/scenes")}, {"options", {{"recursive", true}}}});
  ok("write_text_file", {{"path", p("proj/project.json")}, {"contents", "{\n  \"name\": \"Ünïcode\"\n}"}});
  EXPECT_EQ(ok("read_text_file", {{"path", p("proj/project.json")}}), "{\n  \"name\": \"Ünïcode\"\n}");

  // Bytes come as the bridge hands over a page's Uint8Array, or as a list of numbers,
  // and go back as bytes.
  const std::vector<std::uint8_t> bytes = {0, 1, 2, 200, 255, 0};
  ok("write_file", {{"path", p("proj/scenes/blob.bin")}, {"contents", json::binary(bytes)}});
  EXPECT_EQ(ok("read_file", {{"path", p("proj/scenes/blob.bin")}}), json::binary(bytes));
  // The length is given because the data starts with a zero byte, where a plain literal would end
  // as an empty string.
  EXPECT_EQ(slurp(home / "proj/scenes/blob.bin"), std::string("\0\1\2\xC8\xFF\0", 6));
  ok("write_file", {{"path", p("proj/scenes/list.bin")}, {"contents", {7, 8}}});
  // The escapes are octal, so "\7\10" is the bytes 7 and 8.
  EXPECT_EQ(slurp(home / "proj/scenes/list.bin"), "\7\10");

  // Text from bytes that are not UTF-8 still answers valid text.
  ok("write_file", {{"path", p("latin1.txt")}, {"contents", {'c', 'a', 'f', 0xE9}}});
  // 0xE9 opens a three-byte UTF-8 sequence that never continues, so it is replaced by one U+FFFD,
  // which is EF BF BD in UTF-8.
  EXPECT_EQ(ok("read_text_file", {{"path", p("latin1.txt")}}), "caf\xEF\xBF\xBD");
}

TEST_F(FsServiceTest, ExistsStatAndReadDirDescribeTheFolder) {
  ok("mkdir", {{"path", p("proj")}});
  // Works without recursive because the call before made the parent.
  ok("mkdir", {{"path", p("proj/assets")}});
  ok("write_text_file", {{"path", p("proj/project.json")}, {"contents", "12345"}});
  // Made directly on disk, as the service has no command that creates links.
  fs::create_symlink(home / "proj/project.json", home / "proj/link.json");

  EXPECT_EQ(ok("exists", {{"path", p("proj/project.json")}}), true);
  EXPECT_EQ(ok("exists", {{"path", p("proj/none.json")}}), false);

  const auto before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // Sets the time explicitly, so the comparison below rests on two clock readings taken one after
  // the other. The tolerance of 5000 ms leaves room for a slow machine, yet a value in seconds or
  // nanoseconds would miss it by far.
  fs::last_write_time(home / "proj/project.json", fs::file_time_type::clock::now());
  const json stat = ok("stat", {{"path", p("proj/project.json")}});
  EXPECT_EQ(stat["isFile"], true);
  EXPECT_EQ(stat["isDirectory"], false);
  EXPECT_EQ(stat["size"], 5);
  ASSERT_TRUE(stat["mtime"].is_number());
  EXPECT_NEAR(stat["mtime"].get<double>(), static_cast<double>(before), 5000.0);
  EXPECT_EQ(ok("stat", {{"path", p("proj/assets")}})["isDirectory"], true);
  EXPECT_EQ(stat["isSymlink"], false);
  EXPECT_EQ(stat["ownedByUser"], true);
  // Both halves of stat show here: isSymlink comes from the link, isFile from the file it points
  // at.
  const json linked = ok("stat", {{"path", p("proj/link.json")}});
  EXPECT_EQ(linked["isSymlink"], true);
  EXPECT_EQ(linked["isFile"], true);

  // The order is part of the check: "assets", "link.json", "project.json" is sorted by name, not
  // by creation.
  EXPECT_EQ(ok("read_dir", {{"path", p("proj")}}),
            (json{{{"name", "assets"}, {"isDirectory", true}, {"isFile", false}, {"isSymlink", false}},
                  {{"name", "link.json"}, {"isDirectory", false}, {"isFile", true}, {"isSymlink", true}},
                  {{"name", "project.json"}, {"isDirectory", false}, {"isFile", true}, {"isSymlink", false}}}));
}

TEST_F(FsServiceTest, MkdirWithAModeMakesTheFolderWithThoseBits) {
  // The literal is octal and travels as the number 448.
  ok("mkdir", {{"path", p("private")}, {"options", {{"mode", 0700}}}});
  EXPECT_EQ(fs::status(home / "private").permissions() & fs::perms::mask, fs::perms::owner_all);
  // Both parents are missing here, and the check below looks at the bits of the last folder.
  ok("mkdir", {{"path", p("a/b/private")}, {"options", {{"recursive", true}, {"mode", 0700}}}});
  EXPECT_EQ(fs::status(home / "a/b/private").permissions() & fs::perms::mask, fs::perms::owner_all);
  // Making the same folder again succeeds with recursive, while the next call, without it, must
  // fail on a folder that exists.
  ok("mkdir", {{"path", p("a/b/private")}, {"options", {{"recursive", true}, {"mode", 0700}}}});
  EXPECT_FALSE(call("mkdir", {{"path", p("private")}, {"options", {{"mode", 0700}}}}).has_value());
  // A mode written as text is a mistyped argument.
  EXPECT_FALSE(call("mkdir", {{"path", p("bad")}, {"options", {{"mode", "rwx"}}}}).has_value());
}

TEST_F(FsServiceTest, RenameAndRemoveRecursive) {
  ok("mkdir", {{"path", p("proj/a/b")}, {"options", {{"recursive", true}}}});
  ok("write_text_file", {{"path", p("proj/a/b/c.txt")}, {"contents", "c"}});
  // Moves the folder with everything in it, so the file two levels down must appear under the new
  // name.
  ok("rename", {{"oldPath", p("proj/a")}, {"newPath", p("proj/z")}});
  EXPECT_TRUE(fs::exists(home / "proj/z/b/c.txt"));
  EXPECT_FALSE(fs::exists(home / "proj/a"));

  const auto refused = call("remove", {{"path", p("proj/z")}});
  ASSERT_FALSE(refused.has_value()) << "a folder with content needs recursive";
  // The first "remove" is the command, the second the step that failed; a missing entry would name
  // the step "find".
  EXPECT_TRUE(refused.error().starts_with("remove: remove failed for ")) << refused.error();
  // The refused call must not have emptied part of the tree before it failed.
  EXPECT_TRUE(fs::exists(home / "proj/z/b/c.txt"));

  ok("remove", {{"path", p("proj/z")}, {"options", {{"recursive", true}}}});
  EXPECT_FALSE(fs::exists(home / "proj/z"));
  EXPECT_FALSE(call("remove", {{"path", p("proj/z")}}).has_value()) << "removing nothing is an error";
}

TEST_F(FsServiceTest, FailuresNameTheStepAndTheSystemText) {
  const auto missing = call("read_text_file", {{"path", p("none.txt")}});
  ASSERT_FALSE(missing.has_value());
  // Pins the whole format: command, step, path as it was given, then the system's text.
  EXPECT_EQ(missing.error(), "read_text_file: open failed for " + p("none.txt") + ": No such file or directory");

  ok("mkdir", {{"path", p("once")}});
  const auto again = call("mkdir", {{"path", p("once")}});
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error(), "mkdir: create folder failed for " + p("once") + ": File exists");
  // The same folder that was just refused is accepted with recursive.
  ok("mkdir", {{"path", p("once")}, {"options", {{"recursive", true}}}});
}

TEST_F(FsServiceTest, EveryPathGoesThroughTheScope) {
  // Through this link "escape/secret.txt" looks like a path in home, so a check of the text alone
  // would let it pass.
  fs::create_directory_symlink(outside, home / "escape");
  std::ofstream(outside / "secret.txt") << "secret";
  const std::string in = p("a.txt");
  const std::string out = (outside / "secret.txt").string();
  // The refused paths come in several forms: absolute and outside, through a link, through "..",
  // and relative to nothing. rename appears twice because either of its paths can be the forbidden
  // one.
  const struct {
    const char* command;
    json args;
  } cases[] = {
      {"read_text_file", {{"path", out}}},
      {"read_text_file", {{"path", p("escape/secret.txt")}}},
      {"read_text_file", {{"path", p("../outside/secret.txt")}}},
      {"read_file", {{"path", "secret.txt"}}},
      {"write_text_file", {{"path", "/etc/korvel-test.txt"}, {"contents", "x"}}},
      {"write_file", {{"path", (outside / "new.bin").string()}, {"contents", {1}}}},
      {"exists", {{"path", out}}},
      {"stat", {{"path", out}}},
      {"read_dir", {{"path", outside.string()}}},
      {"mkdir", {{"path", (outside / "made").string()}}},
      {"remove", {{"path", out}}},
      {"remove", {{"path", p("escape/secret.txt")}}},
      {"exists", {{"path", p("escape/secret.txt")}}},
      {"rename", {{"oldPath", out}, {"newPath", in}}},
      {"rename", {{"oldPath", in}, {"newPath", out}}},
  };
  // The file has to exist, or a rename of it could fail for lack of a source and say nothing about
  // the scope.
  std::ofstream(home / "a.txt") << "mine";
  for (const auto& c : cases) {
    const auto result = call(c.command, c.args);
    // Must be an ASSERT: the next line reads the error, which a successful result does not have.
    ASSERT_FALSE(result.has_value()) << c.command << " " << c.args.dump();
    // The text proves that the scope refused the call; a missing file would fail too, but with the
    // system's words.
    EXPECT_NE(result.error().find("forbidden path: "), std::string::npos) << result.error();
  }
  EXPECT_EQ(slurp(outside / "secret.txt"), "secret");
  EXPECT_EQ(slurp(home / "a.txt"), "mine");
  EXPECT_FALSE(fs::exists(outside / "new.bin"));
  EXPECT_FALSE(fs::exists(outside / "made"));
}

// The reported escapes: a link to an outside folder reached directly, after a
// missing folder and after a file, with "." and ".." that fold away as text, and
// folder paths ending in "/" or ".". Nothing outside may be read, written, removed
// or renamed.
TEST_F(FsServiceTest, NoPathThroughALinkLeadsOutOfTheScope) {
  // The outside folder gets real content, so a call that slipped through would find something to
  // read, change or remove.
  fs::create_directory_symlink(outside, home / "escape");
  fs::create_directories(outside / "folder");
  std::ofstream(outside / "secret.txt") << "secret";
  std::ofstream(outside / "folder" / "inner.txt") << "inner";
  std::ofstream(home / "a.txt") << "mine";
  // Folded as text, each route is home/escape. Walked name by name, "missing/.." has no folder to
  // enter and "a.txt/.." starts from a file, so a check that resolves the raw path and stops at
  // the first error would not see the link.
  const std::vector<std::string> routes = {
      p("escape"),
      p("missing/../escape"),
      p("missing/deeper/../../escape"),
      p("a.txt/../escape"),
      p("./escape"),
      p("missing/./../escape"),
  };
  // Collects every combination first: 6 routes with 13 calls each make 78 calls, all expected to
  // be refused.
  std::vector<std::pair<std::string, json>> calls;
  for (const auto& route : routes) {
    const std::string secret = route + "/secret.txt";
    calls.push_back({"read_text_file", {{"path", secret}}});
    calls.push_back({"read_file", {{"path", secret}}});
    calls.push_back({"write_text_file", {{"path", secret}, {"contents", "overwritten"}}});
    calls.push_back({"write_file", {{"path", route + "/new.bin"}, {"contents", json::binary({1, 2})}}});
    calls.push_back({"remove", {{"path", secret}}});
    calls.push_back({"remove", {{"path", route + "/folder"}, {"options", {{"recursive", true}}}}});
    // The slash makes the path mean the folder behind the link and not the link. Without it,
    // removing the link would be allowed, as a later test shows.
    calls.push_back({"remove", {{"path", route + "/"}, {"options", {{"recursive", true}}}}});
    calls.push_back({"remove", {{"path", route + "/."}, {"options", {{"recursive", true}}}}});
    calls.push_back({"rename", {{"oldPath", secret}, {"newPath", p("taken.txt")}}});
    // Here the source is allowed and the destination is not, the reverse of the call before.
    calls.push_back({"rename", {{"oldPath", p("a.txt")}, {"newPath", route + "/planted.txt"}}});
    calls.push_back({"rename", {{"oldPath", route + "/"}, {"newPath", p("moved")}}});
    calls.push_back({"mkdir", {{"path", route + "/made"}, {"options", {{"recursive", true}}}}});
    calls.push_back({"read_dir", {{"path", route + "/folder"}}});
  }
  for (const auto& [command, args] : calls) {
    const auto result = call(command, args);
    ASSERT_FALSE(result.has_value()) << command << " " << args.dump();
    EXPECT_NE(result.error().find("forbidden path: "), std::string::npos) << command << ": " << result.error();
  }
  // The refusals alone do not prove that nothing happened, so the content, the new names outside
  // and the rename targets in home are checked as well.
  EXPECT_EQ(slurp(outside / "secret.txt"), "secret");
  EXPECT_EQ(slurp(outside / "folder" / "inner.txt"), "inner");
  EXPECT_EQ(slurp(home / "a.txt"), "mine");
  EXPECT_FALSE(fs::exists(outside / "new.bin"));
  EXPECT_FALSE(fs::exists(outside / "planted.txt"));
  EXPECT_FALSE(fs::exists(outside / "made"));
  EXPECT_FALSE(fs::exists(home / "taken.txt"));
  EXPECT_FALSE(fs::exists(home / "moved"));
}

// Marks a file as a temporary of ours, as a replacing write does.
void mark_as_ours(const fs::path& file) {
  // ASSERT leaves just this helper, not the test that called it. The folder's file system must
  // support user attributes, or the mark cannot be set.
  ASSERT_EQ(::setxattr(file.c_str(), "user.korvel.temporary", "1", 1, 0), 0) << file;
}

// A crash between writing the temporary file and renaming it leaves the temporary
// file behind: listings do not show it and the next write in its folder removes it.
// What only has such a name is the author's and stays in view.
TEST_F(FsServiceTest, TemporaryFilesOfInterruptedWritesAreRemovedWhenTheirFolderIsNextUsed) {
  // What a save killed at the wrong moment leaves, and what must stay: a write still
  // in progress (it holds its file locked), a name that only looks alike, another
  // folder's, and the author's own file and folder named as a temporary is.
  auto seed = [&](const fs::path& proj) {
    fs::create_directories(proj / "scenes");
    std::ofstream(proj / "project.json") << "{}";
    // These suffixes have ten characters, as do the author's "authorsown" and "foldername" below,
    // so the name cannot tell them apart; "short" has five.
    std::ofstream(proj / ".Main Menu.kvsc.korvel-abcdefghij") << std::string(4096, 'x');
    std::ofstream(proj / ".project.json.korvel-0123456789") << "half";
    std::ofstream(proj / ".live.json.korvel-zzzzzzzzzz") << "being written";
    std::ofstream(proj / ".hidden-but-mine") << "keep";
    std::ofstream(proj / ".notes.korvel-short") << "keep";
    std::ofstream(proj / "scenes" / ".intro.kvsc.korvel-qqqqqqqqqq") << "half";
    std::ofstream(proj / ".draft.txt.korvel-authorsown") << "the author's";
    fs::create_directories(proj / ".assets.korvel-foldername" / "inside");
    // Four files get the mark. The author's draft has a fitting name but no mark, and that
    // difference is what must keep it.
    for (const char* ours : {".Main Menu.kvsc.korvel-abcdefghij", ".project.json.korvel-0123456789",
                             ".live.json.korvel-zzzzzzzzzz", "scenes/.intro.kvsc.korvel-qqqqqqqqqq"})
      mark_as_ours(proj / ours);
  };
  // Both ways of using a folder, listing it and writing another file into it, must clean it up, so
  // each case seeds a folder of its own.
  const struct {
    const char* action;
    const char* command;
    const char* file;  // the written file in the folder, or nothing for a listing
  } cases[] = {
      {"listed", "read_dir", nullptr},
      {"another file written", "write_text_file", "settings.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    const fs::path proj = home / c.action;
    seed(proj);
    // A flock belongs to the open file and not to the process, so this descriptor conflicts with
    // one the service opens itself, just as another running writer would.
    const int live = ::open((proj / ".live.json.korvel-zzzzzzzzzz").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    if (c.file) ok(c.command, {{"path", (proj / c.file).string()}, {"contents", "{}"}});
    else ok(c.command, {{"path", proj.string()}});
    ::close(live);
    // The two marked and unlocked files in the folder must be gone; the checks that follow cover
    // what has to remain.
    EXPECT_FALSE(fs::exists(proj / ".Main Menu.kvsc.korvel-abcdefghij"));
    EXPECT_FALSE(fs::exists(proj / ".project.json.korvel-0123456789"));
    EXPECT_TRUE(fs::exists(proj / ".live.json.korvel-zzzzzzzzzz"));
    EXPECT_TRUE(fs::exists(proj / ".hidden-but-mine"));
    EXPECT_TRUE(fs::exists(proj / ".notes.korvel-short"));
    // This one is marked and unlocked too, but it lies one level down: the cleanup is limited to
    // the folder in use.
    EXPECT_TRUE(fs::exists(proj / "scenes" / ".intro.kvsc.korvel-qqqqqqqqqq"));
    EXPECT_EQ(slurp(proj / ".draft.txt.korvel-authorsown"), "the author's");
    EXPECT_TRUE(fs::exists(proj / ".assets.korvel-foldername" / "inside"));
  }

  // Listings never show ours, removed or not (the one in progress is still there), and
  // always show the author's.
  const auto listing = ok("read_dir", {{"path", p("listed")}});
  std::vector<std::string> names;
  for (const auto& entry : listing) names.push_back(entry["name"]);
  // A dot sorts before letters, so the four dotted names come first. The names of the marked files
  // must not appear.
  EXPECT_EQ(names, (std::vector<std::string>{".assets.korvel-foldername", ".draft.txt.korvel-authorsown",
                                             ".hidden-but-mine", ".notes.korvel-short", "project.json", "scenes"}));
  // Besides cleaning up, the write must still have done its own work.
  EXPECT_EQ(slurp(home / "another file written" / "settings.json"), "{}");
}

// A replaced file carries nothing of the write that made it: the mark of its temporary
// goes before the write answers.
TEST_F(FsServiceTest, AWrittenFileCarriesNoMarkOfItsTemporary) {
  ok("write_text_file", {{"path", p("project.json")}, {"contents", "{}"}});
  // With no buffer and size 0, getxattr answers the length of the value, or a negative number on
  // failure.
  const ssize_t size = ::getxattr(p("project.json").c_str(), "user.korvel.temporary", nullptr, 0);
  // Kept at once, because the expectations below could change errno.
  const int error = errno;
  EXPECT_LT(size, 0);
  // ENODATA says that the file is there and the attribute is not; a missing file would give
  // another error.
  EXPECT_EQ(error, ENODATA);
}

TEST_F(FsServiceTest, ALinkLeadingOutIsRemovedAsALinkAndItsTargetStays) {
  fs::create_directory_symlink(outside, home / "escape");
  std::ofstream(outside / "secret.txt") << "secret";
  // exists looks at the link itself, so a target outside the scope does not matter.
  EXPECT_EQ(ok("exists", {{"path", p("escape")}}), true);
  // Both names are in home and the link moves as an entry, so the rename is allowed.
  ok("rename", {{"oldPath", p("escape")}, {"newPath", p("exit")}});
  EXPECT_FALSE(call("read_dir", {{"path", p("exit")}}).has_value()) << "following it is still refused";
  // Recursive is the harder case here: following the link would empty the outside folder.
  ok("remove", {{"path", p("exit")}, {"options", {{"recursive", true}}}});
  // symlink_status asks about the link, so one left behind would be found whatever it points at.
  EXPECT_FALSE(fs::exists(fs::symlink_status(home / "exit")));
  EXPECT_EQ(slurp(outside / "secret.txt"), "secret");
}

TEST_F(FsServiceTest, ArgumentsAreCheckedBeforeAnythingIsWritten) {
  // Holds known content, so a write that went ahead despite its bad arguments would show at the
  // end.
  std::ofstream(home / "keep.txt") << "old";
  // The expected texts come mostly from the helpers for refusals, so this test pins which argument
  // is named and not the wording. In the list of bytes, 300 is above 255; the last case has a good
  // path and is refused for its command alone.
  const struct {
    const char* command;
    json args;
    std::string refusal;
  } cases[] = {
      {"read_text_file", json::object(), missing_argument("read_text_file", "path")},
      {"write_text_file", {{"path", p("keep.txt")}}, missing_argument("write_text_file", "contents")},
      {"write_text_file",
       {{"path", p("keep.txt")}, {"contents", 5}},
       mistyped_argument("write_text_file", "contents", "a string")},
      {"write_file",
       {{"path", p("keep.txt")}, {"contents", {1, 300}}},
       mistyped_argument("write_file", "contents", "an array of bytes")},
      {"mkdir",
       {{"path", p("d")}, {"options", {{"recursive", "yes"}}}},
       mistyped_argument("mkdir", "recursive", "a boolean")},
      {"rename", {{"oldPath", p("keep.txt")}}, missing_argument("rename", "newPath")},
      {"open", {{"path", p("keep.txt")}}, "plugin:fs|open is not supported by this shell"},
  };
  for (const auto& c : cases) {
    const auto result = call(c.command, c.args);
    ASSERT_FALSE(result.has_value()) << c.command;
    EXPECT_EQ(result.error(), c.refusal);
  }
  EXPECT_EQ(slurp(home / "keep.txt"), "old");
  // The mkdir with a mistyped option must be refused before the folder is made.
  EXPECT_FALSE(fs::exists(home / "d"));
}

// Lowers the process's file-size limit so a write fails part-way, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // This comes before the limit is lowered, since the default action of SIGXFSZ ends the
    // process.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write answers EFBIG instead
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit lowered = previous_;
    // Lowers the soft limit and leaves the hard one, so the destructor can raise it again without
    // special rights.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Undoes the steps in reverse: the limit goes back first, so no write can meet the low limit
  // once the signal is no longer ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  // Both fields hold process-wide settings from before the constructor, which affect every write
  // of the process until they are restored.
  rlimit previous_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST_F(FsServiceTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  ok("write_text_file", {{"path", p("project.json")}, {"contents", "{\"old\": true}"}});
  // Sets 0640, which the last check expects to find on the file that replaces this one.
  fs::permissions(home / "project.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CommandResult result;
  {
    // The limit of 4096 bytes is far below the 100000 to be written, so the write fails after a
    // part is on disk. The inner block ends the limit before the checks run, and `result` is
    // declared outside it to survive.
    FileSizeLimit limit(4096);
    result = call("write_text_file", {{"path", p("project.json")}, {"contents", std::string(100000, 'x')}});
  }
  ASSERT_FALSE(result.has_value());
  // The step "write" shows that the failure came while the content was written, not at opening or
  // renaming.
  EXPECT_TRUE(result.error().starts_with("write_text_file: write failed for " + p("project.json") + ": "))
      << result.error();
  EXPECT_EQ(slurp(home / "project.json"), "{\"old\": true}");
  std::vector<std::string> names;
  // Iterates the folder directly because read_dir leaves temporary files out and would hide a
  // leftover.
  for (const auto& entry : fs::directory_iterator(home)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"project.json"});

  // With the limit restored the same file can be replaced, so the failed attempt left nothing in
  // the way.
  ok("write_text_file", {{"path", p("project.json")}, {"contents", "{\"new\": true}"}});
  EXPECT_EQ(slurp(home / "project.json"), "{\"new\": true}");
  EXPECT_EQ(fs::status(home / "project.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "a replaced file keeps its permissions";
}

}  // namespace
}  // namespace korvel::shell
