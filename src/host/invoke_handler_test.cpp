/*
 * Drives invoke_handler as the bridge would and checks what it answers, on which thread's time,
 * and what it leaves behind. The fixture's call() hands over one command with a recording
 * responder. Stop, fill, set_theme and argument refusals must have answered by the time it
 * returns, while a successful start answers later from a worker and has to be waited for. Many
 * tests first start a real server and fetch from it afterwards, which shows that a refused or
 * unknown command did not disturb it. The last test checks the folder rule directly, without the
 * handler.
 */
#include "host/invoke_handler.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/preview_commands.hpp"
#include "host/preview_folder.hpp"
#include "preview/loopback_test_client.hpp"
#include "preview/test_game_folder.hpp"
#include "shell/refusals.hpp"

namespace korvel::host {
namespace {

namespace http = boost::beast::http;
using nlohmann::json;
using preview::testing::fetch;

// `resolved` is needed because a null value alone does not tell a command that answered null from
// one that was rejected.
struct Answer {
  bool resolved = false;
  json value;
  std::string rejection;
};

// Records the one answer a command gives, from whichever thread gives it.
class RecordingResponder : public shell::Responder {
 public:
  void resolve(json value) override { settle({true, std::move(value), {}}); }
  void reject(std::string message) override { settle({false, nullptr, std::move(message)}); }

  // Does not wait. A value found here right after call() shows that the handler answered inline.
  std::optional<Answer> answer() {
    std::lock_guard lock(mutex_);
    return answer_;
  }
  // Returns as soon as an answer is there, and an empty optional if the limit passes first, so
  // callers check it before they look inside.
  std::optional<Answer> wait(std::chrono::seconds limit = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return answer_.has_value(); });
    return answer_;
  }
  int answers() {
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  // The one place that writes the answer. A second answer would replace the first, but the count
  // would still show it.
  void settle(Answer answer) {
    std::lock_guard lock(mutex_);
    ++count_;
    answer_ = std::move(answer);
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Answer> answer_;
  int count_ = 0;
};

// The last two flags are top_frame and embedded_page. The handler decides by them and the window
// label and does not look at the origin.
shell::CallContext editor_page() { return {"main", "korvel://localhost", true, true}; }

class InvokeHandler : public ::testing::Test {
 protected:
  InvokeHandler() { folder.write("index.html", "<title>Game</title>"); }

  // `handled` is kept apart from the answer because a false return must come with no answer at
  // all. The responder is shared, since a start's worker still holds it after the handler has
  // returned.
  struct Call {
    bool handled;
    std::shared_ptr<RecordingResponder> responder;
  };
  // folder.game() is passed as the preview folder, so it is the one folder that start and fill
  // accept here.
  Call call(std::string command, json args = json::object(), shell::CallContext context = editor_page()) {
    auto responder = std::make_shared<RecordingResponder>();
    const shell::Invoke invoke{std::move(command), std::move(args), std::move(context)};
    const bool handled = invoke_handler(invoke, responder, state, runtime, folder.game(), theme);
    return {handled, responder};
  }

  // Keys in `extra` are added to gameDir or replace it. The checks are EXPECT because an ASSERT
  // cannot be used in a function that returns a value; a failed start gives 0, which no running
  // server has as its port.
  std::uint16_t start_through_handler(json extra = json::object()) {
    json args = {{"gameDir", folder.game().string()}};
    args.update(extra);
    auto started = call("start_game_preview", args);
    EXPECT_TRUE(started.handled);
    const auto answer = started.responder->wait();
    EXPECT_TRUE(answer && answer->resolved && answer->value.is_number_unsigned());
    return answer && answer->value.is_number_unsigned() ? answer->value.get<std::uint16_t>() : 0;
  }

  // Locked because a start changes the state from a worker thread.
  bool has_server() {
    std::lock_guard lock(state.mutex);
    return state.server_task.has_value();
  }

  // The order of these members matters. theme_file is built from `folder`, and `runtime` is
  // destroyed before `state`, which the tasks posted to it refer to.
  preview::testing::TestGameFolder folder;
  PreviewState state;
  shell::AsyncRuntime runtime{2};
  // Nothing in this fixture creates config/korvel, so a theme read back from here also shows that
  // the keeper made the folders.
  std::filesystem::path theme_file = folder.outside() / "config" / "korvel" / "theme";
  ThemeKeeper theme{theme_file};
};

TEST_F(InvokeHandler, OnlyTheExactNamesAreHandled) {
  const auto port = start_through_handler();
  // Each name is off by case, a space, one character or more, which rules out prefix matching,
  // trimming and case folding.
  for (const char* name : {"Stop_game_preview", "stop_game_previeW", "STOP_GAME_PREVIEW", "stop_game_previews",
                           "stop_game_preview ", " stop_game_preview", "stop_game_previe", "Start_game_preview",
                           "start_game_preview_", "start_game_previe", "start-game-preview", "", "stop", "Set_theme", "set_themes", "set_them",
                           "plugin:fs|exists"}) {
    // The gameDir is a valid one, so only the name can be the reason the command is not taken.
    auto result = call(name, {{"gameDir", folder.game().string()}});
    EXPECT_FALSE(result.handled) << name;
    EXPECT_EQ(result.responder->answers(), 0) << name;
  }
  // None of them touched the running server.
  EXPECT_TRUE(has_server());
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::ok);
}

TEST_F(InvokeHandler, StopAnswersNullAtOnceWhateverItsArguments) {
  const auto port = start_through_handler();
  // The first round stops the running server and the other two find none, so this also covers a
  // stop with nothing to stop.
  for (const json& args : {json::object(), json{{"gameDir", 3}}, json{{"anything", "else"}}}) {
    auto result = call("stop_game_preview", args);
    EXPECT_TRUE(result.handled);
    // Answered inline, before the handler returned.
    const auto answer = result.responder->answer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->resolved);
    EXPECT_EQ(answer->value, nullptr);
  }
  EXPECT_FALSE(has_server());
  // An empty state is not enough: the port itself has to stop taking connections.
  EXPECT_TRUE(preview::testing::becomes_refused(port));
}

