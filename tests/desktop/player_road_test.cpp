// KorvelPlayer end to end under the test's display: a game folder that the build
// pipeline made from the fixture project (in the test host), with the player beside
// it, started as a user would start it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "started_program.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One started program: its environment is the test's plus `environment`, its
// standard error goes to `errors`.
struct Child {
  pid_t pid = -1;
  fs::path errors;

  static Child start(const fs::path& program, const std::vector<std::string>& environment, fs::path errors) {
    const pid_t pid = korvel::road_test::start_program(program, environment, errors);
    return Child{pid, std::move(errors)};
  }

  // The exit code, or -1 when it had to be killed after `limit` or a signal ended it.
  int wait(std::chrono::seconds limit = std::chrono::seconds(90)) const {
    const int status = korvel::road_test::wait_for_program(pid, limit);
    if (status == -1) {
      korvel::road_test::kill_group(pid);
      ADD_FAILURE() << "the program did not end within " << limit.count() << " seconds";
    }
    return status < 0 ? -1 : status;
  }
};

// The game's page once its first scene has been drawn: what the probe of the shell
// reports from window "main", after `then` (an async function body) has run.
std::string game_probe(const std::string& then = "") {
  return R"js(
const started = Date.now();
for (let i = 0; i < 800; i++) {
  if (document.readyState === 'complete' && document.querySelector('#scene-container > div')) break;
  await new Promise((resolve) => setTimeout(resolve, 25));
}
await new Promise((resolve) => requestAnimationFrame(() => resolve()));
const scene = document.querySelector('#scene-container > div');
const result = {
  scene: scene ? scene.className : null,
  origin: location.origin,
  innerWidth: window.innerWidth,
  innerHeight: window.innerHeight,
  platform: typeof Application === 'object' ? Application.GetPlatform() : null,
  started,
};
)js" + then + R"js(
result.ended = Date.now();
return JSON.stringify(result);
)js";
}

class PlayerRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    work_ = fs::temp_directory_path() / ("korvel-player-road-" + std::string(test->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const char* folder : {"home", "tmp", "data", "cache", "config"}) fs::create_directories(work_ / folder);
  }
  void TearDown() override {
    if (!work_.empty()) fs::remove_all(work_);
  }

  // One user's folders for every program a test starts, as on a desktop.
  std::vector<std::string> user_folders() const {
    return {"HOME=" + (work_ / "home").string(), "TMPDIR=" + (work_ / "tmp").string(),
            "XDG_DATA_HOME=" + (work_ / "data").string(), "XDG_CACHE_HOME=" + (work_ / "cache").string(),
            "XDG_CONFIG_HOME=" + (work_ / "config").string()};
  }

  // The fixture project built for the desktop by the test host, the player beside it.
  // The build packs a stand-in that the Linux player then replaces: the build takes
  // only a Mac or Windows program for the player, and tens of megabytes of a build
  // with debugging data would crawl through the page's bridge.
  fs::path built_game() {
    const fs::path player = work_ / "tmp" / "KorvelPlayer";
    // A Mach-O header, so the build takes it for the program it packs.
    const std::string stand_in = std::string("\xcf\xfa\xed\xfe", 4) + "stand-in player";
    std::ofstream(player, std::ios::binary) << stand_in;
    const fs::path folder = work_ / "home" / "Fixture Game";
    const fs::path script = work_ / "build.js";
    const fs::path report = work_ / "build-report.json";
    std::ofstream(script) << R"js(
for (let i = 0; i < 400 && !window.desktopHarness; i++) await new Promise((resolve) => setTimeout(resolve, 25));
if (!window.desktopHarness) return JSON.stringify({ error: 'the harness page did not load' });
try {
  await window.desktopHarness.buildFixtureForPlayer()js" << json(player.string()).dump() << ", "
                          << json(folder.string()).dump() << R"js();
  return JSON.stringify({ ok: true });
} catch (error) {
  return JSON.stringify({ error: String(error) });
}
)js";
    auto environment = user_folders();
    environment.push_back("KORVEL_SHELL_PROBE=" + report.string());
    environment.push_back("KORVEL_SHELL_PROBE_SCRIPT=" + script.string());
    const Child host = Child::start(KORVEL_TEST_HOST, environment, work_ / "host-stderr.txt");
    EXPECT_EQ(host.wait(), 0) << read_text(host.errors);
    const json page = json::parse(read_text(report), nullptr, false)["page"];
    EXPECT_EQ(page, (json{{"ok", true}})) << read_text(host.errors);
    EXPECT_EQ(read_text(folder / "KorvelPlayer"), stand_in);
    fs::copy_file(KORVEL_PLAYER_TEST, folder / "KorvelPlayer", fs::copy_options::overwrite_existing);
    return folder;
  }

  struct Run {
    Child child;
    fs::path report;
  };
  Run start_player(const fs::path& program, const std::string& name, const std::string& probe,
                   std::vector<std::string> extra = {}) {
    const fs::path script = work_ / (name + ".js");
    const fs::path report = work_ / (name + "-report.json");
    std::ofstream(script) << probe;
    auto environment = user_folders();
    environment.push_back("KORVEL_SHELL_PROBE=" + report.string());
    environment.push_back("KORVEL_SHELL_PROBE_SCRIPT=" + script.string());
    environment.insert(environment.end(), extra.begin(), extra.end());
    return {Child::start(program, environment, work_ / (name + "-stderr.txt")), report};
  }

  fs::path work_;
};

