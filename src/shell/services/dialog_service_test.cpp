/*
 * Drives the dialog service through its command interface with scripted answers in place of real
 * dialogs. A test queues an answer on the provider, sends a command as JSON, then looks at three
 * things: the JSON result, the request the provider recorded, and what the shared scope now lets
 * through. The service and the test hold the same provider and scope objects, which is how a grant
 * made inside a command becomes visible to the checks. Answers must be queued before the call that
 * uses them.
 */
#include "shell/services/dialog_service.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/testing/fixed_environment.hpp"
#include "shell/testing/scripted_dialog_provider.hpp"
#include "shell/testing/service_call.hpp"
#include "shell/testing/temp_folder.hpp"

namespace korvel::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DialogServiceTest : public ::testing::Test {
 protected:
  // Declared before `outside`, whose initialiser reads it; members are initialised in declaration
  // order.
  testing::TempFolder root;
  fs::path outside = root / "outside";
  std::shared_ptr<testing::ScriptedDialogProvider> dialogs = std::make_shared<testing::ScriptedDialogProvider>();
  std::shared_ptr<FsScope> scope;
  Service service;

  // GoogleTest builds a new fixture for each test, so grants, queued answers and recorded calls
  // never carry over from one test to the next.
  void SetUp() override {
    fs::create_directories(root / "home");
    fs::create_directories(outside);
    scope = FsScope::from_global_scope(manifest::build_global_scope(), folders());
    service = make_dialog_service(dialogs, scope, folders());
  }
  // Home and the temporary folder both resolve to `root / "home"`, which leaves `outside`, its
  // sibling, beneath neither. A path there that passes the scope check therefore owes it to a
  // pick.
  PathVariables folders() const {
    return resolve_path_variables(
        testing::fixed_environment({{"HOME", (root / "home").string()}, {"TMPDIR", (root / "home").string()}}));
  }
  // Uses whatever `service` holds at that moment, so a test may replace the service between calls.
  CommandResult call(const std::string& command, const json& args) {
    return testing::call(service, command, args);
  }
};

TEST_F(DialogServiceTest, APickedFolderBecomesReachableWithEverythingBelow) {
  const auto project = outside / "My Game";
  dialogs->answer_open({project});
  const auto result =
      call("open", {{"options", {{"directory", true}, {"title", "Open project"}, {"defaultPath", "/home"}, {"acceptLabel", "Open Project"}}}});
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(*result, project.string());
  EXPECT_TRUE(scope->check((project / "project.json").string()).has_value());
  // A sibling of the picked folder stays refused: the grant reaches down from the pick, not up to
  // its parent.
  EXPECT_FALSE(scope->check((outside / "other").string()).has_value());

  const auto calls = dialogs->open_calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].directory);
  EXPECT_FALSE(calls[0].multiple);
  EXPECT_EQ(calls[0].title, "Open project");
  EXPECT_EQ(calls[0].default_path, "/home");
  EXPECT_EQ(calls[0].accept_label, "Open Project");
}

TEST_F(DialogServiceTest, OpenAnswersNullOnCancelAndAnArrayWithMultiple) {
  // Nothing is queued yet, and the scripted provider then acts as if the user had cancelled.
  EXPECT_EQ(call("open", json::object()).value(), nullptr);
  dialogs->answer_open({outside / "a.png", outside / "b.png"});
  const auto result = call(
      "open", {{"options", {{"multiple", true}, {"filters", {{{"name", "Images"}, {"extensions", {"png", "jpg"}}}}}}}});
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(result.value(), (json{(outside / "a.png").string(), (outside / "b.png").string()}));
  EXPECT_TRUE(scope->check((outside / "a.png").string()).has_value());
  EXPECT_FALSE(scope->check((outside / "a.png/x").string()).has_value()) << "a picked file grants nothing below it";
  const auto calls = dialogs->open_calls();
  // The cancelled open was recorded as well, so the request with filters is the last one, not the
  // first.
  ASSERT_EQ(calls.back().filters.size(), 1u);
  EXPECT_EQ(calls.back().filters[0].name, "Images");
  EXPECT_EQ(calls.back().filters[0].extensions, (std::vector<std::string>{"png", "jpg"}));
}