TEST_F(InvokeHandler, StartAnswersThePortAsANumber) {
  const auto port = start_through_handler();
  ASSERT_NE(port, 0);
  EXPECT_EQ(fetch(port, "GET", "/").body(), "<title>Game</title>");
}

TEST_F(InvokeHandler, ArgumentRefusalsComeBeforeTheBodyRuns) {
  const auto port = start_through_handler();
  struct ArgCase {
    json args;
    std::string refusal;
  };
  // A key in the wrong case and a null value both count as missing. A value of another type, even
  // a list holding one string, counts as mistyped.
  const ArgCase cases[] = {
      {json::object(), shell::missing_argument("start_game_preview", "gameDir")},
      {json{{"gamedir", "/tmp"}}, shell::missing_argument("start_game_preview", "gameDir")},
      {json{{"gameDir", nullptr}}, shell::missing_argument("start_game_preview", "gameDir")},
      {json{{"gameDir", 42}}, shell::mistyped_argument("start_game_preview", "gameDir", "a string")},
      {json{{"gameDir", json::array({"/tmp"})}}, shell::mistyped_argument("start_game_preview", "gameDir", "a string")},
  };
  for (const auto& c : cases) {
    auto result = call("start_game_preview", c.args);
    EXPECT_TRUE(result.handled) << c.args;
    // Read without waiting, because the arguments are checked before anything is posted to a
    // worker.
    const auto answer = result.responder->answer();
    ASSERT_TRUE(answer.has_value()) << c.args;
    EXPECT_FALSE(answer->resolved) << c.args;
    EXPECT_EQ(answer->rejection, c.refusal);
  }
  // The server that ran before is still the one running.
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::ok);
}