TEST_F(PlayerRoad, ABuiltGameOpensOneWindowOfItsTitleAndSizeOnItsFirstScene) {
  const fs::path game = built_game();
  ASSERT_TRUE(fs::exists(game / "game" / "index.html"));
  const json config = json::parse(read_text(game / "shell.config.json"));
  ASSERT_EQ(config, (json{{"title", "Fixture <Game> & \"Co\" $1"}, {"width", 640}, {"height", 360}}));

  // A frame of the game's own origin could reach the bridge of the page on top: it is
  // stopped before its script runs, so the player is not ended with its status.
  std::ofstream(game / "game" / "frame.html") << "<!doctype html><script>parent.__frameRan = true; "
                                                 "parent.__KORVEL_INTERNALS__.invoke('plugin:process|exit', { code: 9 });"
                                                 "</script>";
  Run run = start_player(game / "KorvelPlayer", "player", game_probe(R"js(
const frame = document.createElement('iframe');
frame.src = 'frame.html';
// A stopped frame may never fire its load event.
const loaded = new Promise((resolve) => frame.addEventListener('load', resolve));
document.body.append(frame);
await Promise.race([loaded, new Promise((resolve) => setTimeout(resolve, 3000))]);
await new Promise((resolve) => setTimeout(resolve, 500));
result.frameRan = window.__frameRan === true;
)js"));
  ASSERT_EQ(run.child.wait(), 0) << read_text(run.child.errors);
  const json report = json::parse(read_text(run.report), nullptr, false);
  ASSERT_TRUE(report.is_object()) << read_text(run.child.errors);
  SCOPED_TRACE(report.dump(2));
  ASSERT_EQ(report["windows"].size(), 1u);
  const json& window = report["windows"][0];
  EXPECT_EQ(window["title"], "Fixture <Game> & \"Co\" $1");
  // Its own program to the desktop: not the editor's window class nor its 32-pixel icon.
  EXPECT_EQ(window["program"], "KorvelPlayer");
  EXPECT_EQ(window["iconWidth"], 64);
  const json& page = report["page"];
  EXPECT_EQ(page["innerWidth"], 640);
  EXPECT_EQ(page["innerHeight"], 360);
  EXPECT_TRUE(page["origin"].get<std::string>().starts_with("http://127.0.0.1:"));
  EXPECT_EQ(window["uri"], page["origin"].get<std::string>() + "/");
  // A production build starts with its splash screens, then the start scene; either
  // is the game's first scene drawn from the served folder.
  EXPECT_TRUE(page["scene"].is_string()) << "no scene was drawn";
  EXPECT_EQ(page["platform"], "desktop");
  EXPECT_EQ(page["frameRan"], false);
  EXPECT_EQ(read_text(run.child.errors).find("game server crashed"), std::string::npos);
}

TEST_F(PlayerRoad, TwoPlayersStartedAtOnceServeOnTwoPorts) {
  const fs::path game = built_game();
  // Each holds its window open a while, so the two runs overlap.
  const std::string probe = game_probe("await new Promise((resolve) => setTimeout(resolve, 1500));");
  Run first = start_player(game / "KorvelPlayer", "first", probe);
  Run second = start_player(game / "KorvelPlayer", "second", probe);
  ASSERT_EQ(first.child.wait(), 0) << read_text(first.child.errors);
  ASSERT_EQ(second.child.wait(), 0) << read_text(second.child.errors);
  const json a = json::parse(read_text(first.report), nullptr, false)["page"];
  const json b = json::parse(read_text(second.report), nullptr, false)["page"];
  SCOPED_TRACE(a.dump(2) + "\n" + b.dump(2));
  ASSERT_TRUE(a["scene"].is_string());
  ASSERT_TRUE(b["scene"].is_string());
  EXPECT_NE(a["origin"], b["origin"]);
  EXPECT_LT(a["started"].get<double>(), b["ended"].get<double>());
  EXPECT_LT(b["started"].get<double>(), a["ended"].get<double>());
}

TEST_F(PlayerRoad, TheGamesQuitEndsThePlayerWithTheStatusItAsksFor) {
  const fs::path game = built_game();
  // The probe never answers: only the command ends the player.
  struct Case {
    std::string call;
    int code;
  };
  for (const Case& c : {Case{"Application.Quit();", 0},
                        Case{"window.__KORVEL_INTERNALS__.invoke('plugin:process|exit', { code: 7 });", 7}}) {
    SCOPED_TRACE(c.call);
    const auto began = Clock::now();
    Run run = start_player(game / "KorvelPlayer", "quit" + std::to_string(c.code),
                           game_probe(c.call + " await new Promise(() => {});"));
    EXPECT_EQ(run.child.wait(), c.code) << read_text(run.child.errors);
    // Well before the probe's own time-out would have closed the window.
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(45));
    EXPECT_FALSE(fs::exists(run.report));
  }
}

TEST_F(PlayerRoad, AFolderWithoutTheGameShowsTheAlertAndEndsWithAnError) {
  const fs::path folder = work_ / "home" / "Moved";
  fs::create_directories(folder / "game");  // the folder is there, its index.html is not
  fs::copy_file(KORVEL_PLAYER_TEST, folder / "KorvelPlayer");
  const fs::path alert = work_ / "alert.json";
  Run run = start_player(folder / "KorvelPlayer", "moved", game_probe(), {"KORVEL_PLAYER_ALERT_FILE=" + alert.string()});
  EXPECT_NE(run.child.wait(), 0);
  EXPECT_EQ(json::parse(read_text(alert), nullptr, false),
            (json{{"title", "Korvel Player"},
                  {"message",
                   "Couldn't find a 'game' folder with index.html next to this app. Make sure KorvelPlayer stays in "
                   "the same folder it was unzipped into."}}));
  EXPECT_FALSE(fs::exists(run.report)) << "no window opened";
}

}  // namespace
