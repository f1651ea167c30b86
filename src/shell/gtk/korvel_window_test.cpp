// Starts the editor executable under the test's display and reads back what it
// opened, through the shell's probe (see testing/probe_gtk.hpp), which only the
// probe host carries: the release `korvel` is the same start-up without it.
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

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exit_code = -1;
  std::string errors;
};

const std::string kRelease = KORVEL_BINARY_DIR "/src/korvel";
const std::string kProbeHost = KORVEL_BINARY_DIR "/src/korvel-probe-host";

// Runs the executable with extra environment settings ("NAME=value", or "NAME" to
// remove it), its standard error captured, killed after the timeout.
Outcome run_korvel(const std::vector<std::string>& environment, const fs::path& work,
                   const std::string& program = kProbeHost) {
  const fs::path errors_file = work / "stderr.txt";
  const pid_t child = fork();
  if (child == 0) {
    for (const auto& setting : environment) {
      const auto eq = setting.find('=');
      if (eq == std::string::npos) unsetenv(setting.c_str());
      else setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    if (!freopen(errors_file.c_str(), "w", stderr)) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(110);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "korvel did not end within 110 seconds";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  std::ifstream in(errors_file);
  outcome.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return outcome;
}

class KorvelExecutable : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::temp_directory_path() / ("korvel-window-test-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(work_); }
  // The web view's storage goes to the test's folder, not the user's.
  std::vector<std::string> isolated() const {
    return {"XDG_DATA_HOME=" + (work_ / "data").string(), "XDG_CACHE_HOME=" + (work_ / "cache").string()};
  }
  fs::path work_;
};

TEST_F(KorvelExecutable, OpensTheMainWindowOnTheEmbeddedEditorPage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const fs::path report_file = work_ / "report.json";
  auto environment = isolated();
  environment.push_back("KORVEL_SHELL_PROBE=" + report_file.string());
  const Outcome outcome = run_korvel(environment, work_);
  ASSERT_EQ(outcome.exit_code, 0) << outcome.errors;

  std::ifstream in(report_file);
  const auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object()) << "no probe report; stderr:\n" << outcome.errors;

  ASSERT_EQ(report["windows"].size(), 1u) << report.dump(2);
  const auto& window = report["windows"][0];
  EXPECT_EQ(window["label"], "main");
  EXPECT_EQ(window["title"], "Project Korvel");
  EXPECT_EQ(window["width"], 1200);
  EXPECT_EQ(window["height"], 700);
  EXPECT_EQ(window["resizable"], true);
  EXPECT_EQ(window["decorated"], true);
  EXPECT_EQ(window["program"], "korvel");
  EXPECT_EQ(window["iconWidth"], 32);

  // Read back from the page: the title comes from the embedded index.html, the h1 is
  // rendered by the embedded editor script, which only runs if the module loaded.
  const auto& page = report["page"];
  EXPECT_EQ(page["href"], "korvel://localhost/index.html") << page.dump(2);
  EXPECT_EQ(page["title"], "Project Korvel");
  EXPECT_EQ(page["h1"], "Project Korvel");
  EXPECT_EQ(page["host"], "desktop");
  EXPECT_EQ(page["internals"], "object");
  EXPECT_EQ(page["innerWidth"], 1200);
  EXPECT_EQ(page["innerHeight"], 700);
  // What the editor relies on from the custom scheme.
  EXPECT_EQ(page["secureContext"], true);
  EXPECT_EQ(page["localStorage"], "ok");
  EXPECT_EQ(page["indexedDB"], "ok");
  EXPECT_EQ(page["randomUUID"], "ok");
  EXPECT_EQ(page["blobFetch"], "ok");
  EXPECT_EQ(page["fetchEmbedded"], 200);
  EXPECT_EQ(page["fetchMissingFile"], 404);
}

// The editor page writes a game folder under the temporary folder, starts the preview
// server on it and opens the preview window at its port.
TEST_F(KorvelExecutable, PreviewsAGameFolderFromTheEditorPage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  const fs::path temp = work_ / "tmp";
  fs::create_directories(temp);
  const fs::path script_file = work_ / "probe.js";
  std::ofstream(script_file) << R"js(
const k = window.__KORVEL_INTERNALS__;
const temp = await k.invoke('plugin:path|resolve_directory', { directory: 'temp' });
const dir = await k.invoke('plugin:path|join', { paths: [temp, 'korvel-preview'] });
await k.invoke('plugin:fs|mkdir', { path: dir, options: { recursive: true } });
await k.invoke('plugin:fs|write_text_file', { path: dir + '/index.html', contents: '<!doctype html><title>Tiny Game</title><p>game</p>' });
const port = await k.invoke('start_game_preview', { gameDir: dir });
await k.invoke('plugin:webview|create_webview_window', { label: 'game-preview', url: 'http://127.0.0.1:' + port + '/', title: 'Game Preview', width: 640, height: 360 });
// Only the private preview folder is served; the home folder is refused.
const home = await k.invoke('plugin:path|resolve_directory', { directory: 'home' });
const homeRefusal = await k.invoke('start_game_preview', { gameDir: home }).then(() => 'served', (error) => String(error));
return JSON.stringify({ port, homeRefusal, windows: await k.invoke('plugin:window|get_all_windows', {}) });
)js";
  const fs::path report_file = work_ / "report.json";
  auto environment = isolated();
  environment.push_back("TMPDIR=" + temp.string());
  environment.push_back("KORVEL_SHELL_PROBE=" + report_file.string());
  environment.push_back("KORVEL_SHELL_PROBE_SCRIPT=" + script_file.string());
  const Outcome outcome = run_korvel(environment, work_);
  ASSERT_EQ(outcome.exit_code, 0) << outcome.errors;
  std::ifstream in(report_file);
  const auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object()) << outcome.errors;
  SCOPED_TRACE(report.dump(2));
  ASSERT_TRUE(report["page"]["port"].is_number());
  EXPECT_TRUE(report["page"]["homeRefusal"].get<std::string>().starts_with("start_game_preview: only the preview folder"));
  EXPECT_EQ(report["page"]["windows"], (nlohmann::json{"game-preview", "main"}));
  EXPECT_TRUE(fs::exists(temp / "korvel-preview" / "index.html"));
  ASSERT_EQ(report["windows"].size(), 2u);
  const auto& preview = report["windows"][0];
  EXPECT_EQ(preview["label"], "game-preview");
  EXPECT_EQ(preview["title"], "Game Preview");
  EXPECT_EQ(preview["width"], 640);
  EXPECT_EQ(preview["height"], 360);
  EXPECT_EQ(preview["pageTitle"], "Tiny Game");
}

TEST_F(KorvelExecutable, StopsWith101WithoutADisplay) {
  auto environment = isolated();
  environment.insert(environment.end(), {"DISPLAY", "WAYLAND_DISPLAY", "GDK_BACKEND=x11"});
  const Outcome outcome = run_korvel(environment, work_, kRelease);
  EXPECT_EQ(outcome.exit_code, 101) << outcome.errors;
  EXPECT_NE(outcome.errors.find("error while running the application"), std::string::npos) << outcome.errors;
}

// The probe runs any script in window "main" with every grant: the release
// executable must not even know its variables.
TEST(ReleaseExecutable, CarriesNoTestHook) {
  std::ifstream in(kRelease, std::ios::binary);
  ASSERT_TRUE(in) << kRelease;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* hook : {"KORVEL_SHELL_PROBE", "KORVEL_TEST_HOST"}) {
    EXPECT_EQ(bytes.find(hook), std::string::npos) << hook;
  }
}

}  // namespace