TEST_F(InvokeHandler, OwnCommandsAreRefusedOutsideTheEditorPageInMain) {
  const auto port = start_through_handler();
  struct ContextCase {
    const char* name;
    shell::CallContext context;
  };
  // The last three cases each break a single condition, in turn the window label, the embedded
  // page and the top frame. The preview window breaks the first two together.
  const ContextCase cases[] = {
      {"preview window", {"game-preview", "http://127.0.0.1:1", true, false}},
      {"another window on the editor page", {"settings", "korvel://localhost", true, true}},
      {"main after navigating away", {"main", "https://example.com", true, false}},
      {"a subframe of main", {"main", "korvel://localhost", false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* command : {"start_game_preview", "stop_game_preview", "fill_game_preview", "set_theme"}) {
      // "light" would be a valid theme, so only the context can refuse set_theme. "/" would be
      // refused for start and fill as well, but with another text, so the expected text shows that
      // the context is checked first.
      auto result = call(command, {{"gameDir", "/"}, {"theme", "light"}}, c.context);
      EXPECT_TRUE(result.handled);
      const auto answer = result.responder->answer();
      ASSERT_TRUE(answer.has_value());
      EXPECT_FALSE(answer->resolved);
      EXPECT_EQ(answer->rejection, shell::command_not_allowed(command));
    }
  }
  EXPECT_TRUE(has_server());
  EXPECT_EQ(fetch(port, "GET", "/").body(), "<title>Game</title>");
  // Dark is what the keeper holds when no file exists, so a "light" that slipped through would
  // show both here and in the file.
  EXPECT_EQ(theme.theme(), Theme::dark);
  EXPECT_FALSE(std::filesystem::exists(theme_file));
}

TEST_F(InvokeHandler, SetThemeTakesOnlyTheTwoNames) {
  std::vector<shell::Look> seen;
  // The callback writes to a local of this test, so no theme may be set once the body has ended.
  theme.appearance()->watch([&](const shell::Look& look) { seen.push_back(look); });
  struct RefusedCase {
    json args;
    std::string refusal;
  };
  const std::string not_a_theme = shell::mistyped_argument("set_theme", "theme", "\"dark\" or \"light\"");
  // Names are compared whole: another case, a trailing space or a newline is enough for a refusal.
  const RefusedCase refused[] = {
      {json::object(), shell::missing_argument("set_theme", "theme")},
      {json{{"theme", nullptr}}, shell::missing_argument("set_theme", "theme")},
      {json{{"theme", true}}, shell::mistyped_argument("set_theme", "theme", "a string")},
      {json{{"theme", ""}}, not_a_theme},
      {json{{"theme", "Light"}}, not_a_theme},
      {json{{"theme", "light "}}, not_a_theme},
      {json{{"theme", "light\n"}}, not_a_theme},
      {json{{"theme", "blue"}}, not_a_theme},
  };
  for (const auto& c : refused) {
    auto result = call("set_theme", c.args);
    EXPECT_TRUE(result.handled) << c.args;
    const auto answer = result.responder->answer();
    ASSERT_TRUE(answer.has_value()) << c.args;
    EXPECT_FALSE(answer->resolved) << c.args;
    EXPECT_EQ(answer->rejection, c.refusal) << c.args;
  }
  // Still empty also means that watch() does not report the current look when it is registered.
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(std::filesystem::exists(theme_file));

  auto light = call("set_theme", {{"theme", "light"}});
  ASSERT_TRUE(light.responder->answer() && light.responder->answer()->resolved);
  // Exactly one look for one change, and the same theme is then read back from the file.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], theme_look(Theme::light));
  EXPECT_EQ(read_remembered_theme(theme_file), Theme::light);

  auto dark = call("set_theme", {{"theme", "dark"}});
  ASSERT_TRUE(dark.responder->answer() && dark.responder->answer()->resolved);
  EXPECT_EQ(seen.back(), theme_look(Theme::dark));
  EXPECT_EQ(read_remembered_theme(theme_file), Theme::dark);
}

// The page names the folder to serve; only the private preview folder is taken, and
// a refusal leaves the running server as it is.
TEST_F(InvokeHandler, StartServesThePreviewFolderAlone) {
  const auto port = start_through_handler();
  ASSERT_NE(port, 0);
  // HOME may be unset, and a std::string must not be built from a null pointer.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
  // The alias leads to the very folder that is served, yet it is refused: the path has to be the
  // preview folder's own, not merely end up there.
  std::filesystem::create_directory_symlink(folder.game(), folder.outside() / "alias");
  for (const std::string& other : {home, std::string("/"), (folder.outside()).string(), (folder.game() / "sub").string(),
                                   (folder.outside() / "alias").string(), std::string("game"), std::string()}) {
    auto refused = call("start_game_preview", {{"gameDir", other}});
    ASSERT_TRUE(refused.handled);
    const auto answer = refused.responder->wait();
    ASSERT_TRUE(answer.has_value()) << other;
    EXPECT_FALSE(answer->resolved) << other;
    // Only the start of the text is compared, which leaves the rest of the message free to change.
    EXPECT_TRUE(answer->rejection.starts_with("start_game_preview: only the preview folder")) << answer->rejection;
  }
  EXPECT_EQ(fetch(port, "GET", "/").result(), http::status::ok) << "the running server keeps serving";
}

TEST_F(InvokeHandler, FillWritesIntoThePreviewFolderAlone) {
  // The size matches the two bytes of `contents`, which are handed over as binary json and so take
  // the branch of the fill that uses them in place.
  const json files = json::array({json{{"path", "assets/a.js"}, {"size", 2}}});
  const json bytes = json::binary({'o', 'k'});
  auto filled = call("fill_game_preview", {{"gameDir", folder.game().string()}, {"files", files}, {"contents", bytes}});
  ASSERT_TRUE(filled.handled);
  const auto answer = filled.responder->answer();
  ASSERT_TRUE(answer && answer->resolved) << (answer ? answer->rejection : "no answer");
  std::ifstream in(folder.game() / "assets/a.js");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ok");

  // The same files and bytes as before, so the folder is the only difference between the two
  // calls.
  auto refused = call("fill_game_preview", {{"gameDir", folder.outside().string()}, {"files", files}, {"contents", bytes}});
  ASSERT_TRUE(refused.handled);
  ASSERT_TRUE(refused.responder->answer().has_value());
  EXPECT_TRUE(refused.responder->answer()->rejection.starts_with("fill_game_preview: only the preview folder"));
  EXPECT_FALSE(std::filesystem::exists(folder.outside() / "assets"));
}

// A start awaiting its fill answers its held requests once a fill naming its port has
// ended: with the files when it wrote them, 503 when it was refused.
TEST_F(InvokeHandler, AFillNamingTheServersPortReleasesItsHeldRequests) {
  const json files = json::array({json{{"path", "a.js"}, {"size", 2}}});
  const json bytes = json::binary({'o', 'k'});
  // The refused fill comes first. The second start then runs while the first server is still in
  // the state, so it also has to take over from it.
  const struct {
    std::string game_dir;
    http::status status;
  } cases[] = {{folder.outside().string(), http::status::service_unavailable},
               {folder.game().string(), http::status::ok}};
  for (const auto& c : cases) {
    const auto port = start_through_handler({{"awaitFill", true}});
    ASSERT_NE(port, 0);
    auto held = preview::testing::fetch_in_background(port);
    // Checked before the fill is sent; otherwise the status below would not show that the fill
    // released the request.
    EXPECT_TRUE(preview::testing::still_held(held)) << c.game_dir;
    call("fill_game_preview", {{"gameDir", c.game_dir}, {"port", port}, {"files", files}, {"contents", bytes}});
    EXPECT_EQ(held.get(), c.status) << c.game_dir;
  }
  // 70000 is above 65535, the highest port. The port is checked before any file is written.
  auto mistyped = call("fill_game_preview", {{"gameDir", folder.game().string()}, {"port", 70000}, {"files", files},
                                             {"contents", bytes}});
  ASSERT_TRUE(mistyped.responder->answer().has_value());
  EXPECT_EQ(mistyped.responder->answer()->rejection,
            shell::mistyped_argument("fill_game_preview", "port", "a port number"));
}

TEST(PreviewFolder, ALinkOrAForeignFolderUnderTheNameIsRefused) {
  preview::testing::TestGameFolder base;
  const auto temp = base.outside();
  const auto expected = private_preview_folder(temp);
  EXPECT_EQ(expected, temp / "korvel-preview");
  // A folder that does not exist yet is accepted, since the path itself is right.
  EXPECT_EQ(check_preview_folder(expected.string(), expected).value(), expected.string()) << "not made yet";
  // Now the right name is a link, and it is refused even though it leads to a real folder.
  std::filesystem::create_directory_symlink(base.game(), expected);
  EXPECT_FALSE(check_preview_folder(expected.string(), expected).has_value());
  // Removes the link itself and leaves the folder it points to.
  std::filesystem::remove(expected);
  std::filesystem::create_directory(expected);
  // A trailing slash is accepted, and the path comes back without it.
  EXPECT_EQ(check_preview_folder(expected.string() + "/", expected).value(), expected.string());
  // Giving a folder to another user takes root, so the ownership check is only exercised there.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(expected.c_str(), 12345, 12345), 0);
    EXPECT_EQ(check_preview_folder(expected.string(), expected).error(),
              "start_game_preview: " + expected.string() + " is not a folder of this user's own");
  }
}

}  // namespace
}  // namespace korvel::host
