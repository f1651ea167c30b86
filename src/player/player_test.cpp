// The player's start-up without a display: a platform double stands in for the
// window and answers page commands through the same router the bridge uses.
#include "player/player.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "preview/loopback_test_client.hpp"
#include "shell/command_router.hpp"
#include "shell/permissions.hpp"
#include "shell/refusals.hpp"
#include "shell/services/window_service.hpp"
#include "shell/testing/fake_window_manager.hpp"
#include "shell/testing/recording_opener.hpp"
#include "shell/testing/temp_folder.hpp"

namespace korvel::player {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A text that is no JSON object costs one problem for the whole file. Inside an object the title
// and the two sides fall back one by one, each with its own reason, so an empty title, a width
// given as a string and a height of 0 make 3.
TEST(ShellConfig, MalformedOrMissingValuesFallBackToTheirDefaultsWithAReason) {
  struct Case {
    std::string text;
    ShellConfig expected;
    std::size_t problems;
  };
  const ShellConfig defaults;
  // Sides are rounded, so 640.4 passes as 640. In the last row -5 and 1e9 are numbers out of
  // range, which makes 2 problems, while the good title "T" is kept.
  const std::vector<Case> cases = {
      {R"({"title": "My Game", "width": 1280, "height": 720})", {"My Game", 1280, 720}, 0},
      {R"({"title": "My Game", "width": 640.4, "height": 360})", {"My Game", 640, 360}, 0},
      {"not json", defaults, 1},
      {"[1, 2]", defaults, 1},
      {R"({"width": 800, "height": 600})", {defaults.title, 800, 600}, 1},
      {R"({"title": "", "width": "800", "height": 0})", defaults, 3},
      {R"({"title": "T", "width": -5, "height": 1e9})", {"T", defaults.width, defaults.height}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = parse_shell_config(c.text);
    EXPECT_EQ(read.config.title, c.expected.title);
    EXPECT_EQ(read.config.width, c.expected.width);
    EXPECT_EQ(read.config.height, c.expected.height);
    EXPECT_EQ(read.problems.size(), c.problems);
  }
  // A file that cannot be opened is answered before any parsing, with the defaults and a single
  // problem.
  const auto absent = read_shell_config("/nonexistent/shell.config.json");
  EXPECT_EQ(absent.config.title, defaults.title);
  ASSERT_EQ(absent.problems.size(), 1u);
}

// Stands in for the GTK platform: keeps the application and, while "running", lets
// the test act as the window.
class RecordingPlatform : public shell::Platform {
 public:
  // Called from inside run, so run_player has not returned yet and the test can still fetch from
  // the game's server. Left empty, run ends at once, like a window closed straight away.
  std::function<void(const shell::Application&)> while_running;
  std::expected<void, std::string> run(shell::Application app) override {
    if (while_running) while_running(app);
    return {};
  }
};

struct Started {
  // Starts at -1 so that a 0 can only have come from run_player.
  int exit_code = -1;
  std::vector<std::string> alerts;
  std::string log;
  // Set when run_player asks for its platform; still false means the start-up ended before there
  // could be a window.
  bool platform_made = false;
};

// Runs the whole player once, with doubles for the alert, the opener and the platform, and gathers
// what it left behind. The lambdas hold started and while_running by reference, so they must not
// be called after this function returns.
Started start(const fs::path& folder, std::function<void(const shell::Application&)> while_running = {},
              host::ListenerSteps listener = host::system_listener_steps()) {
  Started started;
  std::ostringstream log;
  PlayerDeps deps;
  deps.folder = folder;
  // Returns at once, as if the user had already answered the message.
  deps.alert = [&](const std::string& message) { started.alerts.push_back(message); };
  deps.opener = std::make_shared<shell::testing::RecordingOpener>();
  deps.make_platform = [&]() -> std::unique_ptr<shell::Platform> {
    started.platform_made = true;
    auto platform = std::make_unique<RecordingPlatform>();
    // Copied rather than moved, so that a second call of the factory would hand out the same
    // callback.
    platform->while_running = while_running;
    return platform;
  };
  deps.listener = std::move(listener);
  deps.log = &log;
  started.exit_code = run_player(std::move(deps));
  started.log = log.str();
  return started;
}

// Makes the parent folders first, because an ofstream creates a file but no folder. The stream is
// a temporary, so the text is flushed and the file closed when the statement ends, before the
// player reads it.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(PlayerStart, WithoutGameIndexShowsTheAlertAndEndsBeforeAnyWindow) {
  shell::testing::TempFolder folder;
  fs::create_directories(folder / "game");  // a game folder, but no index.html in it
  write(folder / "shell.config.json", R"({"title": "T", "width": 10, "height": 10})");
  // The second place is never created: a folder that does not exist must end the same way as one
  // whose game folder lacks index.html.
  for (const fs::path& place : {folder.path(), folder / "elsewhere"}) {
    const auto started = start(place);
    EXPECT_NE(started.exit_code, 0);
    // Comparing the whole list also shows that the alert came exactly once.
    EXPECT_EQ(started.alerts, std::vector<std::string>{std::string(kMissingGame)});
    EXPECT_FALSE(started.platform_made);
  }
}

TEST(PlayerStart, ServesTheGameAndOpensOneWindowOfTheConfiguredTitleAndSize) {
  shell::testing::TempFolder folder;
  write(folder / "game" / "index.html", "<title>first scene</title>");
  write(folder / "shell.config.json", R"({"title": "Fixture Game", "width": 1280, "height": 720})");
  std::optional<manifest::WindowDefinition> window;
  int status = 0;
  std::string body;
  // The window and the reply are copied out during the run and checked afterwards, since the
  // server is needed only while the platform runs.
  const auto started = start(folder.path(), [&](const shell::Application& app) {
    // A failed ASSERT leaves this lambda but not the test. The window then stays empty, and
    // ASSERT_TRUE(window) below ends the test before anything reads through it.
    ASSERT_EQ(app.manifest.windows.size(), 1u);
    window = app.manifest.windows.front();
    const auto port = static_cast<std::uint16_t>(std::stoi(window->url.substr(window->url.rfind(':') + 1)));
    auto reply = preview::testing::fetch(port, "GET", "/");
    status = reply.result_int();
    body = reply.body();
  });
  EXPECT_EQ(started.exit_code, 0);
  EXPECT_TRUE(started.alerts.empty());
  ASSERT_TRUE(window);
  EXPECT_EQ(window->label, kPlayerWindow);
  // The system picks another port for each run, so only the text around it can be compared.
  EXPECT_TRUE(window->url.starts_with("http://127.0.0.1:") && window->url.ends_with("/")) << window->url;
  EXPECT_EQ(window->title, "Fixture Game");
  EXPECT_EQ(window->width, 1280);
  EXPECT_EQ(window->height, 720);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(body, "<title>first scene</title>");
  EXPECT_EQ(started.log.find("game server crashed"), std::string::npos) << "an abort at the end is no crash";
}

TEST(PlayerStart, AMalformedConfigOpensTheDefaultWindowAndSaysWhy) {
  shell::testing::TempFolder folder;
  write(folder / "game" / "index.html", "x");
  write(folder / "shell.config.json", "{ title: oops");
  std::optional<manifest::WindowDefinition> window;
  const auto started = start(folder.path(), [&](const shell::Application& app) { window = app.manifest.windows.front(); });
  // A broken config does not stop the start; the run still counts as a success.
  EXPECT_EQ(started.exit_code, 0);
  ASSERT_TRUE(window);
  const ShellConfig defaults;
  EXPECT_EQ(window->title, defaults.title);
  EXPECT_EQ(window->width, defaults.width);
  EXPECT_EQ(window->height, defaults.height);
  // The file name stands twice because the player's log line puts it before the problem, whose own
  // text from parse_shell_config begins with it too.
  EXPECT_NE(started.log.find("shell.config.json: shell.config.json is not valid JSON"), std::string::npos) << started.log;
}

TEST(PlayerStart, AServerThatCannotStartIsAFatalAlertWithTheSystemsText) {
  shell::testing::TempFolder folder;
  write(folder / "game" / "index.html", "x");
  // Only the bind step is replaced, so the failure comes from there and the other steps stay the
  // system's.
  auto steps = host::system_listener_steps();
  steps.bind_loopback = []() -> std::expected<preview::ListeningSocket, std::error_code> {
    return std::unexpected(std::make_error_code(std::errc::address_in_use));
  };
  const auto started = start(folder.path(), {}, steps);
  EXPECT_NE(started.exit_code, 0);
  // The expected text is built from the same error code, because the wording of message() belongs
  // to the platform.
  EXPECT_EQ(started.alerts, std::vector<std::string>{std::string(kServerFailed) +
                                                     std::make_error_code(std::errc::address_in_use).message()});
  EXPECT_FALSE(started.platform_made);
}

// The page's commands through the router as the GTK shell builds it: the player's
// services first, then the shell's own, under the player's grant.
class PlayerCommands : public ::testing::Test {
 protected:
  // No server is started on this port; it only shapes the origin that the grant and the calls are
  // compared by.
  static constexpr std::uint16_t kPort = 43210;
  // opener_ and windows_ have initialisers at their declarations, so both exist before this body
  // builds the services from them. The services share the two doubles with the fixture, which is
  // how a test sees what a command did.
  PlayerCommands() : app_(player_manifest(ShellConfig{}, kPort)) {
    std::vector<shell::Service> services = {make_link_service(opener_), shell::make_window_service(windows_),
                                            shell::make_webview_service(windows_),
                                            shell::make_process_service(windows_)};
    // The check holds its own copy of the capability and is asked with the command's key and the
    // caller's context, so a test can vary either one.
    router_ = std::make_unique<shell::CommandRouter>(
        std::move(services), nullptr, [capability = app_.capability](std::string_view key, const shell::CallContext& c) {
          return shell::check_permission(capability, key, c);
        });
  }