// The build's "Download ZIP" and the project downloads name a file, not a folder.
TEST_F(DialogServiceTest, ASaveWithoutAFolderStartsInDownloadsElseHome) {
  const fs::path home = root / "home";
  const struct {
    const char* name;
    bool downloads;  // whether ~/Downloads exists
    json options;
    // Dereferenced without a test below, so each case has to give a path.
    std::optional<fs::path> start;
  } cases[] = {
      {"a bare name", true, {{"defaultPath", "My Game.zip"}}, home / "Downloads" / "My Game.zip"},
      {"no Downloads folder", false, {{"defaultPath", "My Game.zip"}}, home / "My Game.zip"},
      {"no path", true, json::object(), home / "Downloads"},
      {"an empty path", false, {{"defaultPath", ""}}, home},
      {"a folder of its own", true, {{"defaultPath", (outside / "x.zip").string()}}, outside / "x.zip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left the folder behind: the first creates it, and the second needs
    // it gone.
    fs::remove_all(home / "Downloads");
    if (c.downloads) fs::create_directories(home / "Downloads");
    // Rebuilt after the folder changes, so `folders()` is resolved against the home this case
    // describes.
    service = make_dialog_service(dialogs, scope, folders());
    // A cancelled save is enough here, since only the requested starting path matters; it still
    // counts as a success, with null as its value.
    dialogs->answer_save(std::nullopt);
    ASSERT_TRUE(call("save", {{"options", c.options}}).has_value());
    ASSERT_FALSE(dialogs->save_calls().empty());
    EXPECT_EQ(dialogs->save_calls().back().default_path, c.start->string());
  }
}

TEST_F(DialogServiceTest, SaveAddsTheChosenFileAndMessageAnswersTheChoice) {
  dialogs->answer_save(outside / "export.zip");
  // The suggested name is only a starting point: the result is the full path the user settled on.
  EXPECT_EQ(call("save", {{"options", {{"defaultPath", "export.zip"}}}}).value(), (outside / "export.zip").string());
  EXPECT_TRUE(scope->check((outside / "export.zip").string()).has_value());
  // The queued answer served the first save alone, so this one is cancelled.
  EXPECT_EQ(call("save", json::object()).value(), nullptr);

  dialogs->answer_message(true);
  EXPECT_EQ(call("message", {{"message", "Saved"}, {"kind", "warning"}}).value(), true);
  EXPECT_EQ(dialogs->message_calls().back().kind, MessageKind::warning);
  EXPECT_EQ(call("message", {{"message", "Saved"}}).value(), false);
}

TEST_F(DialogServiceTest, MistypedOptionsAreRefusedBeforeAnyDialogOpens) {
  const struct {
    const char* command;
    json args;
    std::string refusal;
  } cases[] = {
      {"open", {{"options", {{"directory", "yes"}}}}, mistyped_argument("open", "directory", "a boolean")},
      {"open", {{"options", {{"filters", "png"}}}}, mistyped_argument("open", "filters", "an array of filters")},
      {"open", {{"options", 1}}, mistyped_argument("open", "options", "an object")},
      {"open", {{"options", {{"acceptLabel", false}}}}, mistyped_argument("open", "acceptLabel", "a string")},
      {"save", {{"options", {{"title", 3}}}}, mistyped_argument("save", "title", "a string")},
      {"message", json::object(), missing_argument("message", "message")},
      {"message",
       {{"message", "x"}, {"kind", "fatal"}},
       mistyped_argument("message", "kind", "\"info\", \"warning\" or \"error\"")},
  };
  for (const auto& c : cases) EXPECT_EQ(call(c.command, c.args).error(), c.refusal) << c.args.dump();
  // The provider's logs start empty in this test, so finding them still empty shows that none of
  // the refused calls reached it.
  EXPECT_TRUE(dialogs->open_calls().empty());
  EXPECT_TRUE(dialogs->save_calls().empty());
  EXPECT_TRUE(dialogs->message_calls().empty());
}

}  // namespace
}  // namespace korvel::shell
