/*
 * Checks the path commands through their service table, as a page would call them, without
 * creating files. One test gives the service made-up folders and asks for them by name; the other
 * runs a table of commands, arguments and expected answers with no folders set. Refusals are
 * compared as whole strings, so a changed message fails here too.
 */
#include "shell/services/path_service.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/testing/service_call.hpp"

namespace korvel::shell {
namespace {

using nlohmann::json;

using testing::call;

TEST(PathService, ResolvesTheUserFoldersByName) {
  PathVariables folders{.home = "/home/ann",
                        .desktop = "/home/ann/Desktop",
                        .document = "/home/ann/Documents",
                        .download = "/home/ann/Downloads",
                        .temp = "/tmp"};
  const auto service = make_path_service(folders);
  const std::pair<const char*, const char*> cases[] = {{"temp", "/tmp"},
                                                       {"home", "/home/ann"},
                                                       {"desktop", "/home/ann/Desktop"},
                                                       {"document", "/home/ann/Documents"},
                                                       {"download", "/home/ann/Downloads"}};
  for (const auto& [name, folder] : cases) {
    EXPECT_EQ(call(service, "resolve_directory", {{"directory", name}}).value(), folder) << name;
  }
  // Names match by exact case, so "Temp" isn't "temp".
  EXPECT_EQ(call(service, "resolve_directory", {{"directory", "Temp"}}).error(),
            "resolve_directory: unknown directory Temp");
  EXPECT_EQ(call(service, "resolve_directory", {{"directory", 2}}).error(),
            mistyped_argument("resolve_directory", "directory", "a string"));
  // No folders were given, so the name is known but its path is empty, which has a refusal text of
  // its own.
  EXPECT_EQ(call(make_path_service({}), "resolve_directory", {{"directory", "home"}}).error(),
            "resolve_directory: the home folder could not be found");
}

TEST(PathService, LexicalHelpersAnswerLikeThePagesPathModule) {
  const auto service = make_path_service({});
  // The less obvious rows: "/a" after "/tmp/" in join doesn't start over, while "/z" in resolve
  // does; "../a/.." keeps its climb; and "c." has the extension ".".
  const struct {
    const char* command;
    json args;
    json expected;
  } cases[] = {
      {"join", {{"paths", {"/tmp", "korvel-preview", "index.html"}}}, "/tmp/korvel-preview/index.html"},
      {"join", {{"paths", {"/tmp/", "/a", "../b"}}}, "/tmp/b"},
      {"join", {{"paths", {"a", "", "."}}}, "a"},
      {"join", {{"paths", json::array()}}, "."},
      {"resolve", {{"paths", {"/x", "y", "/z", "w"}}}, "/z/w"},
      {"normalize", {{"path", "/a//b/./c/../d/"}}, "/a/b/d"},
      {"normalize", {{"path", "/../a"}}, "/a"},
      {"normalize", {{"path", "../a/.."}}, ".."},
      {"normalize", {{"path", ""}}, "."},
      {"dirname", {{"path", "/a/b/c.txt"}}, "/a/b"},
      {"dirname", {{"path", "/a"}}, "/"},
      {"dirname", {{"path", "/"}}, "/"},
      {"dirname", {{"path", "a"}}, "."},
      {"dirname", {{"path", "/a/b/"}}, "/a"},
      {"basename", {{"path", "/a/b/c.txt"}}, "c.txt"},
      {"basename", {{"path", "/a/b/c.txt"}, {"ext", ".txt"}}, "c"},
      {"basename", {{"path", "/a/b/"}}, "b"},
      {"extname", {{"path", "/a/b/c.tar.gz"}}, ".gz"},
      {"extname", {{"path", "/a/.profile"}}, ""},
      {"extname", {{"path", "/a.b/c"}}, ""},
      {"extname", {{"path", "c."}}, "."},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a/b"}}, false},
  };
  for (const auto& c : cases) {
    const auto result = call(service, c.command, c.args);
    // ASSERT rather than EXPECT, because reading *result of a refused call would be undefined; the
    // message names the row that failed.
    ASSERT_TRUE(result.has_value()) << c.command << " " << c.args.dump() << ": " << result.error();
    EXPECT_EQ(*result, c.expected) << c.command << " " << c.args.dump();
  }
  // Kept out of the table because the answer depends on the folder the test runs in.
  const auto resolved = call(service, "resolve", {{"paths", {"a"}}});
  ASSERT_TRUE(resolved.has_value());
  EXPECT_EQ(*resolved, (std::filesystem::current_path() / "a").string());
  // A lone string isn't taken as a list of one.
  EXPECT_EQ(call(service, "join", {{"paths", "/a"}}).error(),
            mistyped_argument("join", "paths", "an array of strings"));
}

}  // namespace
}  // namespace korvel::shell