  // ok is false until resolve is called, so a command that nobody answers counts as refused. value
  // holds the result or, after reject, the message as a JSON string.
  struct Answer {
    bool ok = false;
    json value;
  };
  class Capture : public shell::Responder {
   public:
    Answer answer;
    void resolve(json value) override { answer = {true, std::move(value)}; }
    void reject(std::string message) override { answer = {false, std::move(message)}; }
  };

  // Returns what was captured by the time route returns. This suits commands that answer during
  // the call; a later answer would look like a refusal here.
  Answer send(std::string command, json args, shell::CallContext from) {
    auto capture = std::make_shared<Capture>();
    router_->route({std::move(command), std::move(args), std::move(from)}, capture);
    return capture->answer;
  }
  // The context the grant accepts. The refusal cases start from it and change one field at a time,
  // so that this field alone decides.
  static shell::CallContext game() {
    return {.window_label = "main", .origin = game_origin(kPort), .top_frame = true, .embedded_page = false};
  }

  manifest::AppManifest app_;
  std::shared_ptr<shell::testing::RecordingOpener> opener_ = std::make_shared<shell::testing::RecordingOpener>();
  std::shared_ptr<shell::testing::FakeWindowManager> windows_ = std::make_shared<shell::testing::FakeWindowManager>();
  std::unique_ptr<shell::CommandRouter> router_;
};

TEST_F(PlayerCommands, TheGamesThreeCommandsAreAnsweredFromItsWindowAndOrigin) {
  EXPECT_TRUE(send("plugin:window|set_fullscreen", {{"value", true}}, game()).ok);
  EXPECT_TRUE(send("plugin:window|set_fullscreen", {{"value", false}}, game()).ok);
  // The calls are compared in order and with their window label, which comes from the context, as
  // the arguments carry only the value.
  EXPECT_EQ(windows_->fullscreen_calls(), (std::vector<std::pair<std::string, bool>>{{"main", true}, {"main", false}}));
  EXPECT_TRUE(send("plugin:shell|open", {{"path", "https://example.com/a?b=1"}}, game()).ok);
  EXPECT_TRUE(send("plugin:shell|open", {{"path", "HTTP://example.com/"}}, game()).ok);
  // The opener receives the address as web_address wrote it back, not the page's text, hence the
  // lower-case scheme in the second one.
  EXPECT_EQ(opener_->opened_urls(), (std::vector<std::string>{"https://example.com/a?b=1", "http://example.com/"}));
  EXPECT_TRUE(send("plugin:process|exit", {{"code", 0}}, game()).ok);
  EXPECT_EQ(windows_->exit_code(), 0);
  // Exit also takes the window away: the fake lists "main" as long as no exit has gone through.
  EXPECT_TRUE(windows_->window_labels().empty());
}

// Each row must be answered with a refusal and must also leave the opener and the window manager
// untouched.
TEST_F(PlayerCommands, AnythingElseIsRefused) {
  struct Case {
    std::string command;
    json args;
    shell::CallContext from;
  };
  auto from_origin = [](std::string origin) {
    auto context = game();
    context.origin = std::move(origin);
    return context;
  };
  // This frame has the window and the origin of the game, so top_frame is all that sets it apart.
  auto subframe = game();
  subframe.top_frame = false;
  auto other_window = game();
  other_window.window_label = "other";
  // A braced list of pairs that begin with a string becomes a JSON object, so {{"code", 0}} is
  // {"code":0}. Missing arguments are spelled json::object(), because empty braces would make a
  // null.
  const std::vector<Case> cases = {
      // Another page in the player's window: another port, a name for the same
      // address, a page on its way elsewhere (no origin), the embedded files.
      {"plugin:process|exit", {{"code", 0}}, from_origin("http://127.0.0.1:43211")},
      {"plugin:process|exit", {{"code", 0}}, from_origin("http://localhost:43210")},
      {"plugin:process|exit", {{"code", 0}}, from_origin("https://127.0.0.1:43210")},
      {"plugin:shell|open", {{"path", "https://example.com"}}, from_origin("")},
      {"plugin:window|set_fullscreen", {{"value", true}}, from_origin("korvel://localhost")},
      {"plugin:window|set_fullscreen", {{"value", true}}, subframe},
      {"plugin:window|set_fullscreen", {{"value", true}}, other_window},
      // Commands the game has no grant for.
      {"plugin:window|close", json::object(), game()},
      {"plugin:webview|create_webview_window", {{"label", "x"}, {"url", "https://example.com"}}, game()},
      {"plugin:opener|open_url", {{"url", "https://example.com"}}, game()},
      {"plugin:fs|read_text_file", {{"path", "/etc/passwd"}}, game()},
      {"start_game_preview", {{"gameDir", "/"}}, game()},
      // Addresses a web page has no business handing to the system.
      {"plugin:shell|open", {{"path", "file:///etc/passwd"}}, game()},
      {"plugin:shell|open", {{"path", "mailto:a@example.com"}}, game()},
      {"plugin:shell|open", {{"path", "javascript:alert(1)"}}, game()},
      {"plugin:shell|open", {{"path", "/usr/bin/xterm"}}, game()},
      // A control character or white space anywhere: the system's opener would split
      // or reread the address.
      {"plugin:shell|open", {{"path", "http://x/\nfile:///etc/passwd"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/a b"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\tx"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\r"}}, game()},
      {"plugin:shell|open", {{"path", " https://example.com/"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\x7f"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\x1b[0m"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u00a0x"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u2028x"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u0085x"}}, game()},
      // Invisible format characters: what the author reads is not what opens.
      {"plugin:shell|open", {{"path", "https://exa\u200bmple.com/"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u2060"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u200e"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u202egpj.exe"}}, game()},
      {"plugin:shell|open", {{"path", "https://example.com/\u180e"}}, game()},
      // No host as a URL parser reads them, whatever another parser may make of them.
      {"plugin:shell|open", {{"path", "http:/path"}}, game()},
      {"plugin:shell|open", {{"path", "http:path"}}, game()},
      {"plugin:shell|open", {{"path", "https://"}}, game()},
      {"plugin:shell|open", {{"path", "https:///etc/passwd"}}, game()},
      // Arguments the commands cannot take.
      {"plugin:shell|open", json::object(), game()},
      {"plugin:window|set_fullscreen", json::object(), game()},
      {"plugin:window|set_fullscreen", {{"value", "yes"}}, game()},
      {"plugin:process|exit", {{"code", 1.5}}, game()},
      {"plugin:process|exit", {{"code", -1}}, game()},
      {"plugin:process|exit", {{"code", 1e300}}, game()},
  };
  for (const auto& c : cases) {
    // dump writes a newline or a tab as an escape, so a failing row can be told apart in the
    // output.
    SCOPED_TRACE(c.command + " " + c.args.dump() + " from " + c.from.window_label + " " + c.from.origin);
    EXPECT_FALSE(send(c.command, c.args, c.from).ok);
  }
  // Checked once after the whole table: a command that was refused but acted all the same shows up
  // here, though without naming its row.
  EXPECT_TRUE(opener_->opened_urls().empty());
  EXPECT_TRUE(windows_->fullscreen_calls().empty());
  EXPECT_FALSE(windows_->exit_code());
  // The "main" window is still there and no second one has appeared, so neither the close row nor
  // the create row had an effect.
  EXPECT_EQ(windows_->window_labels(), std::vector<std::string>{"main"});
}

}  // namespace
}  // namespace korvel::player
